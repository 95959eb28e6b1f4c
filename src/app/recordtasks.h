// What the command line asks of the record instead of a game: the report, or forgetting.
#pragma once
#include "app/commandline.h"
#include <QString>

namespace app {

struct RecordTask {
    int status = 0;
    QString open;  // a page to open in the desktop's browser, when one is to be opened
};

// --forget and --report for `player` (the settings' and the command line's); neither needs a
// display. `directory` holds the records, `cache` the page that --report without a file opens.
RecordTask runRecordTask(const CommandLine &options, const QString &player, const QString &directory,
                         const QString &cache);

// The folder of the page that --report opens: $XDG_CACHE_HOME/ondileta (~/.cache by default).
QString reportCacheDirectory();

// Opens the page in the desktop's browser; needs the application made (QGuiApplication).
int openReport(const QString &page);

}  // namespace app
