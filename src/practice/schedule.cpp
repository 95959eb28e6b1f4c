// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each name's waits, walked through the record's answers in order.
#include "practice/schedule.h"
#include <QDate>
#include <algorithm>

namespace practice {

QDate dayOf(const record::Game &game)
{
    // The day on the clock the game was played by, counted without a time zone: any offset the
    // record holds is read as it is, by every Qt this builds with.
    constexpr qint64 msPerDay = 24 * 60 * 60 * 1000;
    constexpr qint64 julianDayOfTheEpoch = 2440588;  // 1970-01-01
    const qint64 onTheClock = game.startMs + qint64(game.startOffset) * 1000;
    const qint64 days = onTheClock / msPerDay - (onTheClock % msPerDay < 0 ? 1 : 0);
    return QDate::fromJulianDay(julianDayOfTheEpoch + days);
}

std::array<Due, quiz::kQuestionCount> dues(const std::vector<record::Game> &games)
{
    std::array<Due, quiz::kQuestionCount> out{};
    for (const record::Game &g : games) {
        const QDate day = dayOf(g);
        for (const record::Answer &a : g.answers) {
            if (a.question < 1 || a.question > quiz::kQuestionCount) continue;
            Due &d = out[size_t(a.question - 1)];
            const bool wasDue = !d.met || day >= d.due;
            d.met = true;
            d.lastSeen = day;
            if (a.misses > 0) {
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

QDate practiceDay(const std::vector<record::Game> &games, QDate today)
{
    for (const record::Game &g : games) today = std::max(today, dayOf(g));
    return today;
}

int daysToDue(const Due &due, QDate today) { return int(today.daysTo(due.due)); }

}  // namespace practice
