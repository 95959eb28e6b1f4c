// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's figures: each pupil by each word of each set played, and the class's own, read from
// the records found one file at a time, keeping of each pupil only what the page shows.
#pragma once
#include "classview/recordsfound.h"
#include "practice/standing.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <utility>
#include <vector>

namespace classview {

// What narrows the page: the games' days from and to (either may be left null) and one set, by
// its id or its title (empty for all; the animals answer to "animals" or their title on the page).
struct Narrowing {
    QDate since, until;
    QString set;
};

// How often each name was chosen in a word's place, most often first (ties by the name).
using Taken = std::vector<std::pair<QString, int>>;

// A set as the class played it: the animals (a null id) or a teacher's set, with every word any
// pupil's games have, in the order of their places in the set.
struct ClassSet {
    QUuid id;
    QString title;  // the latest a game of it gives; the animals' is the page's own
    QStringList words;
    bool fileMissing = false;  // a teacher's set whose file was looked for and not found
};

struct PupilWord {
    practice::State state = practice::State::NotYet;
    int games = 0;   // games and rounds in which it was answered
    int misses = 0;  // in all of them
    Taken taken;     // the names this pupil chose in its place
};

struct Pupil {
    QString name;
    int games = 0, rounds = 0;
    qint64 lastMs = 0;                // the latest game's start, 0 for none
    int lastOffset = 0;               // its offset from UTC as written
    int known = 0, met = 0, due = 0;  // names, of the sets shown
    // words[set][word], as the class's sets and their words; a word the pupil has never met is
    // not yet out, and may lie past the end.
    std::vector<std::vector<PupilWord>> words;
    PupilWord word(size_t set, qsizetype index) const;
};

struct WordTotals {
    int known = 0, learning = 0;
    int misses = 0;
    Taken taken;
};

struct MostMissed {
    size_t set;
    qsizetype word;
    int misses;
    Taken taken;  // the names most often chosen in its place, the first few
};

struct ClassFigures {
    std::vector<ClassSet> sets;                   // the animals first, then each set in the order first played
    std::vector<Pupil> pupils;                    // by name
    std::vector<std::vector<WordTotals>> totals;  // [set][word]
    std::vector<MostMissed> mostMissed;           // the words the class misses most, most first
    std::vector<Unread> unread;                   // every file not read, or not read whole, and why
    int records = 0;                              // the files read
    QString setAsked;                             // --set, when no set answered to it
};

inline constexpr int kMostMissedShown = 10;
inline constexpr int kTakenShown = 3;

// `today` is the day the waits count to (the page's day, or --until's where that is before it).
// `progress` hears (files read, files to read) as the reading goes on; the records are read
// twice, once to find each pupil's files and once a pupil at a time.
ClassFigures classFigures(const RecordsFound &found, const Narrowing &narrowing, QDate today,
                          const std::function<void(int, int)> &progress = {});

}  // namespace classview
