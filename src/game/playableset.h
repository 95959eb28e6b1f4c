// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set made ready to play away from the window's thread: its pictures drawn for the screen,
// its sounds levelled to the animals' names, the words that cannot be shown left out.
#pragma once
#include "sets/packedpicture.h"
#include "sets/wordset.h"
#include "sound/packedclip.h"
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace game {

struct PlayableWord {
    QString written;
    sets::PackedPicture picture;  // drawn at the screen's pixels, as large as fits the picture's place
    sound::SharedClip sound;      // none: the word is silent
};

struct PlayableSet {
    sets::WordSet set;                // as read, without the pictures' and sounds' bytes
    std::vector<PlayableWord> words;  // set.words' own, one for one
    QStringList lines;                // what was left out, and why; or why the set cannot be played
    bool playable() const;
};

// Where a set's picture goes on the sail, in twips: clear of the three names' rows.
struct PicturePlace {
    int left, top, width, height;
};
inline constexpr PicturePlace kSetPicturePlace{3720, 780, 2280, 1740};

// The set in `file` read and made ready: each picture drawn for `placePixels` (the place's device
// pixels), each sound brought to `loudness` (LUFS) with its peak at `ceiling` (dBFS) or below, each
// word that `fits` refuses (too wide for the sail) left out. Slow: never on the window's thread.
PlayableSet prepareSet(const QString &file, QSize placePixels, double loudness, double ceiling,
                       const std::function<bool(const QString &)> &fits);

// The loudness and the peak the animals' names are heard at, measured from the program's own.
struct Level {
    double loudness = -20, peak = -1;
};
Level namesLevel();

}  // namespace game
