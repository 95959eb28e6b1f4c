// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Festival's strings: a backslash and a double quote are the only characters a string gives meaning
// to; lines are kept whole so that a script reads one word a line.
#include "festivalscript.h"

namespace {

QString schemeString(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c == u'\x7f') c = u' ';
    text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + text + u'"';
}

}  // namespace

QString festivalVoiceLine() { return QStringLiteral("(voice_cmu_us_slt_arctic_hts)\n"); }

QString festivalSayLine(const QString &word, const QString &wavPath)
{
    // Lower case, so that a short name such as "Ox" is read as a word and not spelt out.
    return QStringLiteral("(utt.save.wave (utt.synth (Utterance Text %1)) %2 'riff)\n")
        .arg(schemeString(word.toLower()), schemeString(wavPath));
}
