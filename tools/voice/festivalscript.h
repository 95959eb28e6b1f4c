// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Festival's script that says words in the names' voice into WAV files, for the build and the word maker.
#pragma once
#include <QString>

// The voice the quiz's names are said in; cmake/Sounds.cmake asks for the same folder.
inline constexpr char kFestivalVoiceFolder[] = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts";

// The script's first line, which chooses that voice.
QString festivalVoiceLine();
// The line that says `word` into the RIFF file at `wavPath`. Both go in as Scheme strings, so that
// no word or path (quotes, backslashes, parentheses) can be read by festival as a command of its own.
QString festivalSayLine(const QString &word, const QString &wavPath);
