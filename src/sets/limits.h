// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The limits of a word set, which docs/word-sets.md gives its makers.
#pragma once
#include <cstdint>

namespace sets {

inline constexpr std::int64_t kMegabyte = 1024 * 1024;
inline constexpr std::int64_t kMostSetBytes = 64 * kMegabyte;  // the file, and what its entries hold uncompressed
inline constexpr std::int64_t kMostDescriptionBytes = 1 * kMegabyte;  // set.json
inline constexpr std::int64_t kMostPictureBytes = 8 * kMegabyte;
inline constexpr std::int64_t kMostSoundBytes = 8 * kMegabyte;
inline constexpr int kMostEntries = 1024;
inline constexpr int kMostPictureSide = 4096;  // pixels
inline constexpr int kMostSoundSeconds = 10;
inline constexpr int kFewestWords = 4;  // a question offers three names, and a game needs more than one
inline constexpr int kMostWords = 60;
inline constexpr int kMostWordLength = 24;  // characters
inline constexpr int kMostTitleLength = 40;
inline constexpr int kFormatMajor = 1;  // the format's version this reader reads: 1.x
inline constexpr int kFormatMinor = 0;

}  // namespace sets
