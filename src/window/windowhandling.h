// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the missing frame would give: drag by the background, minimise, exit, the held height.
#pragma once
#include "forms/form.h"

namespace window {

inline constexpr int kDesignHeight = 7560;  // twips

// A press of any button on the background moves the window with the pointer.
void Form_MouseDown(forms::Form &form, int button, int shift, float x, float y);
// Holds the height at its design value in the normal state.
void Form_Resize(forms::Form &form);
// Leaves the window to close; the region goes with it.
void Form_Unload(int &cancel);
// The exit mark: ends the program at once.
void Label8_Click();
// The minimise mark, either element.
void Label9_Click(forms::Form &form, int index);

}  // namespace window
