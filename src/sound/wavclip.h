// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound clip read from a WAV file: mono 16-bit samples and their rate.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sound {

struct Clip {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Reads a RIFF WAVE file of mono 16-bit PCM; nothing for any other file.
std::optional<Clip> readWav(const QByteArray &file);

}  // namespace sound
