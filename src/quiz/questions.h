// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 35 questions, in their fixed order, and the right answer that moves from one to the next.
#pragma once
#include <optional>
#include <span>

namespace quiz {

struct Controls;

inline constexpr int kQuestionCount = 35;  // one picture each
// The most questions a game can have: a word set's, one for each of its words.
inline constexpr int kMostQuestions = 60;

enum class Layout { RightAnswerLeft, RightAnswerRight, RightAnswerLower };  // Command3, 4, 5

// Changes to r1's size and place made when a question comes on screen; each stays in force
// until a later question changes it.
struct R1Adjustment {
    std::optional<bool> autoSize;
    std::optional<int> width;  // twips
    std::optional<int> left;   // twips
};

struct Question {
    int pictureTop;  // twips
    Layout layout;
    const char *right;   // r1's caption, UTF-8 (a word set's names need not be ASCII)
    const char *wrong2;  // r2's
    const char *wrong3;  // r3's
    R1Adjustment r1;
};

// Question n is element n - 1 and shows the picture Image[n].
std::span<const Question> questions();

// Puts question n of the controls' table on screen, the first as every later one: its picture
// at its Top, the names in its layout and r1 as it wants it. The names stay hidden.
void showQuestion(Controls &c, int n);

// What a right answer did: the question it answered, and whether that was the last. Question 0
// means no question had the number on screen, and nothing changed.
struct Answered {
    int question = 0;
    bool last = false;
};

// The right answer: counts a hit and puts the next question on screen, or the end caption
// after the last.
Answered r1_Click(Controls &c);

}  // namespace quiz
