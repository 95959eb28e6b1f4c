// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The change from the title to the story, and from the story to the quiz.
#pragma once
#include "quiz/quizcontrols.h"

namespace quiz {

void Label4_Click(Controls &c);  // title screen to story screen
void Label2_Click(Controls &c);  // story screen to quiz screen, on question 1

}  // namespace quiz
