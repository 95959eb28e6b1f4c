// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the window that the quiz reads and writes, by their names.
#pragma once
#include "forms/controls.h"
#include "quiz/questions.h"
#include <array>

namespace quiz {

inline constexpr int kParkedTop = 7000;  // twips: where controls that are done with wait, hidden

struct Controls {
    forms::Label *Label1 = nullptr;          // title
    forms::Label *Label11 = nullptr;         // credit line
    forms::Label *Label4 = nullptr;          // first hot area, over the letters
    forms::Label *Label2 = nullptr;          // second hot area
    std::array<forms::Label *, 5> Label3{};  // the letters J, G, A, R, U
    std::array<forms::Label *, 5> Label5{};  // the story, top line first
    forms::Label *Label6 = nullptr;          // "Aciertos"
    forms::Label *Label7 = nullptr;          // "Fallos"
    forms::Label *aciertos = nullptr;
    forms::Label *fallos = nullptr;
    forms::Label *contador = nullptr;  // the question number, never shown
    forms::Label *r1 = nullptr;        // always the right answer
    forms::Label *r2 = nullptr;
    forms::Label *r3 = nullptr;
    forms::Label *Label10 = nullptr;                              // "F i n "
    std::array<forms::PictureBox *, kMostQuestions + 1> Image{};  // Image[1] to Image[table.size()]
    // The questions played: the game's own table of kQuestionCount, a word set's or a practice
    // round's, or one a test gives to see that the screens follow whatever the table says.
    std::span<const Question> table = questions();
};

}  // namespace quiz
