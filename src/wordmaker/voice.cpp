// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The voice is festival, run as the build runs it for the names: the word goes in a script file in a
// folder of its own, as a Scheme string, and festival is started with an argument list, no shell.
// Where festival or the names' voice is missing, the system's voice says the word.
#include "wordmaker/voice.h"
#include "festivalscript.h"
#include "wavfile.h"
#include "wordmaker/spokenword.h"
#include "wordmaker/systemvoice.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

namespace wordmaker {

namespace {

// Festival loads the voice in a second or so and says a word in less; a run past this is stuck.
constexpr int kFestivalMilliseconds = 60'000;

QString festival() { return QStandardPaths::findExecutable(QStringLiteral("festival")); }

bool festivalAvailable()
{
    return !festival().isEmpty() && QFileInfo(QString::fromLatin1(kFestivalVoiceFolder)).isDir();
}

sound::Clip clipOf(const Sound &sound)
{
    sound::Clip clip{sound.rate, std::vector<std::int16_t>(sound.samples.size())};
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        clip.samples[i] = std::int16_t(qBound(-32768L, std::lround(sound.samples[i] * 32768.0f), 32767L));
    return clip;
}

}  // namespace

bool voiceAvailable() { return festivalAvailable() || systemVoiceAvailable(); }

DecodedSound speak(const QString &word, SoundLevel level)
{
    if (word.trimmed().isEmpty()) return {std::nullopt, unsaidWord(word)};
    if (!festivalAvailable()) return systemSpeak(word, level);
    // Made readable by its owner alone, so that no one else can swap the script or the word.
    QTemporaryDir folder;
    if (!folder.isValid()) return {std::nullopt, unsaidWord(word)};
    const QString script = folder.filePath(QStringLiteral("say.scm"));
    const QString wav = folder.filePath(QStringLiteral("word.wav"));
    QFile scriptFile(script);
    const QByteArray text = (festivalVoiceLine() + festivalSayLine(word, wav)).toUtf8();
    if (!scriptFile.open(QIODevice::WriteOnly) || scriptFile.write(text) != text.size())
        return {std::nullopt, unsaidWord(word)};
    scriptFile.close();

    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(festival(), {QStringLiteral("--batch"), script});
    if (!process.waitForFinished(kFestivalMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return {std::nullopt, unsaidWord(word)};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {std::nullopt, unsaidWord(word)};

    return spokenWord(clipOf(readWav(wav)), level, unsaidWord(word));
}

}  // namespace wordmaker
