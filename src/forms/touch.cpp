// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a finger from the mouse in Qt's events, double taps, the hold on a name and the hidden
// pointer.
#include "forms/touch.h"
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace forms {

bool fromTouch(const QPointerEvent *event)
{
    const QPointingDevice *device = event->pointingDevice();
    if (device && device->type() == QInputDevice::DeviceType::TouchScreen) return true;
    // Where a finger comes down away from the pointer's last place, Qt first makes a move of its
    // own to the place, and that move names the mouse as its device.
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
    return mouse && mouse->source() == Qt::MouseEventSynthesizedByQt &&
           (!device || device->type() == QInputDevice::DeviceType::Mouse);
}

bool fingerDragging(QPointF from, QPointF to)
{
    return (to - from).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}

namespace {
// The finger's last press: when and where it came down, and whether it was the second tap of a
// double tap, after which the next tap begins afresh as after a double click.
struct FingerPress {
    bool seen = false;
    quint64 at = 0;  // in the events' milliseconds
    QPointF where;   // on the screen
    bool second = false;
} lastPress;

void fingerPressed(quint64 at, QPointF where)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPointF by = where - lastPress.where;
    const bool second = lastPress.seen && !lastPress.second && at >= lastPress.at &&
                        at - lastPress.at < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
                        std::max(std::abs(by.x()), std::abs(by.y())) <= hints->touchDoubleTapDistance();
    lastPress = {true, at, where, second};
}
}  // namespace

bool secondTap(const QMouseEvent *press)
{
    return lastPress.seen && lastPress.at == press->timestamp() && lastPress.second;
}

TouchHold::TouchHold(std::function<void()> held)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kHoldMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(held));
}

TouchWatch::TouchWatch(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

TouchWatch::~TouchWatch() { setHidden(false); }

void TouchWatch::setHidden(bool hidden)
{
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else QGuiApplication::restoreOverrideCursor();
}

bool TouchWatch::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove) return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    // Each press reaches the window first, and its control after it; a press of the mouse between
    // two taps parts them.
    if (type == QEvent::MouseButtonPress && !watched->isWidgetType()) {
        if (fromTouch(mouse)) fingerPressed(mouse->timestamp(), mouse->globalPosition());
        else lastPress.seen = false;
    }
    // Only what comes from the window system counts: Qt sends moves of its own to a control
    // that comes to lie under the pointer's last place.
    if (fromTouch(mouse)) setHidden(true);
    else if (event->spontaneous()) setHidden(false);
    return false;
}

}  // namespace forms
