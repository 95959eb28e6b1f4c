// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Label drawing (text only, no back colour) and its click.
#include "forms/labelwidget.h"
#include "forms/labelfont.h"
#include "forms/picturewidget.h"
#include "forms/twips.h"
#include <QMouseEvent>
#include <QPainter>

namespace forms {

LabelWidget::LabelWidget(const LabelDesign &d, QWidget *parent)
    : QWidget(parent), caption_(d.caption), left_(d.left), top_(d.top), width_(d.width), height_(d.height),
      align_(d.align), colour_(d.textColour), fontSpec_(d.font)
{
    setObjectName(d.index >= 0 ? QStringLiteral("%1(%2)").arg(d.name).arg(d.index) : d.name);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (!d.toolTip.isEmpty()) setToolTip(d.toolTip);
    place();
    QWidget::setVisible(d.visible);
    restTimer_.setSingleShot(true);
    restTimer_.setTimerType(Qt::PreciseTimer);
    restTimer_.setInterval(kRestMilliseconds);
    QObject::connect(&restTimer_, &QTimer::timeout, this, [this] { restEnded(); });
}

void LabelWidget::onRest(std::function<void()> handler)
{
    rest_ = std::move(handler);
    setMouseTracking(static_cast<bool>(rest_));
}

// Only a move of the pointer starts a rest: a label that comes to lie under a still pointer, or
// whose caption changes under it, waits for the pointer to move. A finger has no rest of its
// own, only its hold; one that slides off the label lets it go.
void LabelWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    pointerInside_ = rect().contains(event->position().toPoint());
    if (fromTouch(event)) {
        if (!pointerInside_) hold_.stop();
        return;
    }
    if (rest_ && pointerInside_ && !restRaised_ && !restTimer_.isActive()) restTimer_.start();
}

// A finger held on the label says it as a rest of the pointer would; lifting it still clicks.
void LabelWidget::holdEnded()
{
    if (pressed_ && isVisible() && rest_) rest_();
}

void LabelWidget::restEnded()
{
    if (!pointerInside_ || !isVisible() || restRaised_) return;
    restRaised_ = true;
    if (rest_) rest_();
}

void LabelWidget::rearmRest()
{
    restTimer_.stop();
    hold_.stop();
    restRaised_ = false;
    pointerInside_ = false;
}

void LabelWidget::leaveEvent(QEvent *event)
{
    rearmRest();
    QWidget::leaveEvent(event);
}

void LabelWidget::hideEvent(QHideEvent *event)
{
    rearmRest();
    QWidget::hideEvent(event);
}

void LabelWidget::place()
{
    const QRect geometry = twipsToPixelRect(left_, top_, width_, height_);
    if (geometry != this->geometry()) rearmRest();
    setGeometry(geometry);
}

// The face is looked up when the label is first drawn or measured, not when it is made: the
// window is on the screen before the font database has been read.
void LabelWidget::ensureFont()
{
    if (fontReady_) return;
    fontReady_ = true;
    if (fontSpec_.points > 0) setFont(labelFont(fontSpec_));
}

void LabelWidget::fitToCaption()
{
    ensureFont();
    const QFontMetrics metrics(font());
    width_ = pixelsToTwipsX(metrics.horizontalAdvance(caption_));
    height_ = pixelsToTwipsY(metrics.height());
}

void LabelWidget::setCaption(const QString &caption)
{
    if (caption != caption_) rearmRest();
    caption_ = caption;
    if (autoSize_) {
        fitToCaption();
        place();
    }
    update();
}

void LabelWidget::setLeft(int twips)
{
    left_ = twips;
    place();
}
void LabelWidget::setTop(int twips)
{
    top_ = twips;
    place();
}
void LabelWidget::setWidth(int twips)
{
    width_ = twips;
    place();
}

void LabelWidget::setHeight(int twips)
{
    height_ = twips;
    place();
}

void LabelWidget::setAutoSize(bool on)
{
    autoSize_ = on;
    if (on) {
        fitToCaption();
        place();
    }
}

void LabelWidget::setMarked(bool marked)
{
    if (marked == marked_) return;
    marked_ = marked;
    update();
}

QRegion LabelWidget::markRegion() const
{
    QRegion region(rect());
    for (QObject *sibling : parentWidget()->children()) {
        auto *picture = dynamic_cast<PictureWidget *>(sibling);
        if (!picture || !picture->isVisible() || !picture->geometry().intersects(geometry())) continue;
        region -= picture->drawnRegion().translated(picture->pos() - pos());
    }
    return region;
}

void LabelWidget::paintEvent(QPaintEvent *)
{
    // A hot area has no caption, but the keys' mark shows it has the focus.
    if (caption_.isEmpty() && !marked_) return;
    ensureFont();
    QPainter painter(this);
    if (marked_) {
        // Inside the label's own rectangle, and never over a picture's drawing, whether the
        // picture lies over the label or under it.
        painter.save();
        painter.setClipRegion(markRegion());
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal pen = 2;
        painter.setPen(QPen(QColor::fromRgb(colour_), pen));
        const QRectF frame = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter.drawRoundedRect(frame, frame.height() / 3, frame.height() / 3);
        painter.restore();
    }
    if (caption_.isEmpty()) return;
    painter.setPen(QColor::fromRgb(colour_));
    // A painter takes the application's direction, not the widget's: the window's holds.
    painter.setLayoutDirection(layoutDirection());
    const int horizontal = align_ == Align::Left    ? Qt::AlignLeft
                           : align_ == Align::Right ? Qt::AlignRight
                                                    : Qt::AlignHCenter;
    painter.drawText(rect(), horizontal | Qt::AlignTop | Qt::TextWordWrap, caption_);
}

// The label takes every press over its rectangle, so that none reaches the window below it.
void LabelWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (fromTouch(event) && secondTap(event)) return;
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        if (rest_ && fromTouch(event)) hold_.start();
    }
    // A press is the child's choice made: a rest that was under way would only talk over it.
    if (restTimer_.isActive()) {
        restTimer_.stop();
        restRaised_ = true;
    }
}

// The second press of a double click makes no click of its own, so a quick double click on an
// answer answers once and never also the question that takes its place. A finger's double
// click is judged as its press is, which lets the second tap of a quick double tap go the same way.
void LabelWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (fromTouch(event)) mousePressEvent(event);
    else event->accept();
}

void LabelWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    hold_.stop();
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()) && click_)
        click_(fromTouch(event) ? ClickFrom::Touch : ClickFrom::Mouse);
}

}  // namespace forms
