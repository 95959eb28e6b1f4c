// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// WAV reading: the RIFF chunks of a mono 16-bit PCM file, checked against the file's length.
#include "sound/wavclip.h"
#include <QtEndian>
#include <cstring>

namespace sound {

namespace {
// Qt reads this without needing alignment, so p may be any address; callers check first that the
// bytes are there.
std::uint32_t u32(const char *p) { return qFromLittleEndian<std::uint32_t>(p); }
std::uint16_t u16(const char *p) { return qFromLittleEndian<std::uint16_t>(p); }
}  // namespace

std::optional<Clip> readWav(const QByteArray &file)
{
    const char *data = file.constData();
    const qsizetype size = file.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return {};
    Clip clip;
    bool formatSeen = false;
    for (qsizetype at = 12; at + 8 <= size;) {
        const std::uint32_t length = u32(data + at + 4);
        const qsizetype body = at + 8;
        // body is at most size here, so the difference can't be negative; without this check a
        // false length would send the reads below past the end.
        if (length > static_cast<std::uint64_t>(size - body)) return {};
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            // The fields read below reach up to body + 16.
            if (length < 16) return {};
            const bool pcm = u16(data + body) == 1, mono = u16(data + body + 2) == 1;
            const bool sixteenBits = u16(data + body + 14) == 16;
            clip.rate = static_cast<int>(u32(data + body + 4));
            if (!pcm || !mono || !sixteenBits || clip.rate < 8000 || clip.rate > 192000) return {};
            formatSeen = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            // The rate must be known before the samples, so a data chunk ahead of the format is
            // refused.
            if (!formatSeen) return {};
            // An odd last byte is dropped: a length of 5 gives 2 samples.
            clip.samples.resize(length / 2);
            for (std::size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = qFromLittleEndian<std::int16_t>(data + body + 2 * i);
            return clip;
        }
        // A 16-byte chunk at 12 has its body at 20 and the next header at 36; a 5-byte one there
        // leads to 50.
        at = body + length + (length & 1);  // chunks are padded to an even length
    }
    return {};
}

}  // namespace sound
