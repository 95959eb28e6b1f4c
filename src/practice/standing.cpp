// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The state of each name: its last three games decide whether it is known.
#include "practice/standing.h"
#include <algorithm>
#include <climits>

namespace practice {

namespace {
// A record is the user's own file and may have been edited by hand: a count below zero is none,
// and a sum stops at the largest int rather than wrapping round to a negative number.
int addedUp(int sum, int more)
{
    more = std::max(more, 0);
    return sum > INT_MAX - more ? INT_MAX : sum + more;
}

bool counted(const record::Answer &a, int most) { return a.question >= 1 && a.question <= most; }
}  // namespace

std::vector<Standing> standings(const std::vector<record::Game> &all, const Names &names)
{
    const size_t count = size_t(names.count());
    std::vector<Standing> out(count);
    std::vector<int> firstTryRun(count);  // first tries in a row, up to the latest game
    for (const record::Game &g : names.gamesOf(all)) {
        // A name that came back in a practice round has a line for each showing: each miss counts,
        // but the round is one game of the name's, right at the first try only if never missed.
        std::vector<bool> answered(count), missed(count);
        for (const record::Answer &a : g.answers) {
            const int at = names.indexOf(a);
            if (at < 0) continue;
            const size_t i = size_t(at);
            answered[i] = true;
            missed[i] = missed[i] || a.misses > 0;
            out[i].misses = addedUp(out[i].misses, a.misses);
        }
        for (size_t i = 0; i < count; ++i) {
            if (!answered[i]) continue;
            ++out[i].games;
            firstTryRun[i] = missed[i] ? 0 : firstTryRun[i] + 1;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (out[i].games == 0) out[i].state = State::NotYet;
        else out[i].state = firstTryRun[i] >= kGamesToKnow ? State::Known : State::Learning;
    }
    return out;
}

std::array<Standing, quiz::kQuestionCount> standings(const std::vector<record::Game> &games)
{
    const std::vector<Standing> each = standings(games, Names::animals());
    std::array<Standing, quiz::kQuestionCount> out{};
    std::copy(each.begin(), each.end(), out.begin());
    return out;
}

int firstTries(const record::Game &game)
{
    // A name counts once, and only when none of its showings was missed: a name right at a
    // round's return was missed at its first showing, and a line repeated by hand does not lift
    // the game above the 35 (a set's game above its most words).
    const int most = mostQuestions(game);
    std::vector<bool> right(static_cast<size_t>(most)), missed(static_cast<size_t>(most));
    for (const record::Answer &a : game.answers) {
        if (!counted(a, most)) continue;
        (a.misses > 0 ? missed : right)[size_t(a.question - 1)] = true;
    }
    int out = 0;
    for (size_t i = 0; i < right.size(); ++i) out += right[i] && !missed[i];
    return out;
}

}  // namespace practice
