// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each name's waits, walked through the record's games in order.
#include "practice/schedule.h"
#include <QTimeZone>
#include <algorithm>

namespace practice {

QDateTime begun(const record::Game &game)
{
    // An offset of the line's own, not a zone: the day and the hour stay as they were written
    // (from UTC: every Qt this builds with reads an offset so, without a deprecated call).
    return QDateTime::fromMSecsSinceEpoch(game.startMs, QTimeZone::utc()).toOffsetFromUtc(game.startOffset);
}

QDate dayOf(const record::Game &game) { return begun(game).date(); }

std::vector<QDate> countedDays(const std::vector<record::Game> &games, QDate today)
{
    // The latest game may say a later day than the computer does: then it is the computer's clock
    // that stands behind (set back, or wrong), as far as the record can tell, and that day is
    // today. A game with later ones after it in the record was not played on a later day than
    // theirs. Another zone's tomorrow is the most a clock that is right can be ahead by.
    const QDate now = games.empty() ? today : std::max(today, dayOf(games.back()));
    const QDate latest = now.addDays(1);
    std::vector<QDate> out;
    out.reserve(games.size());
    QDate before;
    for (const record::Game &g : games) {
        const QDate day = dayOf(g);
        if (day <= latest) before = day;
        out.push_back(day <= latest ? day : before);  // null until a game with a day that can be
    }
    // Games ahead before any day that can be: the first such day after them.
    const auto known = std::find_if(out.begin(), out.end(), [](const QDate &d) { return d.isValid(); });
    std::fill(out.begin(), known, known == out.end() ? now : *known);
    return out;
}

std::vector<Due> dues(const std::vector<record::Game> &all, QDate today, const Names &names)
{
    const size_t count = size_t(names.count());
    std::vector<Due> out(count);
    const std::vector<record::Game> games = names.gamesOf(all);
    const std::vector<QDate> days = countedDays(games, today);
    for (size_t n = 0; n < games.size(); ++n) {
        const QDate day = days[n];
        // A name that came back in a practice round was missed there, however its returns went.
        std::vector<bool> answered(count), missed(count);
        for (const record::Answer &a : games[n].answers) {
            const int at = names.indexOf(a);
            if (at < 0) continue;
            answered[size_t(at)] = true;
            missed[size_t(at)] = missed[size_t(at)] || a.misses > 0;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!answered[i]) continue;
            Due &d = out[i];
            const bool wasDue = !d.met || day >= d.due;
            d.met = true;
            d.lastSeen = day;
            if (missed[i]) {
                d.waits = 0;
                d.due = day;
            } else if (wasDue) {
                d.due = day.addDays(kWaitDays[size_t(std::min(d.waits, int(kWaitDays.size()) - 1))]);
                ++d.waits;
            }
        }
    }
    return out;
}

std::array<Due, quiz::kQuestionCount> dues(const std::vector<record::Game> &games, QDate today)
{
    const std::vector<Due> each = dues(games, today, Names::animals());
    std::array<Due, quiz::kQuestionCount> out{};
    std::copy(each.begin(), each.end(), out.begin());
    return out;
}

QDate practiceDay(const std::vector<record::Game> &games, QDate today)
{
    QDate out = today;
    for (const QDate &day : countedDays(games, today)) out = std::max(out, day);
    return out;
}

int daysToDue(const Due &due, QDate today) { return int(today.daysTo(due.due)); }

}  // namespace practice
