// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Answer labels and the score.
#include "quiz/answers.h"
#include "forms/textnumbers.h"

namespace quiz {

namespace {
// Sets the position only: size, caption and visibility stay as they were.
void put(forms::Label &label, Slot slot)
{
    label.setTop(slot.top);
    label.setLeft(slot.left);
}
}  // namespace

void addOne(forms::Label &counter)
{
    // The caption is the counter's only store, so the count goes from text to number and back.
    counter.setCaption(forms::textFromNumber(forms::numberFromText(counter.caption()) + 1.0));
}

void Command1_Click(Controls &c)
{
    c.r1->setVisible(true);
    c.r2->setVisible(true);
    c.r3->setVisible(true);
    // The number advances each time the names are shown, so Command1_Click must run just once for
    // each new question.
    addOne(*c.contador);
}

void Command2_Click(Controls &c)
{
    c.r1->setVisible(false);
    c.r2->setVisible(false);
    c.r3->setVisible(false);
}

void Command3_Click(Controls &c)
{
    put(*c.r1, kLeftSlot);
    put(*c.r2, kRightSlot);
    put(*c.r3, kLowerSlot);
}

void Command4_Click(Controls &c)
{
    // r1 is still the right answer here; only its slot changes.
    put(*c.r2, kLeftSlot);
    put(*c.r1, kRightSlot);
    put(*c.r3, kLowerSlot);
}

void Command5_Click(Controls &c)
{
    put(*c.r3, kLeftSlot);
    put(*c.r2, kRightSlot);
    put(*c.r1, kLowerSlot);
}

// A miss leaves contador and the names alone, so the same question stays open.
void r2_Click(Controls &c) { addOne(*c.fallos); }
void r3_Click(Controls &c) { addOne(*c.fallos); }

}  // namespace quiz
