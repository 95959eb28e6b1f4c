// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fingers on a touch screen or a whiteboard: which pointer events they make, a finger held on a
// name, double taps, and no pointer shown while they play.
#pragma once
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <functional>

class QMouseEvent;
class QPointerEvent;

namespace forms {

// Whether the event comes from a finger: the mouse events that Qt makes from touches that no
// control takes, as well as the touch events themselves.
bool fromTouch(const QPointerEvent *event);

// Whether a finger has gone far enough from where it came down to be dragging rather than
// tapping; a tap is rarely quite still.
bool fingerDragging(QPointF from, QPointF to);

// Whether a press or a double click made from a finger is the second tap of a quick double tap,
// which does what the second click of a double click does. Qt 6.4 cannot be asked: it makes
// every second tap at one place a double click, however long after the first it comes.
bool secondTap(const QMouseEvent *press);

// A finger held on a control: raised once, a moment after the finger came down, unless it was
// lifted or taken off the control first.
class TouchHold {
public:
    explicit TouchHold(std::function<void()> held);
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }

    // How long a finger stays on a name before the name is said.
    static constexpr int kHoldMilliseconds = 500;

private:
    QTimer timer_;
};

// Watches every pointer event of the program. It hides the pointer while fingers play: the
// window system moves the pointer to where a finger comes down and would show the hand there;
// the mouse brings it back as soon as it is used. And it keeps where and when the finger last
// came down, for secondTap.
class TouchWatch final : public QObject {
public:
    explicit TouchWatch(QObject *parent);
    ~TouchWatch() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHidden(bool hidden);

    bool hidden_ = false;
};

}  // namespace forms
