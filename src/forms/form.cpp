// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the program sees it: its properties, its controls and their order of lying.
#include "forms/form.h"
#include "forms/buttonwidget.h"
#include "forms/formwidget.h"
#include "forms/iconify.h"
#include "forms/labelwidget.h"
#include "forms/looksmoment.h"
#include "forms/picture.h"
#include "forms/picturewidget.h"
#include "forms/twips.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace forms {

Form::Form(const QString &name, int widthTwips, int heightTwips) : widget_(std::make_unique<FormWidget>(*this))
{
    widget_->setObjectName(name);
    widget_->resize(twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips));
}

// Defined here because unique_ptr needs FormWidget's full type to delete it. The window's child
// controls go with it, so references from the add methods are dead afterwards.
Form::~Form() = default;

QWidget *Form::widget() const { return widget_.get(); }

void Form::setCaption(const QString &caption) { widget_->setWindowTitle(caption); }

// Only keeps the path: applyDeferredLooks reads the file and then forgets it, so call this before
// the window is shown.
void Form::setIcon(const QString &path) { widget_->setIconFile(path); }

void Form::setPicture(const QString &path)
{
    widget_->setPicture(loadPicture(path, pictureDetail(widget_->devicePixelRatioF())));
}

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

PictureBox &Form::addPicture(const PictureDesign &design, const QImage &drawn)
{
    PictureDesign filled = design;
    filled.stretch = true;
    auto *picture = new PictureWidget(filled, widget_.get(), drawn);
    picture->lower();
    return *picture;
}

PictureBox &Form::addPicture(const PictureDesign &design, std::function<QImage()> draw)
{
    PictureDesign filled = design;
    filled.stretch = true;
    auto *picture = new PictureWidget(filled, widget_.get(), std::move(draw));
    picture->lower();
    return *picture;
}

void Form::setPointer(Label &label, Pointer pointer)
{
    // Throws std::bad_cast for any Label that is not a LabelWidget; pass one that addLabel
    // returned.
    auto &widget = dynamic_cast<LabelWidget &>(label);
    if (pointer == Pointer::Hand) {
        widget_->wantsHand(&widget);
    } else {
        // Without this, applyDeferredLooks would still give the label the hand when it is read
        // later.
        widget_->noHand(&widget);
        widget.unsetCursor();
    }
}

CommandButton &Form::addButton(const ButtonDesign &design)
{
    auto *button = new ButtonWidget(design, widget_.get());
    button->lower();
    return *button;
}

// The widget's address; FormWidget::fromHandle checks it against the live windows and gives null
// once this one is gone.
quintptr Form::handle() { return reinterpret_cast<quintptr>(widget_.get()); }

quint64 Form::keyTime() const { return widget_->keyTime(); }

int Form::windowState() const { return widget_->isMinimized() ? Minimised : Normal; }

void Form::setWindowState(int state)
{
    if (state == Minimised) minimise(widget_.get());
    else widget_->showNormal();
}

int Form::height() const { return pixelsToTwipsY(widget_->height()); }
int Form::width() const { return pixelsToTwipsX(widget_->width()); }

void Form::setHeight(int twips)
{
    const int pixels = twipsToPixelsY(twips);
    // Compared in whole pixels: a resize of a visible window raises onResize, so a handler that
    // sets the same height again stops here.
    if (pixels != widget_->height()) widget_->resize(widget_->width(), pixels);
}

QPoint startingPlace(QSize window, const QRect &screen, const QRect &available)
{
    // Kept within the free area where it fits there; where it does not, its top-left corner
    // is: the wheels may go off the bottom, never the mast's head off the top.
    const auto place = [](int centred, int size, int first, int end) {
        // The outer max lets the near edge win. With a screen 1080 high and a free area from 0 to
        // 1040, a window of 1030 is centred at 25 and moved up to 10; one of 1060 would go to -20
        // and is held at 0.
        return std::max(first, std::min(centred, end - size));
    };
    // Ends are left plus width and top plus height, since QRect's right() and bottom() fall one
    // pixel short.
    return {place(screen.x() + (screen.width() - window.width()) / 2, window.width(), available.left(),
                  available.left() + available.width()),
            place(screen.y() + (screen.height() - window.height()) / 2, window.height(), available.top(),
                  available.top() + available.height())};
}

void Form::show()
{
    // Runs before the placing, so a size the handler sets is the one centred; onResize stays
    // silent while the window is hidden.
    if (onLoad) onLoad();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        widget_->move(startingPlace(widget_->size(), screen->geometry(), screen->availableGeometry()));
    widget_->show();
    // Waits for the event loop, and is dropped if the widget is destroyed first; for
    // AfterFirstPaint, paintEvent arranges it instead.
    if (looksMoment() == LooksMoment::AfterShow)
        QTimer::singleShot(0, widget_.get(), [w = widget_.get()] { w->applyDeferredLooks(); });
}

}  // namespace forms
