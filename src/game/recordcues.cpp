// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's moments as record events, handed to the writer's thread.
#include "game/recordcues.h"
#include "quiz/quizcontrols.h"
#include "record/childfiles.h"
#include <QDateTime>
#include <QRandomGenerator>
#include <utility>

namespace game {

static_assert(record::kLastQuestion == quiz::kQuestionCount, "the record reads back every question the quiz has");

RecordCues::RecordCues() = default;
RecordCues::~RecordCues() = default;

// Only stores the values: quizOpened() reads them when it makes the writer, so a call after that
// changes nothing for the game under way.
void RecordCues::keepFor(const QString &child, const QString &directory)
{
    keeping_ = true;
    child_ = child;
    directory_ = directory;
}

void RecordCues::playSet(const QUuid &id, const QString &title)
{
    set_ = id;
    setTitle_ = title;
}

// The fields every line of a game shares; game_ and startMs_ must be set first, as quizOpened()
// does before its Start event.
record::Event RecordCues::event(record::Event::Kind kind) const
{
    record::Event e;
    e.kind = kind;
    e.game = game_;
    e.startMs = startMs_;
    e.practice = practice_;
    e.set = set_;
    e.setTitle = setTitle_;
    return e;
}

void RecordCues::quizOpened()
{
    // The writer is never reset, so one object records one game and a second opening is ignored.
    if (!keeping_ || writer_) return;
    writer_ = std::make_unique<record::Writer>(directory_, child_, say);
    startMs_ = QDateTime::currentMSecsSinceEpoch();
    // Padded so the id always has 16 hex digits: 0x2a gives 000000000000002a.
    game_ = QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
    record::Event e = event(record::Event::Start);
    e.player = record::childName(child_);
    writer_->post(std::move(e));
    shown_.start();
    misses_ = 0;
    chosen_.clear();
}

void RecordCues::miss(const QString &name)
{
    if (!writer_) return;
    // Counted even when the name is empty or the list is full, so misses can exceed the names
    // kept.
    ++misses_;
    if (!name.isEmpty() && chosen_.size() < record::kMostChosen) chosen_.append(name);
}

void RecordCues::rightAnswer(int question, const QString &name)
{
    if (!writer_) return;
    record::Event e = event(record::Event::Answer);
    e.question = question;
    e.name = name;
    e.misses = misses_;
    // Takes the wrong names and leaves the list empty for the next question.
    e.chosen = std::exchange(chosen_, {});
    e.seconds = double(shown_.nsecsElapsed()) / 1e9;
    writer_->post(std::move(e));
    shown_.start();  // the next question is on screen already
    misses_ = 0;
}

void RecordCues::ended()
{
    if (writer_) writer_->post(event(record::Event::End));
}

quiz::Listener RecordCues::listener()
{
    // The callbacks hold this, so the object must outlive the listener.
    return {.quizOpened = [this] { quizOpened(); },
            .chosen =
                [this](const quiz::Choice &choice) {
                    if (choice.right) rightAnswer(choice.question, choice.caption);
                    else miss(choice.caption);
                },
            .ended = [this] { ended(); }};
}

void RecordCues::finish(std::chrono::milliseconds most)
{
    if (!writer_) return;
    // Comes before drain(), so that the bounded wait is not spent waiting for the lock.
    writer_->hurry();
    writer_->drain(most);
}

}  // namespace game
