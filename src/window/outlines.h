// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The boat's three outlines, in pixels of the background picture: the silhouette and the two
// see-through gaps. Each lookup gives point i's coordinate, and 0 outside its range.
#pragma once
#include <cstdint>

namespace window {

inline constexpr int kOutlinePoints = 523;
inline constexpr int kSailGapPoints = 122;
inline constexpr int kDeckGapPoints = 90;

std::int16_t OutlineX(std::int16_t i);
std::int16_t OutlineY(std::int16_t i);
std::int16_t SailGapX(std::int16_t i);
std::int16_t SailGapY(std::int16_t i);
std::int16_t DeckGapX(std::int16_t i);
std::int16_t DeckGapY(std::int16_t i);

}  // namespace window
