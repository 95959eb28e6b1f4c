// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The clips of one play joined into one sound, each clip read once and kept: the same for every
// system's player.
#pragma once
#include "sound/packedclip.h"
#include "sound/wavclip.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace sound {

// One play, as it is handed to the sound thread: its samples, and when it was asked for.
struct Sound {
    int rate = 0;
    std::vector<std::int16_t> samples;  // none: a stop
    std::chrono::steady_clock::time_point asked;
};

class ClipLibrary {
public:
    // The gap between two clips of one play.
    static constexpr int kGapMilliseconds = 60;

    // Clips of one play follow one another with a short gap; a clip at another rate than the
    // first, or one that cannot be read, is left out.
    Sound join(const QStringList &clips);
    // A clip held in memory rather than read from a resource, under a path of its own.
    void keep(const QString &path, SharedClip clip) { kept_.insert(path, std::move(clip)); }

private:
    // The clip of a path, or null where there is none that can be read.
    const Clip *clip(const QString &path);
    QHash<QString, std::optional<Clip>> clips_;
    QHash<QString, SharedClip> kept_;
};

// A sound asked for this long before it could begin is not worth hearing any more.
inline constexpr auto kStaleAfter = std::chrono::milliseconds(400);

}  // namespace sound
