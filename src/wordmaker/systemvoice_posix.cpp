// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's voice is espeak-ng, the synthesiser speech-dispatcher itself speaks with on Debian,
// asked directly because Qt's own speech only plays to the speakers. The word goes in on its
// standard input, as text, never as an argument; the WAV comes out on its standard output.
#include "language/text.h"
#include "sets/limits.h"
#include "wordmaker/spokenword.h"
#include "wordmaker/systemvoice.h"
#include <QProcess>
#include <QStandardPaths>

namespace wordmaker {

namespace {

// espeak-ng says a word in a few hundredths of a second; a run past this is stuck.
constexpr int kVoiceMilliseconds = 30'000;

QString espeak() { return QStandardPaths::findExecutable(QStringLiteral("espeak-ng")); }

}  // namespace

bool systemVoiceAvailable() { return !espeak().isEmpty(); }

DecodedSound systemSpeak(const QString &word, SoundLevel level)
{
    const QString program = espeak();
    if (program.isEmpty()) return {std::nullopt, language::tr("message", "No hay voz del sistema en este equipo")};
    if (word.trimmed().isEmpty()) return {std::nullopt, unsaidWord(word)};
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    // -b 1: the text is UTF-8; with no text among the arguments, espeak-ng reads it from standard input.
    process.start(program, {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-b"), QStringLiteral("1"),
                            QStringLiteral("--stdout")});
    if (!process.waitForStarted(kVoiceMilliseconds)) return {std::nullopt, unsaidWord(word)};
    process.write(word.toUtf8() + '\n');
    process.closeWriteChannel();
    if (!process.waitForFinished(kVoiceMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return {std::nullopt, unsaidWord(word)};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {std::nullopt, unsaidWord(word)};
    const DecodedSound said = decodeSound(process.readAllStandardOutput(), word);
    if (!said.clip) return {std::nullopt, unsaidWord(word)};
    return spokenWord(*said.clip, level, unsaidWord(word));
}

}  // namespace wordmaker
