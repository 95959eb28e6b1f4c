// Draws the first frame of the box's picture, at its own size or stretched to the box.
#include "window/picturewidget.h"
#include "window/picture.h"
#include "window/twips.h"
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

void PictureWidget::place()
{
    setGeometry(twipsToPixelRect(left_, top_, width_, height_));
}

void PictureWidget::setTop(int twips) { top_ = twips; place(); }

const QImage &PictureWidget::image() const
{
    if (!loaded_) {
        image_ = loadPicture(path_, pictureDetail(devicePixelRatioF()));
        loaded_ = true;
    }
    return image_;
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
