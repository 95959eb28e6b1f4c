// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// --forget deletes a child's files; --report reads the record and writes the page.
#include "app/recordtasks.h"
#include "app/pagefile.h"
#include "record/childfiles.h"
#include "record/recordlock.h"
#include "record/recordreader.h"
#include "report/reportpage.h"
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>

namespace app {

void say(std::FILE *to, const QString &line) { std::fprintf(to, "ondileta: %s\n", line.toLocal8Bit().constData()); }

namespace {

QString described(const QString &child)
{
    return child.isEmpty() ? QStringLiteral("this account") : QLatin1Char('"') + child + QLatin1Char('"');
}

int forget(const QString &child, const QString &directory, const QString &cache)
{
    const record::RecordLock lock(QDir(directory).filePath(record::lockFileName()), std::chrono::milliseconds(2000));
    QStringList files = record::childFiles(directory, child);
    const QString page =
        QDir(cache).filePath(record::recordFileName(child).replace(QLatin1String(".jsonl"), QLatin1String(".html")));
    if (QFileInfo::exists(page)) files.append(page);
    if (files.isEmpty()) {
        std::printf("%s\n",
                    qPrintable(QStringLiteral("ondileta: there is no record of %1 to forget").arg(described(child))));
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

}  // namespace

RecordTask runRecordTask(const CommandLine &options, const QString &given, const QString &directory,
                         const QString &cache)
{
    const QString child = record::childName(given);
    if (options.forget) return {forget(child, directory, cache), {}};

    const QString path = QDir(directory).filePath(record::recordFileName(child));
    // The copies moved aside count too: they are this child's games all the same.
    const record::Reading reading = record::readChildRecord(directory, child);
    if (!reading.unreadable.isEmpty())
        say(stderr, QStringLiteral("the record %1 cannot be read (%2)").arg(path, reading.unreadable));
    else if (reading.damagedLine)
        say(stderr, QStringLiteral("the record %1 has %2 damaged line(s), the first is line %3; the report shows the "
                                   "lines that can be read")
                        .arg(path)
                        .arg(reading.damagedLines)
                        .arg(reading.damagedLine));
    const QByteArray page = report::reportPage(reading, child, QDateTime::currentDateTime());

    QString target = options.reportFile;
    if (target.isEmpty()) {
        // The cache is the user's own; the page names a child, so it is kept from other users.
        if (!QDir().mkpath(cache)) {
            say(stderr, QStringLiteral("cannot make the folder %1 for the report").arg(cache));
            return {1, {}};
        }
        keepFolderPrivate(cache);
        target = QDir(cache).filePath(
            record::recordFileName(child).replace(QLatin1String(".jsonl"), QLatin1String(".html")));
    }
    target = QFileInfo(target).absoluteFilePath();
    if (!writePage(target, page)) return {1, {}};
    std::printf("%s\n", QFile::encodeName(target).constData());
    std::fflush(stdout);
    return {0, options.reportFile.isEmpty() ? target : QString()};
}

QString reportNotOpened(const QString &page)
{
    return QStringLiteral(
               "the report is written to %1 but not opened in a browser; --report=FILE writes the page "
               "with no display needed")
        .arg(page);
}

}  // namespace app
