// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// IMA ADPCM, as it is commonly written down: the same predictor packs and unpacks, so that the
// packer's every step is the one the unpacker will take.
#include "sound/packedclip.h"
#include <algorithm>
#include <array>

namespace sound {

namespace {
constexpr std::array<int, 16> kIndexStep{-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr std::array<int, 89> kStep{
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

struct Predictor {
    int sample = 0;
    int index = 0;

    // The sample a code leads to, and the predictor moved on to it.
    int take(int code)
    {
        const int step = kStep[std::size_t(index)];
        int difference = step >> 3;
        if (code & 4) difference += step;
        if (code & 2) difference += step >> 1;
        if (code & 1) difference += step >> 2;
        sample = std::clamp(code & 8 ? sample - difference : sample + difference, -32768, 32767);
        index = std::clamp(index + kIndexStep[std::size_t(code)], 0, int(kStep.size()) - 1);
        return sample;
    }

    // The code whose step comes nearest the sample.
    int codeFor(int target) const
    {
        int step = kStep[std::size_t(index)];
        int difference = target - sample;
        int code = 0;
        if (difference < 0) {
            code = 8;
            difference = -difference;
        }
        for (int bit = 4; bit > 0; bit >>= 1) {
            if (difference >= step) {
                code |= bit;
                difference -= step;
            }
            step >>= 1;
        }
        return code;
    }
};
}  // namespace

PackedClip pack(const Clip &clip)
{
    PackedClip packed{clip.rate, clip.samples.size(), {}};
    packed.codes.assign((clip.samples.size() + 1) / 2, 0);
    Predictor predictor;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const int code = predictor.codeFor(clip.samples[i]);
        predictor.take(code);
        packed.codes[i / 2] |= std::uint8_t(i % 2 ? code << 4 : code);
    }
    return packed;
}

void unpackInto(const PackedClip &packed, std::vector<std::int16_t> &to)
{
    to.reserve(to.size() + packed.length);
    Predictor predictor;
    for (std::size_t i = 0; i < packed.length && i / 2 < packed.codes.size(); ++i) {
        const int code = i % 2 ? packed.codes[i / 2] >> 4 : packed.codes[i / 2] & 0x0f;
        to.push_back(std::int16_t(predictor.take(code)));
    }
}

}  // namespace sound
