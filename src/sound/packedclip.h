// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A clip kept small for the length of a game: a word set's sixty sounds are held this way, a
// quarter of their samples' size, and made samples again only when one is played.
#pragma once
#include "sound/wavclip.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sound {

// IMA ADPCM: four bits a sample, each the step from the one before as the step's size adapts,
// which follows a voice closely and keeps a silence silent.
struct PackedClip {
    int rate = 0;
    std::size_t length = 0;           // in samples
    std::vector<std::uint8_t> codes;  // two samples a byte, the earlier in the low half
};

PackedClip pack(const Clip &clip);
// The samples again, appended to `to`.
void unpackInto(const PackedClip &packed, std::vector<std::int16_t> &to);

// A clip held once and shared by those that play it.
using SharedClip = std::shared_ptr<const PackedClip>;

}  // namespace sound
