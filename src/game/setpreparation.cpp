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
#include <QDirIterator>
#include <QFile>
#include <algorithm>

namespace game {

bool PlayableSet::playable() const { return words.size() >= std::size_t(sets::kFewestWords); }

Level namesLevel()
{
    std::vector<double> loudness;
    double peak = -96;
    QDirIterator clips(QStringLiteral(":/sounds/words"), {QStringLiteral("*.wav")});
    while (clips.hasNext()) {
        QFile file(clips.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const std::optional<sound::Clip> clip = sound::readWav(file.readAll());
        if (!clip || clip->samples.empty()) continue;
        loudness.push_back(sound::gatedLoudness(*clip));
        peak = std::max(peak, sound::peakDb(*clip));
    }
    if (loudness.empty()) return {};
    std::nth_element(loudness.begin(), loudness.begin() + std::ptrdiff_t(loudness.size() / 2), loudness.end());
    return {loudness[loudness.size() / 2], peak};
}

PlayableSet prepareSet(const QString &file, QSize placePixels, double loudness, double ceiling,
                       const std::function<bool(const QString &)> &fits)
{
    PlayableSet ready;
    // Each picture is decoded as it is drawn below, and left out there if it does not decode.
    sets::ReadSet read = sets::readSetFile(file, sets::PictureCheck::Header);
    if (!read.set) {
        ready.lines = read.lines();
        return ready;
    }
    ready.lines = read.lines();
    sets::WordSet &set = *read.set;
    std::vector<sets::Word> kept;
    for (sets::Word &word : set.words) {
        if (fits && !fits(word.written)) {
            ready.lines.append(sets::line({sets::Fault::WordTooWide, file, word.written}));
            continue;
        }
        QImage picture = sets::drawPicture(word, placePixels);
        if (picture.isNull()) {
            ready.lines.append(sets::line({sets::Fault::PictureUnreadable, file, word.written, word.pictureEntry}));
            continue;
        }
        std::optional<sound::Clip> clip;
        if (!word.sound.isEmpty()) {
            clip = sound::decodeWav(word.sound);
            if (clip) *clip = sound::levelled(sound::resampled(*clip, sound::kGameRate), loudness, ceiling);
            else ready.lines.append(sets::line({sets::Fault::SoundUnreadable, file, word.written, word.soundEntry}));
        }
        ready.words.push_back({word.written, std::move(picture), std::move(clip)});
        // What is shown and heard is drawn and levelled: the file's bytes are not needed again.
        word.picture = {};
        word.sound = {};
        kept.push_back(std::move(word));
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
