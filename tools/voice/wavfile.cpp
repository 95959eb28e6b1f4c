// The WAV container: a RIFF header, a "fmt " chunk and a "data" chunk of little-endian samples.
#include "wavfile.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

quint32 u32(const char *p) { return qFromLittleEndian<quint32>(p); }
quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }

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

Sound readWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return {};
    int rate = 0;
    bool pcm16mono = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(bytes.constData() + at + 4);
        const char *body = bytes.constData() + at + 8;
        if (at + 8 + size > bytes.size()) return {};
        if (id == "fmt " && size >= 16) {
            pcm16mono = u16(body) == 1 && u16(body + 2) == 1 && u16(body + 14) == 16;
            rate = int(u32(body + 4));
        } else if (id == "data") {
            if (!pcm16mono || rate <= 0) return {};
            Sound sound{rate, {}};
            sound.samples.resize(size / 2);
            for (qsizetype i = 0; i < size / 2; ++i)
                sound.samples[i] = qFromLittleEndian<qint16>(body + 2 * i) / 32768.0f;
            return sound;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    return {};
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
    for (float s : sound.samples)
        put16(out, quint16(qint16(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
