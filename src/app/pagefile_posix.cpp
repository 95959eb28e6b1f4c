// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's page on a POSIX system: a file of its own renamed over the page, made 0600, and
// opened with the desktop's opener (xdg-open), which is waited on a while.
#include "app/pagefile.h"
#include "app/recordtasks.h"
#include "language/text.h"
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <chrono>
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

bool cannotWrite(const QString &path, int error)
{
    say(stderr, language::tr("message", "no se puede escribir el informe en %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(error))));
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

}  // namespace

// Made 0600, a new file renamed over the old; /dev/stdout, say, written into as it is.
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

void keepFolderPrivate(const QString &folder) { ::chmod(QFile::encodeName(folder).constData(), 0700); }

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
    const QString how = WIFEXITED(status)
                            ? language::tr("message", "termin\u00f3 con el estado %1").arg(WEXITSTATUS(status))
                            : language::tr("message", "lo termin\u00f3 la se\u00f1al %1").arg(WTERMSIG(status));
    say(stderr, language::tr("message", "no se ha podido abrir ning\u00fan navegador (%1 %2); el informe es %3")
                    .arg(opener, how, page));
    return kReportNotOpened;
}

}  // namespace app
