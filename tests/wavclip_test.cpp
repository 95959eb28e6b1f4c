// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading clips: the WAV files the player accepts, and the damaged or foreign ones it refuses.
#include "printers.h"
#include "sound/wavclip.h"
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Lays out a four-byte id, the body's length in little-endian order, then the body. wave() uses it
// for the outer RIFF chunk as well, so the lengths nest correctly.
QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray out(id, 4);
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), length);
    out.append(length, 4).append(body);
    // The padding byte is not counted in the length: the three bytes of "odd" are stored with
    // length 3 but take up four.
    if (body.size() % 2) out.append('\0');
    return out;
}

QByteArray format(quint16 kind, quint16 channels, quint32 rate, quint16 bits)
{
    QByteArray f(16, '\0');
    qToLittleEndian<quint16>(kind, f.data());
    qToLittleEndian<quint16>(channels, f.data() + 2);
    qToLittleEndian<quint32>(rate, f.data() + 4);
    // Bytes per second, then bytes per frame: 22050 Hz, mono, 16 bits gives 44100 and 2.
    qToLittleEndian<quint32>(rate * channels * bits / 8, f.data() + 8);
    qToLittleEndian<quint16>(channels * bits / 8, f.data() + 12);
    qToLittleEndian<quint16>(bits, f.data() + 14);
    return f;
}

QByteArray samples(std::initializer_list<qint16> values)
{
    QByteArray out;
    for (qint16 v : values) {
        char b[2];
        qToLittleEndian<qint16>(v, b);
        out.append(b, 2);
    }
    return out;
}

QByteArray wave(const QByteArray &chunks)
{
    // "WAVE" belongs to the RIFF body, so its four bytes count in the outer length.
    QByteArray body = QByteArray("WAVE") + chunks;
    return chunk("RIFF", body);
}

TEST(WavClip, ReadsMono16BitPcmPastOtherChunks)
{
    // The odd-length LIST chunk sits before the data, so a reader that forgets the padding byte
    // looks for the next id one byte early.
    const auto clip = sound::readWav(wave(chunk("fmt ", format(1, 1, 22050, 16)) + chunk("LIST", "odd") +
                                          chunk("data", samples({0, -32768, 32767, 5}))));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->rate, 22050);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{0, -32768, 32767, 5}));
}

TEST(WavClip, RefusesWhatItCannotPlay)
{
    const QByteArray good = chunk("fmt ", format(1, 1, 16000, 16));
    // Six bytes of samples: chopping two off the finished file leaves four, while the chunk still
    // declares six.
    const QByteArray data = chunk("data", samples({1, 2, 3}));
    struct Case {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", QByteArray("RIFX") + wave(good + data).mid(4)},
        {"not WAVE", chunk("RIFF", QByteArray("AVI ") + good + data)},
        {"stereo", wave(chunk("fmt ", format(1, 2, 16000, 16)) + data)},
        {"8-bit", wave(chunk("fmt ", format(1, 1, 16000, 8)) + data)},
        {"float", wave(chunk("fmt ", format(3, 1, 16000, 32)) + data)},
        {"rate 0", wave(chunk("fmt ", format(1, 1, 0, 16)) + data)},
        {"data before format", wave(data + good)},
        {"no data", wave(good)},
        {"short format", wave(chunk("fmt ", format(1, 1, 16000, 16).left(10)) + data)},
        {"data longer than the file", wave(good + data).chopped(2)},
    };
    // EXPECT rather than ASSERT, so one accepted file does not hide the cases after it.
    for (const Case &c : cases) EXPECT_FALSE(sound::readWav(c.file)) << c.what;
}

}  // namespace
