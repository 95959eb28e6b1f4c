// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// set.json read into a word set's description: its fields checked, its words without their media.
#pragma once
#include "sets/problem.h"
#include "sets/wordset.h"
#include <QByteArray>
#include <variant>
#include <vector>

namespace sets {

struct Description {
    WordSet set;                   // its words with their entry names, but no pictures or sounds yet
    std::vector<Problem> leftOut;  // a line for each word left out
};

// Whether a written word is one a child can be shown: 1 to kMostWordLength characters, letters,
// spaces, hyphens and apostrophes, a letter at each end.
bool validWrittenWord(const QString &word);

// The description, or the problem that refuses the set. The problems' file is the caller's to fill in.
std::variant<Description, Problem> readDescription(const QByteArray &json);

}  // namespace sets
