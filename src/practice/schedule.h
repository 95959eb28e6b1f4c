// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When each name is next due for practice: a right answer at the first try waits 1, 2, 4 and then
// 8 days by the calendar, a miss brings the name back at once and its waits to the start.
#pragma once
#include "quiz/questions.h"
#include "record/recordreader.h"
#include <QDate>
#include <array>
#include <vector>

namespace practice {

// The waits, in days, after one, two, three and then every further right answer at the first try.
inline constexpr std::array<int, 4> kWaitDays{1, 2, 4, 8};

struct Due {
    bool met = false;  // answered in some game or round of the record
    QDate lastSeen;    // the day of its latest answer, in the record's order
    QDate due;         // the first day it may be chosen again
    int waits = 0;     // right answers at the first try since its last miss, each when it was due
};

// The calendar day a game or round began, as its line says (its own offset from UTC), whatever
// the zone of the computer reading it.
QDate dayOf(const record::Game &game);

// Element n - 1 is question n. Every answer counts, of games and of practice rounds alike, in the
// record's order; one given before its name was due leaves the wait as it was.
std::array<Due, quiz::kQuestionCount> dues(const std::vector<record::Game> &games);

// Today as the waits are counted: the computer's date, or the record's latest day when the
// computer's clock stands before it (set back, or wrong), so that nothing waits for days twice.
QDate practiceDay(const std::vector<record::Game> &games, QDate today);

// Days from `today` to the name's due day: 0 or less, it is due.
int daysToDue(const Due &due, QDate today);

}  // namespace practice
