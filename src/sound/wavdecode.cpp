// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files of the common kinds read into the game's clips, and clips brought to its rate.
#include "sound/wavdecode.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sound {

namespace {
// Byte by byte: the file's bytes need no alignment.
std::uint32_t u32(const unsigned char *p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t u16(const unsigned char *p) { return std::uint16_t(p[0] | p[1] << 8); }

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// One sample, as a fraction of full scale.
double sampleAt(const unsigned char *p, int bits, bool isFloat)
{
    // The float check in decodeWav admits only 32 bits, so four bytes are there to read. A NaN or
    // infinity becomes silence, since one such value would spoil the whole frame's mix.
    if (isFloat) {
        const std::uint32_t raw = u32(p);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? std::clamp(double(value), -1.0, 1.0) : 0.0;
    }
    switch (bits) {
    // Eight-bit samples are unsigned with silence at 128: 0 gives -1.0 and 255 gives about 0.992.
    case 8: return (int(p[0]) - 128) / 128.0;
    case 16: return std::int16_t(u16(p)) / 32768.0;
    // The three bytes go into the top of the word so that their sign bit lands in bit 31; hence
    // the division by 2^31 rather than 2^23.
    case 24: return std::int32_t(std::uint32_t(p[0] << 8 | p[1] << 16 | std::uint32_t(p[2]) << 24)) / 2147483648.0;
    default: return std::int32_t(u32(p)) / 2147483648.0;
    }
}

// Full scale is uneven: 1.0 rounds to 32768 and is clamped to 32767, while -1.0 fits as -32768.
std::int16_t toSample(double v) { return std::int16_t(std::clamp(std::lround(v * 32768.0), -32768L, 32767L)); }
}  // namespace

std::optional<Clip> decodeWav(const QByteArray &file)
{
    const auto *data = reinterpret_cast<const unsigned char *>(file.constData());
    const qsizetype size = file.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return {};
    int channels = 0, bits = 0, rate = 0;
    bool isFloat = false, formatSeen = false;
    for (qsizetype at = 12; at + 8 <= size;) {
        const std::uint32_t length = u32(data + at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more than the file holds refuses the file, so the reads below stay
        // within it.
        if (length > std::uint64_t(size - body)) return {};
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (length < 16) return {};
            std::uint16_t tag = u16(data + body);
            // A shorter chunk keeps the extensible tag and is refused below as unknown.
            if (tag == kExtensible && length >= 26) tag = u16(data + body + 24);  // the sub-format's first two bytes
            channels = u16(data + body + 2);
            rate = int(u32(data + body + 4));
            bits = u16(data + body + 14);
            isFloat = tag == kFloat;
            const bool known =
                (tag == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (isFloat && bits == 32);
            // A rate too big for int turns negative and fails here too. At least one channel and
            // one byte per sample also keep the frame size above zero for the division below.
            if (!known || channels < 1 || channels > 8 || rate < 8000 || rate > 192000) return {};
            formatSeen = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            if (!formatSeen) return {};
            const int bytes = bits / 8, frame = bytes * channels;
            // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, 4 to a frame, give 2
            // frames.
            const std::size_t frames = length / std::uint32_t(frame);
            Clip clip{rate, std::vector<std::int16_t>(frames)};
            for (std::size_t f = 0; f < frames; ++f) {
                double sum = 0;
                for (int c = 0; c < channels; ++c) sum += sampleAt(data + body + f * frame + c * bytes, bits, isFloat);
                clip.samples[f] = toSample(sum / channels);
            }
            return clip;
        }
        at = body + length + (length & 1);  // chunks are padded to an even length
    }
    return {};
}

Clip resampled(const Clip &clip, int rate)
{
    if (clip.rate == rate || clip.rate <= 0 || rate <= 0 || clip.samples.empty()) return {rate, clip.samples};
    const double step = double(clip.rate) / rate;  // source samples to one of the new rate
    // A moving average as wide as the step keeps what the new rate cannot hold from folding back.
    std::vector<double> smooth(clip.samples.begin(), clip.samples.end());
    // Running sums make each average one subtraction, whatever the width. From 48000 to 32000 the
    // step is 1.5 and the width 2, so sample 5 becomes the mean of 4 and 5. Near the end the
    // window shrinks, and the divisor with it.
    if (step > 1) {
        const int width = int(std::ceil(step));
        std::vector<double> sums(smooth.size() + 1, 0.0);
        for (std::size_t i = 0; i < smooth.size(); ++i) sums[i + 1] = sums[i] + smooth[i];
        for (std::size_t i = 0; i < smooth.size(); ++i) {
            const std::size_t from = i >= std::size_t(width / 2) ? i - std::size_t(width / 2) : 0;
            const std::size_t to = std::min(smooth.size(), from + std::size_t(width));
            smooth[i] = (sums[to] - sums[from]) / double(to - from);
        }
    }
    Clip out{rate, {}};
    // Rounded down: 1000 samples at a step of 1.5 give 666, the last read at 997.5, halfway
    // between samples 997 and 998.
    const auto count = std::size_t(double(clip.samples.size()) / step);
    out.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        const auto left = std::size_t(at);
        // When the rate rises, the last positions pass the final sample, which is then repeated.
        const std::size_t right = std::min(left + 1, smooth.size() - 1);
        const double t = at - double(left);
        out.samples.push_back(toSample((smooth[left] * (1 - t) + smooth[right] * t) / 32768.0));
    }
    return out;
}

}  // namespace sound
