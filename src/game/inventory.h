// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's design: every control, in the order in which they lie (the first on top).
#pragma once
#include "forms/controls.h"
#include "language/text.h"
#include <span>

namespace game {

enum class ControlKind { Button, Label, Picture };

// Which of the program's routines a control's click runs.
enum class Handler {
    None,
    Command1,
    Command2,
    Command3,
    Command4,
    Command5,
    Label2,
    Label4,
    Label8,
    Label9,
    R1,
    R2,
    R3
};

struct ControlRow {
    ControlKind kind;
    const char *name;
    int index;                     // element of a control array, -1 for none
    int left, top, width, height;  // twips
    const char *caption;
    forms::FontSpec font;
    QRgb text;
    forms::Align align;
    bool visible;
    forms::Pointer pointer;
    const char *toolTip;
    Handler click;
    bool stretch;  // picture boxes: drawn scaled to the box
};

std::span<const ControlRow> inventory();

inline constexpr int kFormWidth = 9150;  // twips; the height is window::kDesignHeight
inline constexpr const char *kCaption = "Ondileta";
// The word on the cloth, one letter a label from the top (Label3): the labels hold its letters.
// Translators: the word "to play" on the cloth, five letters, one a label from the top; a word of
// any other length is refused and JUGAR kept.
inline constexpr const char *kPlayWord = TR_NOOP("play word", "JUGAR");

}  // namespace game
