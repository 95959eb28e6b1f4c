// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the record keeps of a game: the game's moments (a question shown, a miss, a right answer,
// the end) turned into the record's events. Until a place is given, nothing is kept.
#pragma once
#include "quiz/moments.h"
#include "record/recordwriter.h"
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <chrono>
#include <memory>

namespace game {

class RecordCues {
public:
    RecordCues();
    ~RecordCues();

    // From now on, games are kept in the record of `child` in `directory`. Nothing is touched
    // on disk until the quiz opens.
    void keepFor(const QString &child, const QString &directory);
    bool keeping() const { return keeping_; }
    // The game to come is a practice round: its lines say so.
    void keepAsPractice() { practice_ = true; }
    // The game to come is of the teacher's set `id`, titled `title` (before the quiz opens): its
    // lines name the set, each question being the word's place among the set's words (1 is the
    // first) and each name its written word. Without it, the game is of the animals.
    void playSet(const QUuid &id, const QString &title);

    // The record's share of the game's moments: the quiz opened, each name chosen, the end.
    quiz::Listener listener();

    // The game's Start line, as the quiz opens on question 1; the writer and its thread are made
    // only now, so that a run that never reaches the quiz leaves nothing on disk.
    void quizOpened();
    // A wrong name chosen, as it stood on its label.
    void miss(const QString &name = {});
    // The right answer to `question`.
    void rightAnswer(int question, const QString &name);
    // "F i n " came, after the last right answer.
    void ended();

    // Before the program ends at once: what is still on its way to the record is written, the
    // lock no longer waited for; `most` bounds the wait only for a disk that does not answer.
    void finish(std::chrono::milliseconds most);

    // The writer, once the quiz has opened; null before, or when nothing is kept.
    record::Writer *writer() const { return writer_.get(); }
    // The writer's one-line messages go here rather than to standard error (for tests).
    std::function<void(const QString &)> say;

private:
    record::Event event(record::Event::Kind kind) const;

    bool keeping_ = false;
    QString child_, directory_;
    std::unique_ptr<record::Writer> writer_;
    QString game_;
    qint64 startMs_ = 0;
    QElapsedTimer shown_;  // since the question on screen appeared
    int misses_ = 0;
    QStringList chosen_;  // the wrong names of the question on screen
    bool practice_ = false;
    QUuid set_;
    QString setTitle_;
};

}  // namespace game
