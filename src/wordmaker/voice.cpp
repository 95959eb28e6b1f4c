// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The voice is festival, run as the build runs it for the names: the word goes in a script file in a
// folder of its own, as a Scheme string, and festival is started with an argument list, no shell.
#include "wordmaker/voice.h"
#include "festivalscript.h"
#include "language/text.h"
#include "loudness.h"
#include "shaping.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include "wavfile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace wordmaker {

namespace {

// Festival loads the voice in a second or so and says a word in less; a run past this is stuck.
constexpr int kFestivalMilliseconds = 60'000;

QString festival() { return QStandardPaths::findExecutable(QStringLiteral("festival")); }

QString unsaid(const QString &word)
{
    return language::tr("message", "%1: la voz del ordenador no ha podido decir la palabra").arg(word);
}

sound::Clip clipOf(const Sound &sound)
{
    sound::Clip clip{sound.rate, std::vector<std::int16_t>(sound.samples.size())};
    std::transform(sound.samples.begin(), sound.samples.end(), clip.samples.begin(),
                   [](float s) { return std::int16_t(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L)); });
    return clip;
}

}  // namespace

// Only festival for now. Qt TextToSpeech, for a computer without festival (Windows, say), is to
// be asked here and in speak(), its words shaped as festival's are.
bool voiceAvailable() { return !festival().isEmpty() && QFileInfo(QString::fromLatin1(kFestivalVoiceFolder)).isDir(); }

DecodedSound speak(const QString &word, SoundLevel level)
{
    if (!voiceAvailable() || word.trimmed().isEmpty()) return {std::nullopt, unsaid(word)};
    // Made readable by its owner alone, so that no one else can swap the script or the word.
    QTemporaryDir folder;
    if (!folder.isValid()) return {std::nullopt, unsaid(word)};
    const QString script = folder.filePath(QStringLiteral("say.scm"));
    const QString wav = folder.filePath(QStringLiteral("word.wav"));
    QFile scriptFile(script);
    const QByteArray text = (festivalVoiceLine() + festivalSayLine(word, wav)).toUtf8();
    if (!scriptFile.open(QIODevice::WriteOnly) || scriptFile.write(text) != text.size())
        return {std::nullopt, unsaid(word)};
    scriptFile.close();

    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(festival(), {QStringLiteral("--batch"), script});
    if (!process.waitForFinished(kFestivalMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return {std::nullopt, unsaid(word)};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {std::nullopt, unsaid(word)};

    const Sound spoken = readWav(wav);
    if (spoken.samples.empty()) return {std::nullopt, unsaid(word)};
    const Sound shaped = shapedSpeech(spoken);
    if (gatedLoudness(shaped) < kSilentSpeechBelowLufs) return {std::nullopt, unsaid(word)};
    return {sound::levelled(sound::resampled(clipOf(shaped), sound::kGameRate), level.loudness, level.ceiling), {}};
}

}  // namespace wordmaker
