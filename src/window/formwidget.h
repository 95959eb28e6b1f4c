// The top-level widget behind forms::Form.
#pragma once
#include "window/form.h"
#include <QCursor>
#include <QImage>
#include <QWidget>
#include <optional>

namespace forms {

class FormWidget final : public QWidget {
public:
    explicit FormWidget(Form &form);

    void setPicture(const QImage &picture) { picture_ = picture; update(); }
    const QImage &picture() const { return picture_; }
    void setHandCursor(const QCursor &cursor) { hand_ = cursor; }
    const std::optional<QCursor> &handCursor() const { return hand_; }

    // Moves the window with the pointer, from the press that is under way until its button is
    // released, for window systems that cannot move it themselves.
    void followPointer();
    bool followingPointer() const { return following_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void raiseResize();

    Form &form_;
    QImage picture_;
    std::optional<QCursor> hand_;
    bool following_ = false;
    QPoint grabOffset_;
    QPoint pressedAt_;  // global place of the last press on the window itself
};

}  // namespace forms
