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
#include <deque>
#include <future>
#include <system_error>
#include <thread>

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

namespace {
// A word made ready, or left out with its lines; the lines of a word played are its sound's.
struct Made {
    std::optional<PlayableWord> word;
    QStringList said;
};

Made makeReady(const sets::Word &word, const QString &file, QSize placePixels, double loudness, double ceiling)
{
    Made made;
    QImage picture = sets::drawPicture(word, placePixels);
    if (picture.isNull()) {
        made.said.append(sets::line({sets::Fault::PictureUnreadable, file, word.written, word.pictureEntry}));
        return made;
    }
    sound::SharedClip clip;
    if (!word.sound.isEmpty()) {
        if (const std::optional<sound::Clip> read = sound::decodeWav(word.sound))
            clip = std::make_shared<const sound::PackedClip>(
                sound::pack(sound::levelled(sound::resampled(*read, sound::kGameRate), loudness, ceiling)));
        else made.said.append(sets::line({sets::Fault::SoundUnreadable, file, word.written, word.soundEntry}));
    }
    made.word = PlayableWord{word.written, sets::packPicture(picture), std::move(clip)};
    return made;
}
}  // namespace

PlayableSet prepareSet(const QString &file, QSize placePixels, double loudness, double ceiling,
                       const std::function<bool(const QString &)> &fits)
{
    PlayableSet ready;
    // Each word is made ready as soon as it is read, its bytes let go once it is: the set is never
    // in memory whole. The drawing and the levelling take most of the time, and each word's is its
    // own, so two words are made ready at once, each on a thread of its own, one of them while the
    // next is read: as many as the two cores the game may have, and no more words' bytes held.
    // Each picture is decoded as it is drawn, and left out if it does not decode.
    const std::size_t atOnce = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 2);
    std::deque<std::future<Made>> making;
    std::vector<Made> made;  // one for each word taken, in their order
    const auto collectOne = [&] {
        made.push_back(making.front().get());
        making.pop_front();
    };
    const auto take = [&](sets::Word &word) {
        if (fits && !fits(word.written)) {  // here: the face's measures are the reading thread's
            std::promise<Made> tooWide;
            tooWide.set_value({std::nullopt, {sets::line({sets::Fault::WordTooWide, file, word.written})}});
            making.push_back(tooWide.get_future());
        } else {
            const sets::Word bytes = word;  // shares them: the set's own copy lets them go below
            const auto task = [bytes, &file, placePixels, loudness, ceiling] {
                return makeReady(bytes, file, placePixels, loudness, ceiling);
            };
            try {
                making.push_back(std::async(std::launch::async, task));
            } catch (const std::system_error &) {  // no thread to be had: made ready here
                std::promise<Made> here;
                here.set_value(task());
                making.push_back(here.get_future());
            }
        }
        word.picture = {};
        word.sound = {};
        // The next word is read only once fewer are being made ready: its bytes wait the least.
        if (making.size() >= atOnce) collectOne();
    };
    sets::ReadSet read = sets::readSetFile(file, sets::PictureCheck::Header, take);
    while (!making.empty()) collectOne();
    ready.lines = read.lines();
    if (!read.set) return ready;
    for (const Made &word : made) ready.lines += word.said;
    sets::WordSet &set = *read.set;
    std::vector<sets::Word> kept;
    for (std::size_t i = 0; i < set.words.size() && i < made.size(); ++i) {
        if (!made[i].word) continue;
        ready.words.push_back(std::move(*made[i].word));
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
