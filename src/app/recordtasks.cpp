// --forget deletes a player's files; --report reads the record and writes the page.
#include "app/recordtasks.h"
#include "record/playerfiles.h"
#include "record/recordlock.h"
#include "record/recordreader.h"
#include "report/reportpage.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <sys/stat.h>

namespace app {

namespace {
void say(std::FILE *to, const QString &line) { std::fprintf(to, "ondileta: %s\n", line.toLocal8Bit().constData()); }

QString described(const QString &player) { return player.isEmpty() ? QStringLiteral("this account") : QLatin1Char('"') + player + QLatin1Char('"'); }

int forget(const QString &player, const QString &directory, const QString &cache)
{
    const record::RecordLock lock(QDir(directory).filePath(record::lockFileName()), std::chrono::milliseconds(2000));
    QStringList files = record::playerFiles(directory, player);
    const QString page = QDir(cache).filePath(record::recordFileName(player).replace(QLatin1String(".jsonl"), QLatin1String(".html")));
    if (QFileInfo::exists(page)) files.append(page);
    if (files.isEmpty()) {
        std::printf("%s\n", qPrintable(QStringLiteral("ondileta: there is no record of %1 to forget").arg(described(player))));
        return 0;
    }
    int status = 0;
    for (const QString &f : files) {
        if (QFile::remove(f)) {
            std::printf("ondileta: deleted %s\n", QFile::encodeName(f).constData());
        } else {
            say(stderr, QStringLiteral("cannot delete %1").arg(f));
            status = 1;
        }
    }
    return status;
}

bool writePage(const QString &path, const QByteArray &page)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        say(stderr, QStringLiteral("cannot write the report to %1: %2").arg(path, f.errorString()));
        return false;
    }
    f.write(page);
    if (!f.commit()) {
        say(stderr, QStringLiteral("cannot write the report to %1: %2").arg(path, f.errorString()));
        return false;
    }
    return true;
}
}  // namespace

QString reportCacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/ondileta");
}

RecordTask runRecordTask(const CommandLine &options, const QString &given, const QString &directory,
                         const QString &cache)
{
    const QString player = record::playerName(given);
    if (options.forget) return {forget(player, directory, cache), {}};

    const QString path = QDir(directory).filePath(record::recordFileName(player));
    // The copies moved aside count too: they are this child's games all the same.
    const record::Reading reading = record::readPlayerRecord(directory, player);
    if (!reading.unreadable.isEmpty())
        say(stderr, QStringLiteral("the record %1 cannot be read (%2)").arg(path, reading.unreadable));
    else if (reading.damagedLine)
        say(stderr, QStringLiteral("the record %1 has %2 damaged line(s), the first is line %3; the report shows the lines that can be read")
                        .arg(path).arg(reading.damagedLines).arg(reading.damagedLine));
    const QByteArray page = report::reportPage(reading, player, QDateTime::currentDateTime());

    QString target = options.reportFile;
    if (target.isEmpty()) {
        // The cache is the user's own; the page names a child, so it is kept from other users.
        if (!QDir().mkpath(cache)) {
            say(stderr, QStringLiteral("cannot make the folder %1 for the report").arg(cache));
            return {1, {}};
        }
        ::chmod(QFile::encodeName(cache).constData(), 0700);
        target = QDir(cache).filePath(record::recordFileName(player).replace(QLatin1String(".jsonl"), QLatin1String(".html")));
    }
    target = QFileInfo(target).absoluteFilePath();
    if (!writePage(target, page)) return {1, {}};
    std::printf("%s\n", QFile::encodeName(target).constData());
    std::fflush(stdout);
    return {0, options.reportFile.isEmpty() ? target : QString()};
}

int openReport(const QString &page)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page))) return 0;
    say(stderr, QStringLiteral("no browser could be started; the report is %1").arg(page));
    return 1;
}

}  // namespace app
