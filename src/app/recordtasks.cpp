// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// --forget deletes a child's files; --report reads the record and writes the page.
#include "app/recordtasks.h"
#include "language/text.h"
#include "record/childfiles.h"
#include "record/recordlock.h"
#include "record/recordreader.h"
#include "report/reportpage.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace app {

namespace {
// How long the desktop's opener is waited on before it is taken to be the browser itself.
constexpr std::chrono::seconds kOpenerWait{5};

void say(std::FILE *to, const QString &line) { std::fprintf(to, "ondileta: %s\n", line.toLocal8Bit().constData()); }

QString described(const QString &child)
{
    return child.isEmpty() ? language::tr("message", "esta cuenta") : QLatin1Char('"') + child + QLatin1Char('"');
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
                    qPrintable(language::tr("message", "ondileta: no hay ning\u00fan registro de %1 que borrar").arg(described(child))));
        return 0;
    }
    int status = 0;
    for (const QString &f : files) {
        if (QFile::remove(f)) {
            std::printf("ondileta: %s\n", qPrintable(language::tr("message", "borrado %1").arg(f)));
        } else {
            say(stderr, language::tr("message", "no se puede borrar %1").arg(f));
            status = 1;
        }
    }
    return status;
}

bool cannotWrite(const QString &path, int error)
{
    say(stderr,
        language::tr("message", "no se puede escribir el informe en %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    return false;
}

bool writeAll(int fd, const QByteArray &data)
{
    for (qsizetype sent = 0; sent < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + sent, size_t(data.size() - sent));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        sent += n;
    }
    return true;
}

// The page names a child: it is made 0600 like the record, and takes the place of any file of that
// name at once and whole (a new file renamed over it), never half-written. A device or a pipe
// named instead (/dev/stdout) is written into as it is.
bool writePage(const QString &path, const QByteArray &page)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return cannotWrite(path, EISDIR);
        // Not blocking in the open: a pipe with no reader is refused rather than waited on.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return cannotWrite(path, errno);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        const bool written = writeAll(fd, page);
        const int error = errno;
        if (::close(fd) != 0 && written) return cannotWrite(path, errno);
        return written || cannotWrite(path, error);
    }
    const QFileInfo info(path);
    QByteArray temporary =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // made 0600
    if (fd < 0) return cannotWrite(path, errno);
    bool written = writeAll(fd, page) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.constData(), name.constData()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        return cannotWrite(path, error);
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
    const QString child = record::childName(given);
    if (options.forget) return {forget(child, directory, cache), {}};

    const QString path = QDir(directory).filePath(record::recordFileName(child));
    // The copies moved aside count too: they are this child's games all the same.
    const record::Reading reading = record::readChildRecord(directory, child);
    if (!reading.unreadable.isEmpty())
        say(stderr, language::tr("message", "no se puede leer el registro %1 (%2)").arg(path, reading.unreadable));
    else if (reading.damagedLine)
        say(stderr, language::tr("message", "el registro %1 tiene %2 l\u00ednea(s) da\u00f1ada(s), la primera es la l\u00ednea %3; el "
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
        ::chmod(QFile::encodeName(cache).constData(), 0700);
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
    return language::tr("message", 
               "el informe est\u00e1 escrito en %1 pero no se ha abierto en un navegador; --report=ARCHIVO "
               "escribe la p\u00e1gina sin necesitar pantalla")
        .arg(page);
}

int openReport(const QString &page)
{
    const QUrl url = QUrl::fromLocalFile(page);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // No opener of the desktop's own: Qt's way (a portal, say).
        if (QDesktopServices::openUrl(url)) return 0;
        say(stderr, language::tr("message", "no se ha podido abrir ning\u00fan navegador; el informe es %1").arg(page));
        return kReportNotOpened;
    }
    // The opener is waited on, so that one that starts and then fails (no browser set up, say) is
    // told. An opener still running after a while is taken to be the browser itself, kept in the
    // foreground by the opener, with the page: it is left to run.
    const QByteArray program = QFile::encodeName(opener), argument = url.toEncoded();
    char *const argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(argument.constData()), nullptr};
    pid_t child = 0;
    if (const int error = ::posix_spawn(&child, program.constData(), nullptr, nullptr, argv, environ)) {
        say(stderr, language::tr("message", "no se ha podido abrir ning\u00fan navegador (%1: %2); el informe es %3")
                        .arg(opener, QString::fromLocal8Bit(std::strerror(error)), page));
        return kReportNotOpened;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + kOpenerWait;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return 0;
        if (Clock::now() >= until) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    const QString how = WIFEXITED(status) ? language::tr("message", "termin\u00f3 con el estado %1").arg(WEXITSTATUS(status))
                                          : language::tr("message", "lo termin\u00f3 la se\u00f1al %1").arg(WTERMSIG(status));
    say(stderr, language::tr("message", "no se ha podido abrir ning\u00fan navegador (%1 %2); el informe es %3").arg(opener, how, page));
    return kReportNotOpened;
}

}  // namespace app
