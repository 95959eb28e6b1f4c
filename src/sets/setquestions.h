// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The questions of a game of a word set, as data: the built-in table's shape, made from the set.
#pragma once
#include "quiz/questions.h"
#include "sets/wordset.h"
#include <QRandomGenerator>
#include <QString>
#include <vector>

namespace sets {

struct SetQuestion {
    int word = 0;  // its index among the set's words, whose picture it shows
    quiz::Layout layout = quiz::Layout::RightAnswerLeft;
    QString right;   // r1's caption
    QString wrong2;  // r2's
    QString wrong3;  // r3's
};

// One question for each word, in the set's order or shuffled as the set asks; the two other names
// are of the same set, different from the right one and from each other (capitals aside); the
// right one's slot changes from each question to the next, and each slot is taken as often as the
// others, give or take one. None for a set of fewer than three different words.
std::vector<SetQuestion> setQuestions(const WordSet &set, QRandomGenerator &random);

}  // namespace sets
