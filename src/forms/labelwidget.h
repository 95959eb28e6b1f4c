// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A transparent text label: the widget behind forms::Label.
#pragma once
#include "forms/controls.h"
#include "forms/touch.h"
#include <QTimer>
#include <QWidget>

namespace forms {

// Draws a caption in a rectangle kept in twips and tells a click from a rest of the pointer or a
// held finger. The geometry setters store their value, and place() turns the rectangle into
// pixels. A left press arms the click and a release inside the label runs it. A pointer move
// starts the rest timer, and rearmRest() clears that state when the pointer leaves or the label
// hides, moves or changes its text.
class LabelWidget final : public QWidget, public Label {
public:
    LabelWidget(const LabelDesign &design, QWidget *parent);

    QString caption() const override { return caption_; }
    void setCaption(const QString &caption) override;
    // Answers for the label's own state, so one in a window not yet shown still reads true unless
    // it was hidden itself.
    bool visible() const override { return isVisibleTo(parentWidget()); }
    void setVisible(bool visible) override { QWidget::setVisible(visible); }
    int left() const override { return left_; }
    void setLeft(int twips) override;
    int top() const override { return top_; }
    void setTop(int twips) override;
    // Hides QWidget's width(), so on a label this gives twips; code that needs pixels takes rect()
    // or geometry().
    int width() const override { return width_; }
    void setWidth(int twips) override;
    int height() const override { return height_; }
    void setHeight(int twips) override;
    bool autoSize() const override { return autoSize_; }
    void setAutoSize(bool on) override;
    void onClick(std::function<void(ClickFrom)> handler) override { click_ = std::move(handler); }
    void onRest(std::function<void()> handler) override;
    bool marked() const override { return marked_; }
    void setMarked(bool marked) override;

    // How long the pointer stays on a label before it counts as resting there.
    static constexpr int kRestMilliseconds = 250;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fitToCaption();
    void ensureFont();
    void place();
    void rearmRest();
    QRegion markRegion() const;
    void restEnded();
    void holdEnded();

    QString caption_;
    int left_, top_, width_, height_;
    bool autoSize_ = false;
    bool fontReady_ = false;
    bool pressed_ = false;
    Align align_;
    QRgb colour_;
    forms::FontSpec fontSpec_;
    std::function<void(ClickFrom)> click_;
    std::function<void()> rest_;
    QTimer restTimer_;
    bool pointerInside_ = false;
    // Set once a rest has been told or a press has cut one short; until rearmRest() clears it,
    // further moves start no timer.
    bool restRaised_ = false;
    bool marked_ = false;
    TouchHold hold_{[this] { holdEnded(); }};
};

}  // namespace forms
