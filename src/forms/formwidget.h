// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level widget behind forms::Form.
#pragma once
#include "forms/form.h"
#include <QCursor>
#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

namespace forms {

class FormWidget final : public QWidget {
public:
    explicit FormWidget(Form &form);

    void setPicture(const QImage &picture)
    {
        picture_ = picture;
        update();
    }
    const QImage &picture() const { return picture_; }
    // The icon and the hand are read once the window is on the screen: neither is needed to
    // show the first picture.
    void setIconFile(const QString &path) { iconFile_ = path; }
    void setHandFile(const QString &path, QPoint hotSpot) { handFile_ = path, handHotSpot_ = hotSpot; }
    void wantsHand(QWidget *label)
    {
        noHand(label);
        handLabels_.push_back(label);
        if (hand_) label->setCursor(*hand_);
    }
    void noHand(QWidget *label) { std::erase(handLabels_, label); }
    void applyDeferredLooks();

    // Moves the window with the pointer, from the press that is under way until its button is
    // released, for window systems that cannot move it themselves.
    void followPointer();
    // The window manager was asked to move the window for the press that is under way.
    void systemMoveAsked() { systemMoveAsked_ = true; }
    // The global place of the last press on the window itself.
    QPoint pressedAt() const { return pressedAt_; }
    // The window system's time on the key being handled.
    quint64 keyTime() const { return keyTime_; }

    // The window behind a handle the program was given, or null.
    static FormWidget *fromHandle(quintptr handle);
    ~FormWidget() override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseResize();
    // A press that the keyboard repeats because its key is held down.
    bool isRepeat(const QKeyEvent &event) const;
    void raiseMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at);

    Form &form_;
    QImage picture_;
    QString iconFile_, handFile_;
    QPoint handHotSpot_;
    std::vector<QWidget *> handLabels_;
    std::optional<QCursor> hand_;  // once read, for a label that wants it later
    bool following_ = false;
    bool systemMoveAsked_ = false;
    bool painted_ = false;
    QPoint grabOffset_;
    QPoint pressedAt_;  // global place of the last press on the window itself
    quint64 keyTime_ = 0;
    struct {
        int key = 0;
        quint64 time = 0;
    } lastRelease_;  // the last key let go, and when
    // A finger down on the window itself, not yet far enough from where it came down to drag:
    // a tap moves nothing.
    bool fingerDown_ = false;
    QPointF fingerDownAt_;
};

}  // namespace forms
