// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The round's choice: each met name sorted by when it is due, how long unseen and how often missed.
#include "practice/roundchoice.h"
#include "practice/schedule.h"
#include "practice/standing.h"
#include <algorithm>
#include <tuple>

namespace practice {

namespace {
struct Candidate {
    int question;
    bool due;
    QDate dueDay, lastSeen;
    int misses;
};

// Due names first, the longest unseen and then the most missed; the rest, the soonest due first.
bool before(const Candidate &a, const Candidate &b)
{
    if (a.due != b.due) return a.due;
    if (!a.due && a.dueDay != b.dueDay) return a.dueDay < b.dueDay;
    return std::tuple(a.lastSeen, -a.misses, a.question) < std::tuple(b.lastSeen, -b.misses, b.question);
}
}  // namespace

std::vector<int> chooseRound(const std::vector<record::Game> &games, QDate today, const Names &names)
{
    const auto stand = standings(games, names);
    const auto due = dues(games, today, names);
    const QDate day = practiceDay(names.gamesOf(games), today);
    std::vector<Candidate> learning, known;
    for (int i = 0; i < names.count(); ++i) {
        if (!due[size_t(i)].met) continue;
        const Candidate c{i + 1, daysToDue(due[size_t(i)], day) <= 0, due[size_t(i)].due, due[size_t(i)].lastSeen,
                          stand[size_t(i)].misses};
        (stand[size_t(i)].state == State::Known ? known : learning).push_back(c);
    }
    std::sort(learning.begin(), learning.end(), before);
    std::sort(known.begin(), known.end(), before);
    // Names being learnt that are not yet due wait, unless none is due.
    if (!learning.empty() && learning.front().due)
        learning.erase(std::find_if(learning.begin(), learning.end(), [](const Candidate &c) { return !c.due; }),
                       learning.end());

    const size_t knownWanted = std::min(known.size(), size_t(kMostKnown));
    const size_t learnt = std::min(learning.size(), size_t(kMostChosen) - std::min<size_t>(knownWanted, 1));
    const size_t knownTaken = learning.empty() ? std::min(known.size(), size_t(kMostChosen))
                                               : std::min(knownWanted, size_t(kMostChosen) - learnt);
    std::vector<int> out;
    for (size_t i = 0; i < learnt; ++i) out.push_back(learning[i].question);
    for (size_t i = 0; i < knownTaken; ++i) out.push_back(known[i].question);
    return out;
}

std::vector<int> chooseRound(const std::vector<record::Game> &games, QDate today)
{
    return chooseRound(games, today, Names::animals());
}

std::vector<int> chooseSetRound(const QUuid &set, const QStringList &words, const std::vector<record::Game> &games,
                                QDate today)
{
    return chooseRound(games, today, Names::ofSet(set, words));
}

}  // namespace practice
