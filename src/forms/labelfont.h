// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The face the labels' texts are drawn in.
#pragma once
#include "forms/controls.h"
#include <QFont>

namespace forms {

// "Boo" where the system has it; otherwise the child-friendly face the program carries.
QString labelFontFamily();

// Starts looking the face up on a thread of its own, so that the font list is read while the
// window is being built and shown rather than when its first texts are drawn.
void lookUpLabelFontEarly();

// The font of a label's design; the toolkit's default where the design names none.
QFont labelFont(const FontSpec &face);

// The width a text takes in a label of that face at the design's size (96 dots per inch), in
// twips: the same on every screen, as the window grows and shrinks with its screen as a whole.
int designWidth(const FontSpec &face, const QString &text);

}  // namespace forms
