// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One line of the record: a game begun, a question answered, or the end reached.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace record {

// What a line may hold; a line beyond these is not one of ours (it was damaged, or made by hand).
inline constexpr int kLastQuestion = 35;           // the questions are 1 to this
inline constexpr int kMostMisses = 999;            // a count beyond is kept as this
inline constexpr double kLongestSeconds = 604800;  // a week: a question left on screen longer is kept as this
// A teacher's word set as its file may be (sets/limits.h): its words, a word's and a title's length.
inline constexpr int kMostSetWords = 60;     // a set game's questions are 1 to this
inline constexpr int kMostWordLength = 24;   // characters, as QString counts them
inline constexpr int kMostTitleLength = 40;  // a longer title is kept cut to this
// The names chosen before the right one: a child who clicks on and on keeps only the first of them.
inline constexpr int kMostChosen = 50;
inline constexpr int kMostChosenLength = 64;  // characters of each, as QString counts them

// What happened, as the game's thread hands it on: times are plain numbers, so that nothing is
// looked up (the local time zone, say) until the writer turns it into a line.
struct Event {
    enum Kind { Start, Answer, End } kind = Start;
    QString game;           // the game's own id, the same in every line of the game
    qint64 startMs = 0;     // when the game began, ms since the epoch (UTC)
    QString player;         // Start: the child's name as given, empty for the account's own record
    int question = 0;       // Answer: 1 to 35; of a set, the word's place among the set's words, 1 to kMostSetWords
    QString name;           // Answer: the right name, as it stood on the label; of a set, the written word
    int misses = 0;         // Answer: wrong names clicked before it, at most kMostMisses
    QStringList chosen;     // Answer: those wrong names as they stood on their labels, in order
    double seconds = 0;     // Answer: from the question's showing to the right answer, at most kLongestSeconds
    bool practice = false;  // Start and Answer: of a practice round rather than a game
    int startOffset = 0;    // read back: the offset from UTC, in seconds, that the line's start was written with
    QUuid set;              // every line: the teacher's set played, null for the animals
    QString setTitle;       // every line of a set's game: the set's title as it was played
};

// The line for an event, newline included: a JSON object on one line. Misses and seconds beyond
// their bounds are written as the bound, and a title cut to its length, so that every line the
// game writes reads back. A set's lines are of types of their own, which the versions before sets
// pass over: they never take a set's game for the animals'.
QByteArray lineOf(const Event &event);

// The event a line holds; none for a line that is not one of ours (damage, or a cut-off end): a
// field missing, of another type, or a number out of its bounds. Lines of kinds this program does
// not know are read as none too, but are not damage.
enum class LineRead { Event, Unknown, Bad };
LineRead readLine(QByteArrayView line, Event &event);

// The start of a game as the record writes it: local time with its offset, to the millisecond.
QString startText(qint64 startMs);
std::optional<QDateTime> startFromText(const QString &text);

}  // namespace record
