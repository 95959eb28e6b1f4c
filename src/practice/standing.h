// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the child stands with each of the 35 names, or each word of a set, from the games of a record.
#pragma once
#include "practice/names.h"
#include "quiz/questions.h"
#include "record/recordreader.h"
#include <array>
#include <vector>

namespace practice {

enum class State {
    Known,     // "La sabe": right at the first try in each of its last three games
    Learning,  // "Aprendiendo": met, but not yet that
    NotYet,    // "Aún no ha salido": never reached
};

struct Standing {
    State state = State::NotYet;
    int games = 0;   // games in which it was answered
    int misses = 0;  // over all games
};

inline constexpr int kGamesToKnow = 3;

// Element n - 1 is question n; games in the order they were begun (as they stand in the record),
// whatever the clock said at their start.
std::array<Standing, quiz::kQuestionCount> standings(const std::vector<record::Game> &games);
// The same of any names: element i is the names' i + 1st, of their games alone.
std::vector<Standing> standings(const std::vector<record::Game> &games, const Names &names);

// The questions of a game answered right at the first try: 0 to 35, of a set's game to its words.
int firstTries(const record::Game &game);

}  // namespace practice
