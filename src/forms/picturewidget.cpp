// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the first frame of the box's picture, at its own size or stretched to the box.
#include "forms/picturewidget.h"
#include "forms/picture.h"
#include "forms/twips.h"
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace forms {

PictureWidget::PictureWidget(const PictureDesign &d, QWidget *parent)
    : QWidget(parent), path_(d.picture), left_(d.left), top_(d.top), width_(d.width), height_(d.height),
      stretch_(d.stretch)
{
    setObjectName(d.name);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    place();
    QWidget::setVisible(false);
}

PictureWidget::PictureWidget(const PictureDesign &d, QWidget *parent, const QImage &drawn) : PictureWidget(d, parent)
{
    image_ = drawn;
    loaded_ = true;
}

PictureWidget::PictureWidget(const PictureDesign &d, QWidget *parent, std::function<QImage()> draw)
    : PictureWidget(d, parent)
{
    draw_ = std::move(draw);
}

void PictureWidget::place() { setGeometry(twipsToPixelRect(left_, top_, width_, height_)); }

void PictureWidget::setTop(int twips)
{
    top_ = twips;
    place();
    letGoUnseen();
}

void PictureWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    letGoUnseen();
}

void PictureWidget::letGoUnseen() const
{
    if (!draw_ || !loaded_) return;
    const bool seen = parentWidget() && isVisibleTo(parentWidget()) && geometry().intersects(parentWidget()->rect());
    if (seen) return;
    image_ = QImage();
    loaded_ = false;
}

const QImage &PictureWidget::image() const
{
    if (!loaded_) {
        image_ = draw_ ? draw_() : loadPicture(path_, pictureDetail(devicePixelRatioF()));
        loaded_ = true;
    }
    return image_;
}

QRegion PictureWidget::drawnRegion() const
{
    if (!drawnKnown_) {
        drawnKnown_ = true;
        const QImage &picture = image();
        if (picture.isNull()) return drawn_;
        const QSize size = stretch_ ? this->size() : shownSize(picture).toSize();
        const QImage alpha = picture.convertToFormat(QImage::Format_ARGB32)
                                 .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Any pixel with some of the picture in it, and the edge round it that smoothing reaches.
        QImage touched(alpha.size(), QImage::Format_Mono);
        touched.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // a bitmap's 1 is its black
        touched.fill(0);
        for (int y = 0; y < alpha.height(); ++y)
            for (int x = 0; x < alpha.width(); ++x)
                if (qAlpha(alpha.pixel(x, y)) > 0) touched.setPixel(x, y, 1);
        const QRegion core(QBitmap::fromImage(touched));
        drawn_ = core;
        for (const QPoint by : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            drawn_ += core.translated(by);
        letGoUnseen();
    }
    return drawn_;
}

void PictureWidget::paintEvent(QPaintEvent *)
{
    const QImage &picture = image();
    if (picture.isNull()) return;
    QPainter painter(this);
    // Smooth where the picture is scaled: stretched boxes, screens of other than 96 dots per
    // inch, and double renders on screens with other than two device pixels to a pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_) {
        painter.drawImage(rect(), picture);
    } else {
        painter.drawImage(QRectF(QPointF(0, 0), shownSize(picture)), picture);
    }
}

// A picture takes the presses over its whole box and does nothing with them.
void PictureWidget::mousePressEvent(QMouseEvent *event) { event->accept(); }
void PictureWidget::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void PictureWidget::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

}  // namespace forms
