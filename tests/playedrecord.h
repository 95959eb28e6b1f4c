// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A record's lines written out from a table of games and practice rounds, of the animals or of a
// teacher's set, for the tests of what is read from it.
#pragma once
#include "quiz/questions.h"
#include <QByteArray>
#include <initializer_list>
#include <utility>
#include <vector>

// A game or a practice round as its lines stand in the record: its start as the record writes it
// (local time with its offset), and each answer's question and misses, in the order made.
struct Played {
    const char *start;
    bool practice;
    std::vector<std::pair<int, int>> answers;
    bool finished = true;
};

// `after1` goes in after the first game's lines.
inline QByteArray linesOf(const std::vector<Played> &record, const QByteArray &after1 = {})
{
    QByteArray out;
    int id = 0;
    for (const Played &p : record) {
        const QByteArray head =
            QByteArray("{\"game\":\"") + p.start + "\",\"id\":\"g" + QByteArray::number(++id) + "\"";
        const QByteArray mark = p.practice ? ",\"practice\":true" : "";
        out += head + mark + ",\"player\":\"\",\"type\":\"start\",\"version\":1}\n";
        for (const auto &[question, misses] : p.answers)
            out += head + ",\"misses\":" + QByteArray::number(misses) + ",\"name\":\"" +
                   quiz::questions()[size_t(question - 1)].right + "\"" + mark +
                   ",\"question\":" + QByteArray::number(question) + ",\"seconds\":2.5,\"type\":\"answer\"}\n";
        if (p.finished) out += head + ",\"type\":\"end\"}\n";
        if (id == 1) out += after1;
    }
    return out;
}

// The same games as a teacher's set's, `set` its id and `title` its title (as JSON writes it):
// question n's word is `words[n - 1]`, and the games' ids begin with `prefix`.
inline QByteArray setLinesOf(const std::vector<Played> &record, const QByteArray &set,
                             const std::vector<QByteArray> &words, const QByteArray &prefix = "s",
                             const QByteArray &title = "Los colores")
{
    QByteArray out;
    int id = 0;
    const QByteArray named = ",\"set\":{\"id\":\"" + set + "\",\"title\":\"" + title + "\"}";
    for (const Played &p : record) {
        const QByteArray head =
            QByteArray("{\"game\":\"") + p.start + "\",\"id\":\"" + prefix + QByteArray::number(++id) + "\"" + named;
        const QByteArray mark = p.practice ? ",\"practice\":true" : "";
        out += head + mark + ",\"player\":\"\",\"type\":\"set-start\",\"version\":1}\n";
        for (const auto &[question, misses] : p.answers)
            out += head + ",\"misses\":" + QByteArray::number(misses) + ",\"name\":\"" +
                   words.at(size_t(question - 1)) + "\"" + mark + ",\"question\":" + QByteArray::number(question) +
                   ",\"seconds\":2.5,\"type\":\"set-answer\"}\n";
        if (p.finished) out += head + ",\"type\":\"set-end\"}\n";
    }
    return out;
}

inline std::vector<std::pair<int, int>> rightAtOnce(std::initializer_list<int> questions)
{
    std::vector<std::pair<int, int>> out;
    for (int q : questions) out.push_back({q, 0});
    return out;
}
