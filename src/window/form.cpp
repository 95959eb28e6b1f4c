// The window: its painting, its events and the order in which its controls lie.
#include "window/form.h"
#include "window/buttonwidget.h"
#include "window/formwidget.h"
#include "window/labelwidget.h"
#include "window/picture.h"
#include "window/picturewidget.h"
#include "window/systemmove.h"
#include "window/twips.h"
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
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
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Where the window system takes the shape for input only, the window paints nothing outside
    // it, so the boat's outline is what shows there too.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) setAttribute(Qt::WA_TranslucentBackground);
}

void FormWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!mask().isEmpty()) painter.setClipRegion(mask());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QPoint(0, 0), picture_);
}

void FormWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    pressedAt_ = event->globalPosition().toPoint();
    systemMoveAsked_ = false;
    if (form_.onMouseDown)
        form_.onMouseDown(buttonBits(event->button()), shiftBits(event->modifiers()),
                          static_cast<float>(event->position().x() * twipsPerPixelX()),
                          static_cast<float>(event->position().y() * twipsPerPixelY()));
}

void FormWidget::followPointer()
{
    following_ = true;
    grabOffset_ = pressedAt_ - pos();
}

void FormWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (following_) move(event->globalPosition().toPoint() - grabOffset_);
}

void FormWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (systemMoveAsked_) {
        // The release reached the window, so the window manager never took the pointer: call
        // its move off and make the travel here.
        systemMoveAsked_ = false;
        cancelSystemMove(this, event->globalPosition().toPoint());
        move(pos() + event->globalPosition().toPoint() - pressedAt_);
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

Form::Form(const QString &name, int widthTwips, int heightTwips) : widget_(std::make_unique<FormWidget>(*this))
{
    widget_->setObjectName(name);
    widget_->resize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}

Form::~Form() = default;

QWidget *Form::widget() const { return widget_.get(); }

void Form::setCaption(const QString &caption) { widget_->setWindowTitle(caption); }

void FormWidget::applyDeferredLooks()
{
    if (!iconFile_.isEmpty()) setWindowIcon(QIcon(QPixmap::fromImage(loadPicture(iconFile_))));
    if (!handFile_.isEmpty()) {
        // On a screen with more device pixels the larger render is used; the hot spot is given
        // in pixels, so it stays at the picture's centre.
        const QCursor hand(QPixmap::fromImage(loadPicture(handFile_, devicePixelRatioF())), handHotSpot_.x(),
                           handHotSpot_.y());
        for (QWidget *label : handLabels_) label->setCursor(hand);
    }
    iconFile_.clear();
    handFile_.clear();
}

void Form::setIcon(const QString &path) { widget_->setIconFile(path); }

void Form::setPicture(const QString &path) { widget_->setPicture(loadPicture(path, widget_->devicePixelRatioF())); }

void Form::setHandPointer(const QString &path, int hotX, int hotY) { widget_->setHandFile(path, QPoint(hotX, hotY)); }

// Each control is created below the ones before it, so the first added lies on top.
Label &Form::addLabel(const LabelDesign &design)
{
    auto *label = new LabelWidget(design, widget_.get());
    label->lower();
    if (design.pointer == Pointer::Hand) widget_->wantsHand(label);
    return *label;
}

PictureBox &Form::addPicture(const PictureDesign &design)
{
    auto *picture = new PictureWidget(design, widget_.get());
    picture->lower();
    return *picture;
}

CommandButton &Form::addButton(const ButtonDesign &design)
{
    auto *button = new ButtonWidget(design, widget_.get());
    button->lower();
    return *button;
}

quintptr Form::handle() { return reinterpret_cast<quintptr>(widget_.get()); }

int Form::windowState() const { return widget_->isMinimized() ? Minimised : Normal; }

void Form::setWindowState(int state)
{
    if (state == Minimised) widget_->showMinimized();
    else widget_->showNormal();
}

int Form::height() const { return pixelsToTwipsY(widget_->height()); }
int Form::width() const { return pixelsToTwipsX(widget_->width()); }

void Form::setHeight(int twips)
{
    const int pixels = twipsToPixelsY(twips);
    if (pixels != widget_->height()) widget_->resize(widget_->width(), pixels);
}

void Form::show()
{
    if (onLoad) onLoad();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        widget_->move(area.x() + (area.width() - widget_->width()) / 2,
                      area.y() + (area.height() - widget_->height()) / 2);
    }
    widget_->show();
    QTimer::singleShot(0, widget_.get(), [w = widget_.get()] { w->applyDeferredLooks(); });
}

}  // namespace forms
