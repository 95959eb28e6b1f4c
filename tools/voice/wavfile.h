// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Mono sound held as samples in [-1, 1], read from and written to 16-bit PCM WAV files.
#pragma once
#include <QString>
#include <vector>

struct Sound {
    int rate = 0;  // samples a second
    std::vector<float> samples;
    double seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
};

// Reads a RIFF WAVE file of 16-bit PCM, one channel; an empty sound (rate 0) if it is not one.
Sound readWav(const QString &path);
// Writes the sound as 16-bit PCM, rounding to the nearest step; false if the file cannot be written.
bool writeWav(const QString &path, const Sound &sound);
