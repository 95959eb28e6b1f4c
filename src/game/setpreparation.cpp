// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set read and made ready to play: pictures drawn, sounds levelled, words checked for room.
#include "game/playableset.h"
#include "sets/limits.h"
#include "sets/problem.h"
#include "sets/setpicture.h"
#include "sets/setreader.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include <QFile>
#include <algorithm>

namespace game {

bool PlayableSet::playable() const { return words.size() >= std::size_t(sets::kFewestWords); }

Level namesLevel()
{
    // The build measured each clip as it made it (levels.tsv beside them): reading its figures
    // spares the set's loading the decoding of every name, and the game the memory of it.
    QFile file(QStringLiteral(":/sounds/levels.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    std::vector<double> loudness;
    double peak = -96;
    const QList<QByteArray> rows = file.readAll().split('\n');
    for (const QByteArray &row : rows) {
        const QList<QByteArray> cells = row.split('\t');
        if (cells.size() < 4 || !cells[0].startsWith("words/")) continue;
        bool loudOk = false, peakOk = false;
        const double rowLoudness = cells[2].toDouble(&loudOk), rowPeak = cells[3].toDouble(&peakOk);
        if (!loudOk || !peakOk) continue;
        loudness.push_back(rowLoudness);
        peak = std::max(peak, rowPeak);
    }
    if (loudness.empty()) return {};
    std::nth_element(loudness.begin(), loudness.begin() + std::ptrdiff_t(loudness.size() / 2), loudness.end());
    return {loudness[loudness.size() / 2], peak};
}

PlayableSet prepareSet(const QString &file, QSize placePixels, double loudness, double ceiling,
                       const std::function<bool(const QString &)> &fits)
{
    PlayableSet ready;
    // Each word is made ready as soon as it is read, its bytes let go at once: the set is never
    // in memory whole. Each picture is decoded as it is drawn, and left out if it does not decode.
    std::vector<std::optional<PlayableWord>> made;  // one for each word taken, in their order
    QStringList said;
    const auto take = [&](sets::Word &word) {
        std::optional<PlayableWord> playable;
        if (fits && !fits(word.written)) {
            said.append(sets::line({sets::Fault::WordTooWide, file, word.written}));
        } else if (QImage picture = sets::drawPicture(word, placePixels); picture.isNull()) {
            said.append(sets::line({sets::Fault::PictureUnreadable, file, word.written, word.pictureEntry}));
        } else {
            sound::SharedClip clip;
            if (!word.sound.isEmpty()) {
                if (const std::optional<sound::Clip> read = sound::decodeWav(word.sound))
                    clip = std::make_shared<const sound::PackedClip>(
                        sound::pack(sound::levelled(sound::resampled(*read, sound::kGameRate), loudness, ceiling)));
                else said.append(sets::line({sets::Fault::SoundUnreadable, file, word.written, word.soundEntry}));
            }
            playable = PlayableWord{word.written, std::move(picture), std::move(clip)};
        }
        made.push_back(std::move(playable));
        word.picture = {};
        word.sound = {};
    };
    sets::ReadSet read = sets::readSetFile(file, sets::PictureCheck::Header, take);
    ready.lines = read.lines();
    if (!read.set) return ready;
    ready.lines += said;
    sets::WordSet &set = *read.set;
    std::vector<sets::Word> kept;
    for (std::size_t i = 0; i < set.words.size() && i < made.size(); ++i) {
        if (!made[i]) continue;
        ready.words.push_back(std::move(*made[i]));
        kept.push_back(std::move(set.words[i]));
    }
    set.words = std::move(kept);
    if (!ready.playable())
        ready.lines.append(sets::line({.fault = sets::Fault::TooFewLeft,
                                       .file = file,
                                       .limit = sets::kFewestWords,
                                       .found = std::int64_t(ready.words.size())}));
    ready.set = std::move(set);
    return ready;
}

}  // namespace game
