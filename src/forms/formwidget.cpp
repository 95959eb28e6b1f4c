// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window widget: its painting, its events and the pointer-following move.
#include "forms/formwidget.h"
#include "forms/handcursor.h"
#include "forms/looksmoment.h"
#include "forms/picture.h"
#include "forms/systemmove.h"
#include "forms/touch.h"
#include "forms/twips.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QTimer>

namespace forms {

namespace {
int buttonBits(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

int shiftBits(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? ShiftKey : 0) | (modifiers & Qt::ControlModifier ? CtrlKey : 0) |
           (modifiers & Qt::AltModifier ? AltKey : 0);
}

// The program's code for a key, or 0 for a key it has no code for.
int keyCode(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    default: break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    return 0;
}

bool repeats(int code)
{
    return code == KeyTab || code == KeyLeft || code == KeyUp || code == KeyRight || code == KeyDown;
}
}  // namespace

namespace {
// The windows alive now; a window's handle is its place in memory, so that it can be given out
// before the window system has a window for it.
QSet<FormWidget *> &liveForms()
{
    static QSet<FormWidget *> forms;
    return forms;
}
}  // namespace

FormWidget *FormWidget::fromHandle(quintptr handle)
{
    auto *form = reinterpret_cast<FormWidget *>(handle);
    return liveForms().contains(form) ? form : nullptr;
}

FormWidget::~FormWidget() { liveForms().remove(this); }

FormWidget::FormWidget(Form &form) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form)
{
    liveForms().insert(this);
    // Every press and move over the window passes here first, whichever control takes it, and
    // so do the moves that no control tracks.
    qApp->installEventFilter(this);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // The texts are Spanish, read left to right, whatever the desktop's direction (-reverse).
    setLayoutDirection(Qt::LeftToRight);
    new TouchWatch(this);
    // Where the window system takes the shape for input only, the window paints nothing outside
    // it, so the boat's outline is what shows there too.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        setAttribute(Qt::WA_TranslucentBackground);
}

void FormWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!mask().isEmpty()) painter.setClipRegion(mask());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QRectF(QPointF(0, 0), shownSize(picture_)), picture_);
    if (!painted_) {
        painted_ = true;
        // After this paint has reached the screen, not during it.
        QTimer::singleShot(0, this, [this] {
            if (looksMoment() == LooksMoment::AfterFirstPaint) applyDeferredLooks();
            if (form_.onFirstPaint) form_.onFirstPaint();
        });
    }
}

void FormWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressedAt_ = event->globalPosition().toPoint();
    systemMoveAsked_ = false;
    // A finger's press is the window's press only once the finger drags: a tap on the background
    // does nothing, where a move asked for at once would hand the tap to the window system.
    if (fromTouch(event)) {
        fingerDown_ = true;
        fingerDownAt_ = event->position();
        return;
    }
    raiseMouseDown(event->button(), event->modifiers(), event->position());
}

void FormWidget::raiseMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF at)
{
    if (form_.onMouseDown)
        form_.onMouseDown(buttonBits(button), shiftBits(modifiers), static_cast<float>(at.x() * twipsPerPixelX()),
                          static_cast<float>(at.y() * twipsPerPixelY()));
}

void FormWidget::followPointer()
{
    following_ = true;
    grabOffset_ = pressedAt_ - pos();
}

void FormWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The finger is still down, so the window system's move for touch can take it from here.
    if (fingerDown_ && fromTouch(event) && fingerDragging(fingerDownAt_, event->position())) {
        fingerDown_ = false;
        raiseMouseDown(Qt::LeftButton, event->modifiers(), fingerDownAt_);
    }
    if (following_) move(event->globalPosition().toPoint() - grabOffset_);
}

void FormWidget::mouseReleaseEvent(QMouseEvent *event)
{
    fingerDown_ = false;
    if (systemMoveAsked_ && fromTouch(event)) {
        // A finger's lift reaches the window whether or not the window system took the move,
        // and Qt ends a move it began for a finger by itself.
        systemMoveAsked_ = false;
        return;
    }
    if (systemMoveAsked_) {
        systemMoveAsked_ = false;
        if (systemMoveDone(this)) return;
        // The release reached the window, so the window manager never took the pointer: call
        // its move off and make the travel here.
        cancelSystemMove(this, event->globalPosition().toPoint());
        // Where only the compositor places windows, a move it did not take up is not made at all.
        if (programPlacesWindows()) move(pos() + event->globalPosition().toPoint() - pressedAt_);
        return;
    }
    if (following_ && event->buttons() == Qt::NoButton) {
        move(event->globalPosition().toPoint() - grabOffset_);
        following_ = false;
    }
}

void FormWidget::raiseResize()
{
    if (isVisible() && form_.onResize) form_.onResize();
}

void FormWidget::resizeEvent(QResizeEvent *) { raiseResize(); }

void FormWidget::showEvent(QShowEvent *) { raiseResize(); }

void FormWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) raiseResize();
    QWidget::changeEvent(event);
}

void FormWidget::closeEvent(QCloseEvent *event)
{
    int cancel = 0;
    if (form_.onUnload) form_.onUnload(cancel);
    if (cancel) event->ignore();
    else event->accept();
}

bool FormWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseMove) && form_.onPointerUsed &&
        watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this)
        form_.onPointerUsed();
    return false;
}

void FormWidget::keyPressEvent(QKeyEvent *event)
{
    const int code = keyCode(event->key());
    // A key held down, by a small hand or a switch, acts once: only the keys that step a focus
    // may repeat.
    if (isRepeat(*event) && !repeats(code)) {
        event->accept();
        return;
    }
    int shift = shiftBits(event->modifiers());
    if (event->key() == Qt::Key_Backtab) shift |= ShiftKey;
    if (code == 0 || !form_.onKeyDown) {
        event->ignore();
        return;
    }
    event->accept();
    keyTime_ = event->timestamp();
    form_.onKeyDown(code, shift);
    keyTime_ = 0;
}

void FormWidget::keyReleaseEvent(QKeyEvent *event)
{
    lastRelease_ = {event->key(), event->timestamp()};
    QWidget::keyReleaseEvent(event);
}

bool FormWidget::isRepeat(const QKeyEvent &event) const
{
    // An X server sends each repeat of a held key as a release and a press of the same moment;
    // Qt marks the pair only when both have reached it by the time it reads the release.
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return event.isAutoRepeat() ||
           (x11 && event.key() == lastRelease_.key && event.timestamp() == lastRelease_.time && event.timestamp() != 0);
}

void FormWidget::applyDeferredLooks()
{
    if (!iconFile_.isEmpty()) setWindowIcon(QIcon(QPixmap::fromImage(loadPicture(iconFile_))));
    if (!handFile_.isEmpty()) {
        hand_ = handCursor(handFile_, handHotSpot_, devicePixelRatioF());
        for (QWidget *label : handLabels_) label->setCursor(*hand_);
    }
    iconFile_.clear();
    handFile_.clear();
}

}  // namespace forms
