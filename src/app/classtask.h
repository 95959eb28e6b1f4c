// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// --class in place of a game: the teacher's page of the class, and its table for a spreadsheet.
#pragma once
#include "app/commandline.h"
#include "app/recordtasks.h"
#include "sets/setsources.h"
#include <QString>
#include <vector>

namespace app {

// A tree of this many records or more is read with its progress said on standard error.
inline constexpr int kBigTree = 100;

// Reads the records beneath the options' folders and writes the page (to --report's file, or to
// `cache`, to be opened) and the table (--csv); neither needs a display. The page is opened only
// when neither --report nor --csv names a file. The teacher's sets played are looked for in
// `setSources`, the places the game finds sets in, for the words no pupil has met.
RecordTask runClassTask(const CommandLine &options, const QString &cache,
                        const std::vector<sets::SetSource> &setSources);

}  // namespace app
