// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A class's records written by the game's own writer into folders of a temporary tree.
#pragma once
#include "quiz/questions.h"
#include "record/recordline.h"
#include "record/recordwriter.h"
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <chrono>
#include <vector>

// One answer: the word's place (the animals' question, a set's word's place) and the wrong names
// chosen before it.
struct Said {
    int question;
    QStringList chosen = {};
};

// A set as a game names it.
struct PlayedSet {
    QUuid id;
    QString title;
    QStringList words;  // word n is the set's nth
};

inline const PlayedSet kColours{QUuid::fromString(QStringLiteral("3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4")),
                                QStringLiteral("Los colores"),
                                {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")}};
inline const PlayedSet kFruit{QUuid::fromString(QStringLiteral("7d2c1a90-5b3e-4f61-9a0d-2e8c4b6f1a37")),
                              QStringLiteral("La fruta"),
                              {QStringLiteral("apple"), QStringLiteral("pear")}};

class ClassTree {
public:
    QString root() const { return dir_.path(); }
    QString folder(const QString &relative) const { return QDir(dir_.path()).filePath(relative); }

    // A game (or a practice round) in the record of `child` in `relative`, begun at `start` (UTC),
    // of the animals or of `set`, as the game's writer writes it.
    void play(const QString &relative, const QString &child, const QDateTime &start, const std::vector<Said> &answers,
              const PlayedSet *set = nullptr, bool practice = false, bool finished = true)
    {
        record::Writer writer(folder(relative), child);
        record::Event e;
        e.game = QString::number(++games_, 16).rightJustified(16, QLatin1Char('0'));
        e.startMs = start.toMSecsSinceEpoch();
        e.practice = practice;
        if (set) {
            e.set = set->id;
            e.setTitle = set->title;
        }
        e.player = child;
        writer.post(e);
        e.player.clear();
        e.kind = record::Event::Answer;
        for (const Said &a : answers) {
            e.question = a.question;
            e.name = set ? set->words.at(a.question - 1)
                         : QString::fromUtf8(quiz::questions()[size_t(a.question - 1)].right);
            e.misses = int(a.chosen.size());
            e.chosen = a.chosen;
            e.seconds = 2;
            writer.post(e);
        }
        if (finished) {
            e.kind = record::Event::End;
            writer.post(e);
        }
        writer.drain(std::chrono::seconds(10));
    }

    static QDateTime day(int month, int dayOfMonth, int hour = 10)
    {
        return QDateTime(QDate(2026, month, dayOfMonth), QTime(hour, 0), QTimeZone::utc());
    }

private:
    QTemporaryDir dir_;
    int games_ = 0;
};
