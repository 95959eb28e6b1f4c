// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The clips of each moment of the game.
#include "game/soundcues.h"

namespace game {

namespace {
const QString kChime = QStringLiteral(":/sounds/chime.wav");
const QString kMiss = QStringLiteral(":/sounds/miss.wav");
const QString kTune = QStringLiteral(":/sounds/tune.wav");
}  // namespace

QString SoundCues::wordClip(const QString &name)
{
    // Blanks round the name and capitals make no difference: " Foca " gives
    // :/sounds/words/foca.wav.
    return QStringLiteral(":/sounds/words/%1.wav").arg(name.trimmed().toLower());
}

void SoundCues::setMuted(bool muted)
{
    // An unchanged setting returns here, so onMutedChanged is raised only for a real switch.
    if (muted == muted_) return;
    muted_ = muted;
    if (muted_ && output_) output_->stop();
    if (onMutedChanged) onMutedChanged(muted_);
}

void SoundCues::play(const QStringList &clips)
{
    // Until setOutput gives an output, clips are dropped without a message, as they are when
    // muted; none is kept for later.
    if (!muted_ && output_) output_->play(clips);
}

void SoundCues::sayName(const QString &name) { play({wordClip(name)}); }

void SoundCues::rightAnswer(const QString &name, bool lastQuestion)
{
    QStringList clips{kChime, wordClip(name)};
    if (lastQuestion) clips.append(kTune);
    play(clips);
}

void SoundCues::miss() { play({kMiss}); }

quiz::Listener SoundCues::listener()
{
    return {.chosen = [this](const quiz::Choice &choice) {
        if (choice.right) rightAnswer(choice.caption, choice.last);
        else miss();
    }};
}

void SoundCues::silence()
{
    // muted_ stays as it was, so a later cue can still play.
    if (output_) output_->stop();
}

}  // namespace game
