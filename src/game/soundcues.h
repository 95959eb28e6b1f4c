// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the child hears: the game's moments turned into clips, and the sound switched off and on.
#pragma once
#include "quiz/moments.h"
#include "sound/output.h"
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace game {

class SoundCues {
public:
    void setOutput(sound::Output *output);

    bool muted() const { return muted_; }
    // Turning the sound off silences what is playing at once.
    void setMuted(bool muted);
    void toggleMuted() { setMuted(!muted_); }
    // Raised when the child switches the sound, so that the choice can be kept.
    std::function<void(bool muted)> onMutedChanged;

    // What the child hears of the game's moments: a right answer's chime and name, with the end
    // tune after the last, and a miss's tone.
    quiz::Listener listener();

    // A name the pointer rests on, or the keys step to, is said.
    void sayName(const QString &name);
    // A right answer: the chime and the name answered, and the end tune if it was the last.
    void rightAnswer(const QString &name, bool lastQuestion);
    void miss();
    // The game's end: what plays stops now, not at the process's very end.
    void silence();

    static QString wordClip(const QString &name);

    // A word set's names in place of the animals': each name's clip, by the name in small
    // letters; a name without one is silent. The clips go to the output, now or once it is given.
    void useWords(QHash<QString, QString> clipOfName, QHash<QString, sound::SharedClip> clips);

private:
    // The clip that says a name: the animals' own, or the set's; none where the set has none.
    std::optional<QString> nameClip(const QString &name) const;
    void handClipsOver();

    void play(const QStringList &clips);

    sound::Output *output_ = nullptr;
    bool muted_ = false;
    std::optional<QHash<QString, QString>> setNames_;  // none: the animals
    QHash<QString, sound::SharedClip> setClips_;       // until there is an output to keep them
};

}  // namespace game
