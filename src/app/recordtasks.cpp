// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// --forget deletes a child's files; --report reads the record and writes the page.
#include "app/recordtasks.h"
#include "app/pagefile.h"
#include "language/printable.h"
#include "language/text.h"
#include "record/childfiles.h"
#include "record/recordlock.h"
#include "record/recordreader.h"
#include "report/reportpage.h"
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>

namespace app {

void say(std::FILE *to, const QString &line)
{
    std::fprintf(to, "ondileta: %s\n", language::printable(line).toLocal8Bit().constData());
}

namespace {

QString described(const QString &child)
{
    return child.isEmpty() ? language::tr("message", "esta cuenta") : QLatin1Char('"') + child + QLatin1Char('"');
}

// The page of the report in the cache, named as the child's record is.
QString pageName(const QString &record)
{
    return QString(record).replace(QLatin1String(".jsonl"), QLatin1String(".html"));
}

// The names in `directory` as they are: a name another child holds in another case is not this
// child's, whatever the file system makes of it.
QStringList listed(const QString &directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

int forget(const QString &child, const QString &directory, const QString &cache)
{
    const record::RecordLock lock(QDir(directory).filePath(record::lockFileName()), std::chrono::milliseconds(2000));
    // Every file under this child's own names, and no file of a name another child holds in
    // another case.
    QStringList files = record::childFiles(directory, child);
    const QStringList pages = listed(cache);
    for (const QString &record : {record::recordFileName(child), record::caseKeptFileName(child)})
        if (pages.contains(pageName(record)) && !files.contains(QDir(cache).filePath(pageName(record))))
            files.append(QDir(cache).filePath(pageName(record)));
    if (files.isEmpty()) {
        std::printf("%s\n", qPrintable(language::printable(
                                language::tr("message", "ondileta: no hay ning\u00fan registro de %1 que borrar")
                                    .arg(described(child)))));
        return 0;
    }
    int status = 0;
    for (const QString &f : files) {
        if (QFile::remove(f)) {
            std::printf("ondileta: %s\n",
                        qPrintable(language::printable(language::tr("message", "borrado %1").arg(f))));
        } else {
            say(stderr, language::tr("message", "no se puede borrar %1").arg(f));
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

    const QString name = record::chosenFileName(listed(directory), child);
    const QString path = QDir(directory).filePath(name);
    // The copies moved aside count too: they are this child's games all the same.
    const record::Reading reading = record::readChildRecord(directory, child);
    if (!reading.refused.isEmpty()) {
        // A record the game will not write to is not shown either: it may be another's.
        say(stderr,
            language::tr("message", "el registro no se usa: %1; no se escribe el informe").arg(reading.refused));
        return {1, {}};
    }
    for (const QString &line : reading.unreadCopies) say(stderr, line);
    if (!reading.unreadable.isEmpty())
        say(stderr, language::tr("message", "no se puede leer el registro %1 (%2)").arg(path, reading.unreadable));
    else if (reading.damagedLine)
        say(stderr,
            language::tr("message",
                         "el registro %1 tiene %2 l\u00ednea(s) da\u00f1ada(s), la primera es la l\u00ednea %3; el "
                         "informe muestra las l\u00edneas que se pueden leer")
                .arg(path)
                .arg(reading.damagedLines)
                .arg(reading.damagedLine));
    const QByteArray page = report::reportPage(reading, child, QDateTime::currentDateTime());

    QString target = options.reportFile;
    if (target.isEmpty()) {
        // The cache is the user's own; the page names a child, so it is kept from other users.
        if (!QDir().mkpath(cache)) {
            say(stderr, language::tr("message", "no se puede crear la carpeta %1 para el informe").arg(cache));
            return {1, {}};
        }
        keepFolderPrivate(cache);
        target = QDir(cache).filePath(pageName(name));
    }
    target = QFileInfo(target).absoluteFilePath();
    if (!writePage(target, page)) return {1, {}};
    std::printf("%s\n", qPrintable(language::printable(target)));
    std::fflush(stdout);
    return {0, options.reportFile.isEmpty() ? target : QString()};
}

QString reportNotOpened(const QString &page)
{
    return language::tr("message",
                        "el informe est\u00e1 escrito en %1 pero no se ha abierto en un navegador; --report=ARCHIVO "
                        "escribe la p\u00e1gina sin necesitar pantalla")
        .arg(page);
}

}  // namespace app
