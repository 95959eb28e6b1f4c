// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a record back: the games it holds, read past a damaged line and up to a cut-off last
// line, and what is wrong with it when something is.
#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <vector>

namespace record {

struct Answer {
    int question = 0;  // of a set's game, the word's place among the set's words as it was played
    QString name;      // of a set's game, the written word
    int misses = 0;
    double seconds = 0;
    QStringList chosen{};  // the wrong names chosen before the right one, in order; none in an older record
};

struct Game {
    QString id;
    qint64 startMs = 0;
    QString player;
    bool finished = false;        // it reached "F i n "
    std::vector<Answer> answers;  // in the order they were made: one per question in a game, one
                                  // per showing in a practice round (a name missed comes back)
    bool practice = false;        // a practice round: a line of it says so
    int startOffset = 0;          // seconds ahead of UTC, as its start was written: its calendar day
    QUuid set;                    // the teacher's set it was of; null for the animals, as every game
                                  // of a record older than sets
    QString setTitle;             // the set's title, as its first line read gives it
};

struct Reading {
    bool found = false;       // there is a record at all
    std::vector<Game> games;  // in the order they were begun: as their first lines stand in the file
    int damagedLine = 0;      // the first line that is not a record's line (1 is the first), or 0
    int damagedLines = 0;     // how many such lines were passed over
    int linesRead = 0;        // the lines read as ours (a later version's among them)
    bool cutOff = false;      // the last line was cut short (a crash, a power cut) and left out
    QString unreadable;       // why the file could not be read, when it could not
    QStringList aside;        // the damaged copies moved aside whose games are read in too
    // The readers' words for each copy moved aside that could not be read, and was passed over.
    QStringList unreadCopies;
    // Why the record is not used at all, as the writer refuses it (a folder or file another user
    // could have put there or may change): nothing of it is read.
    QString refused;

    bool damaged() const { return damagedLine > 0 || !unreadable.isEmpty() || !aside.isEmpty(); }
    // Nothing in it could be read: such a record is moved aside rather than written on.
    bool nothingRead() const { return !unreadable.isEmpty() || (damagedLine > 0 && linesRead == 0); }
};

// A record of years is a few MB: past this it is not read at all (said, and left whole), so that
// no record makes the game run out of memory.
inline constexpr qint64 kLargestRecord = qint64(64) << 20;
// A line of the game's is a few hundred bytes: a longer one is a damaged line.
inline constexpr qsizetype kLongestLine = qsizetype(64) << 10;

// A line cut short is one with no newline after it, or one made of the zero bytes a file system
// leaves where a power cut came before the data; either is expected at the end of a record. Any
// other line that is not ours is passed over, counted, and the rest read.
Reading readRecordData(QByteArrayView data);
// The file at `path`, which must be a regular file of its own (not a link, a FIFO or a device):
// anything else is "not a record", and nothing waits on it.
Reading readRecord(const QString &path);
// The record of `child` in `directory` together with its copies moved aside (oldest first), as
// one: their games count too. The damage told is the record's own; `aside` names the copies. The
// folder and the record are checked as the writer checks them. A game whose first line names
// another player is not this child's (where the file system folds case, two children's games
// may share a file).
Reading readChildRecord(const QString &directory, const QString &child);

}  // namespace record
