// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When each name is next due for practice: a right answer at the first try waits 1, 2, 4 and then
// 8 days by the calendar, a miss brings the name back at once and its waits to the start.
#pragma once
#include "practice/names.h"
#include "quiz/questions.h"
#include "record/recordreader.h"
#include <QDate>
#include <QDateTime>
#include <array>
#include <vector>

namespace practice {

// The waits, in days, after one, two, three and then every further right answer at the first try.
inline constexpr std::array<int, 4> kWaitDays{1, 2, 4, 8};

struct Due {
    bool met = false;  // answered in some game or round of the record
    QDate lastSeen;    // the counted day of its latest answer, in the record's order
    QDate due;         // the first day it may be chosen again
    int waits = 0;     // right answers at the first try since its last miss, each when it was due
};

// When a game or round began, as its line says: the time and the offset from UTC it was written
// with, whatever the zone of the computer reading it.
QDateTime begun(const record::Game &game);
// Its calendar day, likewise.
QDate dayOf(const record::Game &game);

// The day each game counts on, for the waits: its own, unless that is more than a day past today
// (a day ahead is another zone's tomorrow). Today is the computer's date, or the latest game's
// day when the computer's clock stands before it (set back, or wrong). A game dated further
// ahead than that, with the clock wrong while it was played, counts where it stands in the
// record, on the day of the game before it: it never holds the waits back until its date comes.
std::vector<QDate> countedDays(const std::vector<record::Game> &games, QDate today);

// Element n - 1 is question n. Every answer counts, of games and of practice rounds alike, in the
// record's order; one given before its name was due leaves the wait as it was. A name missed at
// any showing of a round was missed in that round.
std::array<Due, quiz::kQuestionCount> dues(const std::vector<record::Game> &games, QDate today);
// The same of any names: element i is the names' i + 1st, its days counted from their games alone.
std::vector<Due> dues(const std::vector<record::Game> &games, QDate today, const Names &names);

// Today as the waits are counted: the latest of the counted days and the computer's date, so
// that nothing waits for days twice when the computer's clock was set back.
QDate practiceDay(const std::vector<record::Game> &games, QDate today);

// Days from `today` to the name's due day: 0 or less, it is due.
int daysToDue(const Due &due, QDate today);

}  // namespace practice
