// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controls a window carries, as the game sees them: labels, picture boxes, command buttons.
#pragma once
#include <QRgb>
#include <QString>
#include <functional>

namespace forms {

enum class Align { Left, Centre, Right };
enum class Pointer { Arrow, Hand };
// What a label's click came from: the mouse (or a pen or a touchpad), or a finger on a touch screen.
enum class ClickFrom { Mouse, Touch };

// A label's font: "Boo" (or the face that stands in for it) at a size in points; 0 points means
// the toolkit's default font.
struct FontSpec {
    float points = 0;
    bool bold = false;
};

// Places and sizes are in twips from the window's top-left corner.
struct LabelDesign {
    QString name;
    int index = -1;  // element of a control array, -1 for a plain control
    int left = 0, top = 0, width = 0, height = 0;
    QString caption;
    FontSpec font;
    QRgb textColour = 0xFF000000;
    Align align = Align::Left;
    bool visible = false;
    Pointer pointer = Pointer::Arrow;
    QString toolTip;
};

struct PictureDesign {
    QString name;
    int left = 0, top = 0, width = 0, height = 0;
    bool stretch = false;
    QString picture;  // resource path of the picture file
};

struct ButtonDesign {
    QString name;
    int left = 0, top = 0, width = 0, height = 0;
    QString caption;
};

class Label {
public:
    virtual ~Label() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual int left() const = 0;
    virtual void setLeft(int twips) = 0;
    virtual int top() const = 0;
    virtual void setTop(int twips) = 0;
    virtual int width() const = 0;
    virtual void setWidth(int twips) = 0;
    virtual int height() const = 0;
    virtual void setHeight(int twips) = 0;
    // With AutoSize on, the label's size follows its caption; off, it keeps its size.
    virtual bool autoSize() const = 0;
    virtual void setAutoSize(bool on) = 0;
    virtual void onClick(std::function<void(ClickFrom)> handler) = 0;
    // Raised once when the pointer has moved onto the visible label and stayed there a moment;
    // again only after it has left and come back, or after the caption changed and it moved.
    virtual void onRest(std::function<void()> handler) = 0;
    // The mark of the name chosen with the keys: an outline round the label in its text colour.
    virtual bool marked() const = 0;
    virtual void setMarked(bool marked) = 0;
};

class PictureBox {
public:
    virtual ~PictureBox() = default;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual void setTop(int twips) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

class CommandButton {
public:
    virtual ~CommandButton() = default;
    virtual bool visible() const = 0;
    virtual void onClick(std::function<void()> handler) = 0;
    // Runs the click handler, as the program does with buttons that are never shown.
    virtual void click() = 0;
};

}  // namespace forms
