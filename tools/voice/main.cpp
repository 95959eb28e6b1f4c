// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// soundgen: writes the speech synthesiser's script for the quiz's names, then shapes the spoken
// words, synthesises the other sounds and writes them all with the resource list that embeds them.
//   soundgen script WORDS RAWDIR SCRIPT   a festival script saving each word to RAWDIR
//   soundgen make WORDS RAWDIR OUTDIR     OUTDIR/words/<name>.wav, chime.wav, miss.wav, tune.wav,
//                                         sounds.qrc, and levels.tsv with each clip's figures
//   soundgen level WORDS RAWDIR OUTDIR LEVELS
//                                         OUTDIR/<name>.wav at the loudness of the words in LEVELS
//                                         (a levels.tsv of make), for a word set beside the quiz
#include "festivalscript.h"
#include "loudness.h"
#include "shaping.h"
#include "tones.h"
#include "wavfile.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

// Every clip may peak up to here, and a little under it for the rounding to 16 bits.
constexpr double kPeakCeilingDb = -1.0, kRoundingRoomDb = 0.1;
// The chime, the miss tone and the tune sit this far below the words.
constexpr double kTonesBelowVoiceDb = 5.0;

int fail(const QString &message)
{
    std::fprintf(stderr, "soundgen: %s\n", qPrintable(message));
    return 1;
}

QStringList readWords(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString fileName(const QString &word) { return word.toLower() + QStringLiteral(".wav"); }

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(bytes) == bytes.size();
}

int writeScript(const QStringList &words, const QString &rawDir, const QString &scriptPath)
{
    if (!QDir().mkpath(rawDir)) return fail(QStringLiteral("cannot make %1").arg(rawDir));
    QString script = festivalVoiceLine();
    for (const QString &word : words) script += festivalSayLine(word, QDir(rawDir).filePath(fileName(word)));
    return writeText(scriptPath, script) ? 0 : fail(QStringLiteral("cannot write %1").arg(scriptPath));
}

struct Clip {
    QString path;  // inside OUTDIR
    Sound sound;
    double loudness, peak;
};

// Each spoken word trimmed and measured, at the synthesiser's level, as clips named folder + file.
int shapeWords(const QStringList &words, const QString &rawDir, const QString &folder, std::vector<Clip> &clips)
{
    for (const QString &word : words) {
        const QString raw = QDir(rawDir).filePath(fileName(word));
        Sound sound = readWav(raw);
        if (sound.samples.empty()) return fail(QStringLiteral("no spoken word in %1").arg(raw));
        if (!clips.empty() && sound.rate != clips.front().sound.rate)
            return fail(QStringLiteral("%1 is not at %2 Hz").arg(raw).arg(clips.front().sound.rate));
        sound = shapedSpeech(sound);
        const double loudness = gatedLoudness(sound), peak = peakDb(sound);
        // Left in, it would set the level of everything else, and be shipped as a silent name.
        if (loudness < kSilentSpeechBelowLufs)
            return fail(QStringLiteral("the spoken word \"%1\" in %2 is silent").arg(word, raw));
        clips.push_back({folder + fileName(word), sound, loudness, peak});
    }
    return clips.empty() ? fail(QStringLiteral("no words")) : 0;
}

int make(const QStringList &words, const QString &rawDir, const QString &outDir)
{
    QDir out(outDir);
    if (!out.mkpath(QStringLiteral("words"))) return fail(QStringLiteral("cannot make %1/words").arg(outDir));
    for (const QString &stale : QDir(out.filePath(QStringLiteral("words"))).entryList({QStringLiteral("*.wav")}))
        QFile::remove(out.filePath(QStringLiteral("words/") + stale));

    std::vector<Clip> clips;
    double target = 0;  // the loudest level every word can reach without passing the ceiling
    if (int failed = shapeWords(words, rawDir, QStringLiteral("words/"), clips)) return failed;
    target = clips.front().loudness - clips.front().peak;
    for (const Clip &clip : clips) target = std::min(target, clip.loudness - clip.peak);
    target += kPeakCeilingDb - kRoundingRoomDb;
    for (Clip &clip : clips) clip.sound = amplified(clip.sound, target - clip.loudness);

    const int rate = clips.front().sound.rate;
    for (auto [name, sound] : {std::pair{"chime.wav", chime(rate)}, std::pair{"miss.wav", missTone(rate)},
                               std::pair{"tune.wav", endTune(rate)}}) {
        const double gain = target - kTonesBelowVoiceDb - gatedLoudness(sound);
        if (peakDb(sound) + gain > kPeakCeilingDb - kRoundingRoomDb)
            return fail(QStringLiteral("%1 would peak above the ceiling").arg(QString::fromLatin1(name)));
        clips.push_back({QString::fromLatin1(name), amplified(sound, gain), 0, 0});
    }

    QString qrc = QStringLiteral("<RCC>\n<qresource prefix=\"/sounds\">\n");
    QString levels = QStringLiteral("clip\tseconds\tloudness_lufs\tpeak_dbfs\n");
    for (const Clip &clip : clips) {
        if (!writeWav(out.filePath(clip.path), clip.sound))
            return fail(QStringLiteral("cannot write %1").arg(out.filePath(clip.path)));
        qrc += QStringLiteral("  <file>%1</file>\n").arg(clip.path);
        levels += QStringLiteral("%1\t%2\t%3\t%4\n")
                      .arg(clip.path)
                      .arg(clip.sound.seconds(), 0, 'f', 3)
                      .arg(gatedLoudness(clip.sound), 0, 'f', 2)
                      .arg(peakDb(clip.sound), 0, 'f', 2);
    }
    // The figures go with the clips: a teacher's words are levelled to them as a set is read.
    qrc += QStringLiteral("  <file>levels.tsv</file>\n</qresource>\n</RCC>\n");
    if (!writeText(out.filePath(QStringLiteral("levels.tsv")), levels) ||
        !writeText(out.filePath(QStringLiteral("sounds.qrc")), qrc))
        return fail(QStringLiteral("cannot write the lists in %1").arg(outDir));
    return 0;
}

// The words of a set the project ships, at the loudness its quiz's names were given, so that a
// child hears them as loud as the animals. A word that would peak above the ceiling there is a
// fault of the voice's, not one to hide with a quieter set.
int levelWords(const QStringList &words, const QString &rawDir, const QString &outDir, const QString &levelsPath)
{
    QFile levelsFile(levelsPath);
    if (!levelsFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1").arg(levelsPath));
    double target = 0;
    bool found = false;
    for (const QString &line : QString::fromUtf8(levelsFile.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 4 || !fields[0].startsWith(u"words/")) continue;
        target = fields[2].toDouble(&found);
        if (found) break;
    }
    if (!found) return fail(QStringLiteral("no spoken word's loudness in %1").arg(levelsPath));
    std::vector<Clip> clips;
    if (int failed = shapeWords(words, rawDir, QString(), clips)) return failed;
    if (!QDir().mkpath(outDir)) return fail(QStringLiteral("cannot make %1").arg(outDir));
    for (Clip &clip : clips) {
        if (clip.peak + target - clip.loudness > kPeakCeilingDb - kRoundingRoomDb)
            return fail(QStringLiteral("%1 would peak above the ceiling at %2 LUFS").arg(clip.path).arg(target));
        clip.sound = amplified(clip.sound, target - clip.loudness);
        if (!writeWav(QDir(outDir).filePath(clip.path), clip.sound))
            return fail(QStringLiteral("cannot write %1").arg(QDir(outDir).filePath(clip.path)));
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    const bool level = args.size() == 5 && args[0] == u"level";
    if (!level && (args.size() != 4 || (args[0] != u"script" && args[0] != u"make"))) {
        std::fprintf(stderr,
                     "usage: soundgen script WORDS RAWDIR SCRIPT | soundgen make WORDS RAWDIR OUTDIR\n"
                     "       soundgen level WORDS RAWDIR OUTDIR LEVELS\n");
        return 2;
    }
    const QStringList words = readWords(args[1]);
    if (words.isEmpty()) return fail(QStringLiteral("no words in %1").arg(args[1]));
    if (level) return levelWords(words, args[2], args[3], args[4]);
    return args[0] == u"script" ? writeScript(words, args[2], args[3]) : make(words, args[2], args[3]);
}
