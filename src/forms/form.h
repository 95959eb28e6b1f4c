// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one window: borderless, with a background picture, carrying its controls.
#pragma once
#include "forms/controls.h"
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace forms {

class FormWidget;

// Window states, as the program reads and writes them.
enum WindowState { Normal = 0, Minimised = 1 };

// Mouse buttons and shift keys of a press, as bits.
enum MouseButtonBits { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum ShiftBits { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
// Key codes, as the program reads them: letters and digits are their upper-case character codes.
enum KeyCodes { KeyTab = 9, KeyReturn = 13, KeySpace = 32, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40 };

// Where the window starts: centred on the screen, moved into its free area (the screen less
// its panels) as far as it will go.
QPoint startingPlace(QSize window, const QRect &screen, const QRect &available);

class Form {
public:
    Form(const QString &name, int widthTwips, int heightTwips);
    ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    void setCaption(const QString &caption);
    void setIcon(const QString &path);
    void setPicture(const QString &path);
    void setHandPointer(const QString &path, int hotX, int hotY);

    // Controls are added in their order of lying, the topmost first.
    Label &addLabel(const LabelDesign &design);
    PictureBox &addPicture(const PictureDesign &design);
    // A picture drawn already (a word set's, at the screen's own pixels), filling its box; the
    // design's picture path is not read.
    PictureBox &addPicture(const PictureDesign &design, const QImage &drawn);
    // The same, drawn by `draw` each time the box is shown and let go of when it is hidden or
    // moved off the window: for pictures held packed, shown one at a time.
    PictureBox &addPicture(const PictureDesign &design, std::function<QImage()> draw);
    CommandButton &addButton(const ButtonDesign &design);
    // A label's pointer changed after its design: the arrow, or the game's hand.
    void setPointer(Label &label, Pointer pointer);

    // The window's handle, the number the window system's services take.
    quintptr handle();
    int windowState() const;
    void setWindowState(int state);
    int height() const;  // twips
    int width() const;
    void setHeight(int twips);

    // Raises Load, then shows the window centred on the screen.
    void show();

    std::function<void()> onLoad;
    std::function<void(int button, int shift, float x, float y)> onMouseDown;
    std::function<void()> onResize;
    std::function<void(int &cancel)> onUnload;
    std::function<void(int keyCode, int shift)> onKeyDown;
    // While onKeyDown runs: the time the window system stamped on the key, in milliseconds of
    // its own clock (the X server's, say), which may be seconds before the key reaches the game;
    // 0 when it gave none.
    quint64 keyTime() const;
    // Raised when the mouse is pressed or moved over the window or any of its controls.
    std::function<void()> onPointerUsed;
    // Raised once, as soon as the window's first picture has been drawn.
    std::function<void()> onFirstPaint;

    // The widget itself, for the platform's own services and for tests that drive it.
    QWidget *widget() const;

private:
    std::unique_ptr<FormWidget> widget_;
};

}  // namespace forms
