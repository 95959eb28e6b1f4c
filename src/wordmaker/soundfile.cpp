// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound file decoded by libsndfile from memory, through its virtual I/O, and written as the WAV a
// set holds.
#include "wordmaker/soundfile.h"
#include "language/text.h"
#include "sets/limits.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace wordmaker {

namespace {

// The bytes libsndfile reads through its virtual I/O, and where it is in them.
struct MemoryFile {
    const QByteArray &bytes;
    sf_count_t at = 0;
};

sf_count_t fileLength(void *data) { return static_cast<MemoryFile *>(data)->bytes.size(); }

sf_count_t seekTo(sf_count_t offset, int whence, void *data)
{
    auto *file = static_cast<MemoryFile *>(data);
    sf_count_t to = offset;
    if (whence == SEEK_CUR) to = file->at + offset;
    else if (whence == SEEK_END) to = file->bytes.size() + offset;
    if (to < 0 || to > file->bytes.size()) return -1;
    file->at = to;
    return to;
}

sf_count_t readInto(void *out, sf_count_t count, void *data)
{
    auto *file = static_cast<MemoryFile *>(data);
    const sf_count_t n = std::clamp<sf_count_t>(file->bytes.size() - file->at, 0, count);
    std::copy_n(file->bytes.constData() + file->at, n, static_cast<char *>(out));
    file->at += n;
    return n;
}

sf_count_t writeNothing(const void *, sf_count_t, void *) { return 0; }

sf_count_t tellWhere(void *data) { return static_cast<MemoryFile *>(data)->at; }

QString unreadable(const QString &source)
{
    return language::tr("message", "%1: no es un sonido que se pueda leer (WAV, MP3 u Ogg)").arg(source);
}

QString tooLong(const QString &source)
{
    return language::tr("message", "%1: el sonido dura más de %2 s").arg(source).arg(sets::kMostSoundSeconds);
}

}  // namespace

DecodedSound decodeSound(const QByteArray &file, const QString &source)
{
    MemoryFile memory{file};
    SF_VIRTUAL_IO io{fileLength, seekTo, readInto, writeNothing, tellWhere};
    SF_INFO info{};
    SNDFILE *sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sound) return {std::nullopt, unreadable(source)};
    const auto closing = qScopeGuard([sound] { sf_close(sound); });
    if (info.channels < 1 || info.samplerate < 1000 || info.samplerate > 384000)
        return {std::nullopt, unreadable(source)};
    const sf_count_t most = sf_count_t(info.samplerate) * sets::kMostSoundSeconds;
    // A header that says how long the sound is refuses it before a sample is read; one that does
    // not (a stream's MP3) is read no further than the limit.
    if (info.frames != SF_COUNT_MAX && info.frames > most) return {std::nullopt, tooLong(source)};
    // Past full scale is clipped, not wrapped, as the samples are made 16-bit.
    sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::vector<float> frames(std::size_t(info.channels) * 4096);
    sound::Clip clip{info.samplerate, {}};
    for (;;) {
        const sf_count_t read = sf_readf_float(sound, frames.data(), 4096);
        if (read <= 0) break;
        for (sf_count_t f = 0; f < read; ++f) {
            float sum = 0;
            for (int c = 0; c < info.channels; ++c) sum += frames[std::size_t(f * info.channels + c)];
            const float mono = std::clamp(sum / float(info.channels), -1.0f, 1.0f);
            clip.samples.push_back(std::int16_t(std::lround(mono * 32767.0f)));
        }
        if (sf_count_t(clip.samples.size()) > most) return {std::nullopt, tooLong(source)};
    }
    if (clip.samples.empty()) return {std::nullopt, unreadable(source)};
    return {std::move(clip), {}};
}

QByteArray setSound(const QByteArray &file, const QString &source, SoundLevel level, QString *why)
{
    DecodedSound decoded = decodeSound(file, source);
    if (!decoded.clip) {
        if (why) *why = decoded.why;
        return {};
    }
    return wavFile(sound::levelled(sound::resampled(*decoded.clip, sound::kGameRate), level.loudness, level.ceiling));
}

QByteArray wavFile(const sound::Clip &clip)
{
    const auto dataBytes = std::uint32_t(clip.samples.size() * 2);
    QByteArray wav(44 + qsizetype(dataBytes), Qt::Uninitialized);
    char *at = wav.data();
    const auto text = [&](const char *four) {
        std::copy_n(four, 4, at);
        at += 4;
    };
    const auto u32 = [&](std::uint32_t n) {
        qToLittleEndian(n, at);
        at += 4;
    };
    const auto u16 = [&](std::uint16_t n) {
        qToLittleEndian(n, at);
        at += 2;
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(std::uint32_t(clip.rate));
    u32(std::uint32_t(clip.rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (const std::int16_t sample : clip.samples) u16(std::uint16_t(sample));
    return wav;
}

}  // namespace wordmaker
