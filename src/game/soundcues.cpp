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
    // The name is trimmed and put in small letters, so a caption " Gato " gives
    // :/sounds/words/gato.wav.
    return QStringLiteral(":/sounds/words/%1.wav").arg(name.trimmed().toLower());
}

void SoundCues::setOutput(sound::Output *output)
{
    output_ = output;
    // Output and words may come in either order: whichever comes second hands the clips over.
    handClipsOver();
}

void SoundCues::useWords(QHash<QString, QString> clipOfName, QHash<QString, sound::SharedClip> clips)
{
    setNames_ = std::move(clipOfName);
    setClips_ = std::move(clips);
    handClipsOver();
}

// The clips are kept once, by the output: a set's sounds may be a good part of the game's memory.
void SoundCues::handClipsOver()
{
    if (!output_) return;
    // Each clip is moved out, leaving only spent entries to clear; a later call hands over just
    // what useWords has brought since.
    for (auto clip = setClips_.begin(); clip != setClips_.end(); ++clip) output_->keep(clip.key(), std::move(*clip));
    setClips_.clear();
}

std::optional<QString> SoundCues::nameClip(const QString &name) const
{
    // Having a set is what counts, not its size: with an empty hash every name is silent, never an
    // animal's.
    if (!setNames_) return wordClip(name);
    const auto found = setNames_->constFind(name.trimmed().toLower());
    if (found == setNames_->cend()) return std::nullopt;
    return *found;
}

void SoundCues::setMuted(bool muted)
{
    // An unchanged setting returns here, so onMutedChanged is raised only on a real switch.
    if (muted == muted_) return;
    muted_ = muted;
    if (muted_ && output_) output_->stop();
    if (onMutedChanged) onMutedChanged(muted_);
}

void SoundCues::play(const QStringList &clips)
{
    if (!muted_ && output_) output_->play(clips);
}

void SoundCues::sayName(const QString &name)
{
    if (const std::optional<QString> clip = nameClip(name)) play({*clip});
}

void SoundCues::rightAnswer(const QString &name, bool lastQuestion)
{
    // One list for one play call, in order; a name without a clip leaves the chime, and the tune
    // if last.
    QStringList clips{kChime};
    if (const std::optional<QString> clip = nameClip(name)) clips.append(*clip);
    if (lastQuestion) clips.append(kTune);
    play(clips);
}

void SoundCues::miss() { play({kMiss}); }

quiz::Listener SoundCues::listener()
{
    // The listener holds this object's address, so it must not be called after the object is gone.
    return {.chosen = [this](const quiz::Choice &choice) {
        if (choice.right) rightAnswer(choice.caption, choice.last);
        else miss();
    }};
}

void SoundCues::silence()
{
    if (output_) output_->stop();
}

}  // namespace game
