// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What pocketsphinx hears in a word's sound: the tests' ear for the computer's voice and the microphone.
#pragma once
#include "sound/wavdecode.h"
#include "wordmaker/soundfile.h"
#include "wordmakerfixtures.h"
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace recogniser {

using wordfixtures::writeFile;

inline const QString kRecogniserModel = QStringLiteral("/usr/share/pocketsphinx/model/en-us");

inline bool recogniserInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pocketsphinx_continuous")).isEmpty() &&
           QFileInfo::exists(kRecogniserModel + QStringLiteral("/cmudict-en-us.dict"));
}

// What pocketsphinx hears in the clip, among `words` only, each by its own entry of the
// recogniser's dictionary. It takes 16 kHz, and finds an utterance only between silences.
inline QString heard(const sound::Clip &clip, const QStringList &words, const QTemporaryDir &dir)
{
    sound::Clip padded = sound::resampled(clip, 16000);
    padded.samples.insert(padded.samples.begin(), 6400, 0);
    padded.samples.insert(padded.samples.end(), 6400, 0);
    const QString wav = dir.filePath(QStringLiteral("heard.wav")), grammar = dir.filePath(QStringLiteral("words.gram"));
    writeFile(wav, wordmaker::wavFile(padded));
    writeFile(grammar, QStringLiteral("#JSGF V1.0;\ngrammar words;\npublic <word> = %1;\n")
                           .arg(words.join(QStringLiteral(" | ")))
                           .toUtf8());
    QProcess recogniser;
    recogniser.start(QStringLiteral("pocketsphinx_continuous"),
                     {"-infile", wav, "-hmm", kRecogniserModel + "/en-us", "-dict",
                      kRecogniserModel + "/cmudict-en-us.dict", "-jsgf", grammar, "-logfn", "/dev/null",
                      "-remove_noise", "no"});
    if (!recogniser.waitForFinished(60000)) return {};
    return QString::fromUtf8(recogniser.readAllStandardOutput()).trimmed();
}

}  // namespace recogniser
