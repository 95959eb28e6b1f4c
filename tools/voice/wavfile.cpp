// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV container: a RIFF header, a "fmt " chunk and a "data" chunk of little-endian samples.
#include "wavfile.h"
#include "sound/wavclip.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

}  // namespace

// The player's own reader, so that the tool takes exactly the files the game can play.
Sound readWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::optional<sound::Clip> clip = sound::readWav(file.readAll());
    if (!clip) return {};
    Sound out{clip->rate, std::vector<float>(clip->samples.size())};
    std::transform(clip->samples.begin(), clip->samples.end(), out.samples.begin(),
                   [](std::int16_t s) { return s / 32768.0f; });
    return out;
}

bool writeWav(const QString &path, const Sound &sound)
{
    const quint32 dataBytes = quint32(sound.samples.size() * 2);
    QByteArray out("RIFF");
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // one channel
    put32(out, quint32(sound.rate));
    put32(out, quint32(sound.rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    for (float s : sound.samples) put16(out, quint16(qint16(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
