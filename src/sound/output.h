// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's sounds go: a list of clips played one after the other, cutting off the last.
#pragma once
#include "sound/packedclip.h"
#include <QStringList>

namespace sound {

class Output {
public:
    virtual ~Output() = default;
    // Plays the clips (resource paths) one after the other; whatever was playing stops first.
    virtual void play(const QStringList &clips) = 0;
    // Stops whatever is playing.
    virtual void stop() = 0;
    // A clip that is no resource, a word set's, kept under `path` for the plays that name it.
    virtual void keep(const QString &path, SharedClip clip) = 0;
};

}  // namespace sound
