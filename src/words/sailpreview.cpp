// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sail preview, drawn with the game's own picture drawing and its picture place.
#include "words/sailpreview.h"
#include "game/playableset.h"
#include "sets/setmedia.h"
#include "sets/setpicture.h"
#include <QPainter>
#include <QPainterPath>

namespace words {

namespace {
// The stretch of the game's window the preview shows, in twips: the picture's place and the sail round it.
constexpr QRectF kShownTwips(3000, 300, 3720 + 2280 + 720 - 3000, 780 + 1740 + 480 - 300);
}  // namespace

sets::Word asSetWord(const wordmaker::DraftWord &word)
{
    sets::Word set;
    set.written = word.written;
    set.picture = word.picture;
    set.pictureFormat = word.pictureFormat;
    // Sized as the game's reader sizes it: an SVG by Qt Svg itself, wherever its image plugin is
    // a package of its own, a photo turned upright by its camera's mark.
    if (const std::optional<sets::Picture> picture = sets::readPicture(word.picture, false))
        set.pictureSize = picture->size;
    return set;
}

SailPreview::SailPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sailPreview"));
    setMinimumSize(200, 130);
}

QSize SailPreview::sizeHint() const { return {320, 210}; }

void SailPreview::showWord(const wordmaker::DraftWord *word)
{
    shown_ = word != nullptr;
    word_ = word ? *word : wordmaker::DraftWord{};
    draw();
    update();
}

QRectF SailPreview::placeRect() const
{
    const qreal scale = std::min(width() / kShownTwips.width(), height() / kShownTwips.height());
    const QPointF origin((width() - kShownTwips.width() * scale) / 2, (height() - kShownTwips.height() * scale) / 2);
    const game::PicturePlace &p = game::kSetPicturePlace;
    return {origin.x() + (p.left - kShownTwips.left()) * scale, origin.y() + (p.top - kShownTwips.top()) * scale,
            p.width * scale, p.height * scale};
}

void SailPreview::draw()
{
    drawn_ = {};
    if (!shown_ || word_.picture.isEmpty()) return;
    const QSize pixels = (placeRect().size() * devicePixelRatioF()).toSize();
    drawn_ = sets::drawPicture(asSetWord(word_), pixels);
}

QRectF SailPreview::pictureRect() const
{
    if (drawn_.isNull()) return {};
    const QRectF place = placeRect();
    const QSizeF size = QSizeF(drawn_.size()) / devicePixelRatioF();
    return {place.center().x() - size.width() / 2, place.center().y() - size.height() / 2, size.width(), size.height()};
}

void SailPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    draw();
}

void SailPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0x9c, 0xd3, 0xf0));
    // The sail: a cloth a little larger than the picture's place, swelling in the wind.
    const QRectF place = placeRect();
    const QRectF cloth =
        place.adjusted(-place.width() * 0.18, -place.height() * 0.2, place.width() * 0.18, place.height() * 0.18);
    QPainterPath sail;
    sail.moveTo(cloth.topLeft());
    sail.quadTo(QPointF(cloth.center().x(), cloth.top() - cloth.height() * 0.08), cloth.topRight());
    sail.quadTo(QPointF(cloth.right() + cloth.width() * 0.06, cloth.center().y()), cloth.bottomRight());
    sail.lineTo(cloth.bottomLeft());
    sail.closeSubpath();
    // The mast behind the cloth, showing above and below it.
    painter.setPen(QPen(QColor(0x6b, 0x4a, 0x2b), 4));
    painter.drawLine(QPointF(cloth.center().x(), 0), QPointF(cloth.center().x(), height()));
    painter.setPen(QPen(QColor(0x8a, 0x7a, 0x5c), 2));
    painter.setBrush(QColor(0xfb, 0xf6, 0xe9));
    painter.drawPath(sail);
    if (!drawn_.isNull()) painter.drawImage(pictureRect(), drawn_);
}

}  // namespace words
