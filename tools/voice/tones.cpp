// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each sound is a few notes, each a fundamental with a few quiet overtones, rising softly and
// dying away like a struck bell or a plucked string; a buzzer's hard edges and dense overtones
// are what a child takes for "wrong!", so none of that here.
#include "tones.h"
#include "shaping.h"
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

struct Note {
    double start;      // seconds
    double frequency;  // Hz
    double level;      // relative
};

struct Voice {
    std::initializer_list<double> overtones;  // levels of harmonics 2, 3, ...
    double attack;                            // seconds to full level
    double decay;                             // seconds for the level to fall to 1/e
};

Sound render(int rate, double seconds, const Voice &voice, std::initializer_list<Note> notes)
{
    Sound out{rate, std::vector<float>(size_t(seconds * rate))};
    for (const Note &note : notes) {
        for (size_t i = size_t(note.start * rate); i < out.samples.size(); ++i) {
            const double t = double(i) / rate - note.start;
            const double rise = t < voice.attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / voice.attack) : 1.0;
            const double envelope = note.level * rise * std::exp(-t / voice.decay);
            double wave = std::sin(2 * std::numbers::pi * note.frequency * t);
            int harmonic = 2;
            for (double level : voice.overtones)
                wave += level * std::sin(2 * std::numbers::pi * note.frequency * harmonic++ * t);
            out.samples[i] += float(envelope * wave);
        }
    }
    fadeEnds(out, 0.0, 0.030);
    return out;
}

}  // namespace

// Two high notes a fifth apart, the second ringing on.
Sound chime(int rate)
{
    return render(rate, 0.55, {{0.25, 0.06}, 0.004, 0.14}, {{0.0, 1046.5, 0.8}, {0.07, 1568.0, 1.0}});
}

// One low round note that swells a little and fades.
Sound missTone(int rate) { return render(rate, 0.45, {{0.2, 0.05}, 0.025, 0.13}, {{0.0, 261.6, 1.0}}); }

// Up the major chord to the octave, the last note held.
Sound endTune(int rate)
{
    return render(rate, 1.2, {{0.3, 0.1}, 0.008, 0.22},
                  {{0.0, 523.3, 0.7}, {0.14, 659.3, 0.7}, {0.28, 784.0, 0.7}, {0.42, 1046.5, 1.0}});
}
