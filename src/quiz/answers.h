// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The answer labels' slots and layouts, wrong answers, and the counters held in label texts.
#pragma once
#include "quiz/quizcontrols.h"

namespace quiz {

struct Slot {
    int top, left;
};
inline constexpr Slot kLeftSlot{3000, 3210};
inline constexpr Slot kRightSlot{2640, 5520};
inline constexpr Slot kLowerSlot{3600, 4680};

// Reads the label's text as a number, adds one and writes it back ("9" becomes "10").
void addOne(forms::Label &counter);

// Shows the answer labels and advances the question number.
void Command1_Click(Controls &c);
// Hides the answer labels.
void Command2_Click(Controls &c);
// The three layouts: r1 in the left, right or lower slot.
void Command3_Click(Controls &c);
void Command4_Click(Controls &c);
void Command5_Click(Controls &c);
// The wrong answers: one miss each.
void r2_Click(Controls &c);
void r3_Click(Controls &c);

}  // namespace quiz
