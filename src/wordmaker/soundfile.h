// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's sound file (WAV of any kind, MP3, Ogg Vorbis) made into a word set's own WAV.
#pragma once
#include "sound/wavclip.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace wordmaker {

// The loudness and the peak a set's sounds are brought to: the animals' names' (game::namesLevel).
struct SoundLevel {
    double loudness = -20;  // LUFS
    double ceiling = -1;    // dBFS
};

struct DecodedSound {
    std::optional<sound::Clip> clip;  // mono, at the file's own rate
    QString why;                      // the line that says why not, where there is none
};

// The file's sound, its channels averaged; refused past sets::kMostSoundSeconds, from its header
// where that says so, before the samples are read. `source` names the file in the line.
DecodedSound decodeSound(const QByteArray &file, const QString &source);

// The sound at the game's rate and level, as a 16-bit mono WAV file; empty, with `why` said,
// where the file cannot be read or is too long.
QByteArray setSound(const QByteArray &file, const QString &source, SoundLevel level, QString *why);

// The clip as a RIFF WAVE file of 16-bit mono PCM.
QByteArray wavFile(const sound::Clip &clip);

}  // namespace wordmaker
