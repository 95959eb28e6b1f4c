// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line asks of the record instead of a game: the report, or forgetting.
#pragma once
#include "app/commandline.h"
#include <QString>

namespace app {

// --report's status when the page was written but not opened in a browser (no display, or no
// browser that would start); 1 is for no page written at all.
inline constexpr int kReportNotOpened = 3;

struct RecordTask {
    int status = 0;
    QString open;  // a page to open in the desktop's browser, when one is to be opened
};

// --forget and --report for `child` (the settings' and the command line's); neither needs a
// display. `directory` holds the records, `cache` the page that --report without a file opens.
RecordTask runRecordTask(const CommandLine &options, const QString &child, const QString &directory,
                         const QString &cache);

// What is said, after the cause, when the page to be opened is written but the window system
// cannot be reached.
QString reportNotOpened(const QString &page);

// Opens the page in the desktop's browser, xdg-open's or the one Windows' shell chooses
// (pagefile_posix.cpp, pagefile_windows.cpp); needs the application made (QGuiApplication). 0
// once the desktop's opener has taken it, kReportNotOpened (with one line) when the opener could
// not start or ended in failure.
int openReport(const QString &page);

}  // namespace app
