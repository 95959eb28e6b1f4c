// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Appending to the record: one write() of a whole line (continued after a short one) to a file
// opened with O_APPEND, under the folder's lock; a damaged record moved aside first, a cut-off
// last line trimmed away.
#include "record/recordwriter.h"
#include "language/text.h"
#include "record/childfiles.h"
#include "record/recordlock.h"
#include "record/recordreader.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace record {

namespace {
QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Makes the folder and any missing parents; the record's own folder is the user's alone.
bool makeFolder(const QString &path, int &error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = ENOTDIR;
        return false;
    }
    if (errno != ENOENT) {
        error = errno;
        return false;
    }
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makeFolder(parent, error)) return false;
    if (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST) return true;
    error = errno;
    return false;
}

void toStderr(const QString &line) { std::fprintf(stderr, "ondileta: %s\n", line.toLocal8Bit().constData()); }
}  // namespace

Writer::Writer(QString directory, QString child, std::function<void(const QString &)> say)
    : directory_(std::move(directory)), path_(QDir(directory_).filePath(recordFileName(child))),
      say_(say ? std::move(say) : toStderr)
{
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error &e) {
        say_(language::tr("message", "el registro de esta partida no se guarda: no hay un hilo para \u00e9l (%1)")
                 .arg(QString::fromLocal8Bit(e.what())));
    }
}

Writer::~Writer()
{
    if (!thread_.joinable()) return;
    hurry_ = true;  // the program is ending
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Writer::post(Event event)
{
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);  // held only to queue: the writer never holds it over the disk
        queue_.push_back(std::move(event));
        ++posted_;
    }
    wake_.notify_one();
}

bool Writer::drain(std::chrono::milliseconds most)
{
    std::unique_lock lock(mutex_);
    const quint64 wanted = posted_;
    return done_.wait_for(lock, most, [&] { return written_ >= wanted; });
}

void Writer::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and all written
        std::deque<Event> batch;
        batch.swap(queue_);
        lock.unlock();
        for (const Event &e : batch) write(e);
        lock.lock();
        written_ += batch.size();
        done_.notify_all();
    }
}

void Writer::failed(const QString &why)
{
    if (toldFailure_) return;
    toldFailure_ = true;
    say_(language::tr("message", "no se puede escribir el registro en %1 (%2); el juego sigue sin \u00e9l").arg(path_, why));
}

// Why a folder or file of the record is not to be used, or nothing when it is the user's own and
// no one else may change it. (For root, its own is root's: a file of another user in root's
// folder is refused as well.)
QString notOurs(const struct stat &st)
{
    if (st.st_uid != ::geteuid()) return language::tr("message", "es de otro usuario (uid %1)").arg(st.st_uid);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return language::tr("message", "otros pueden escribir en \u00e9l (modo %1)").arg(uint(st.st_mode & 07777), 4, 8, QLatin1Char('0'));
    return {};
}

bool Writer::refuse(const QString &what)
{
    refused_ = true;
    say_(language::tr("message", "el registro no se guarda: %1; el juego sigue sin \u00e9l").arg(what));
    return false;
}

bool Writer::prepare()
{
    if (refused_) return false;
    int error = 0;
    if (!makeFolder(directory_, error)) {
        failed(errnoText(error));
        return false;
    }
    if (!folderChecked_) {
        // A folder others can write to lets them put a file or a link of theirs in the record's place.
        struct stat st {};
        if (::stat(QFile::encodeName(directory_).constData(), &st) != 0) {
            failed(errnoText(errno));
            return false;
        }
        const QString why = notOurs(st);
        if (!why.isEmpty())
            return refuse(language::tr("message", "la carpeta %1 no es solo del usuario: %2").arg(directory_, why));
        folderChecked_ = true;
    }
    return true;
}

// Read through once per run, before the first line: a damaged line is passed over, said once; a
// record of which nothing can be read is never written over: it is moved aside, and a new one
// begun. A link, or a file another user could have put there or may change, is not used at all.
bool Writer::checkOnce()
{
    if (checked_) return true;
    struct stat st {};
    if (::lstat(QFile::encodeName(path_).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return refuse(language::tr("message", "%1 es un enlace simb\u00f3lico").arg(path_));
        const QString why = notOurs(st);
        if (!why.isEmpty()) return refuse(language::tr("message", "%1 no es solo del usuario: %2").arg(path_, why));
    }
    const Reading reading = readRecord(path_);
    if (reading.nothingRead()) {
        const QString base = path_ + QStringLiteral(".damaged-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = base;
        for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = base + QStringLiteral("~%1").arg(n);
        const QString what =
            reading.unreadable.isEmpty() ? language::tr("message", "no se puede leer ninguna de sus l\u00edneas") : reading.unreadable;
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(aside).constData()) != 0) {
            refused_ = true;
            failed(language::tr("message", "%1, y no se puede apartar: %2").arg(what, errnoText(errno)));
            return false;
        }
        say_(language::tr("message", "no se ha podido leer el registro %1 (%2); se guarda como %3, y se empieza un registro nuevo")
                 .arg(path_, what, aside));
    } else if (reading.damagedLines > 0) {
        say_(language::tr("message", "el registro %1 tiene %2 l\u00ednea(s) da\u00f1ada(s), la primera es la l\u00ednea %3: se pasan por "
                            "alto, y se guarda el resto")
                 .arg(path_)
                 .arg(reading.damagedLines)
                 .arg(reading.damagedLine));
    }
    checked_ = true;
    return true;
}

// A line cut short by a crash or a power cut would run into the next: the record is trimmed back
// to its last whole line (the reader leaves such a line out all the same).
void Writer::trimCutOff(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return;
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) != 1 || last == '\n') return;
    off_t end = st.st_size;
    char buffer[4096];
    while (end > 0) {
        const off_t from = std::max<off_t>(0, end - off_t(sizeof buffer));
        const ssize_t n = ::pread(fd, buffer, size_t(end - from), from);
        if (n <= 0) return;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') {
                if (::ftruncate(fd, from + i + 1) != 0) {}
                return;
            }
        end = from;
    }
    if (::ftruncate(fd, 0) != 0) {}
}

void Writer::write(const Event &event)
{
    if (!prepare()) return;
    // A lock found held all the patience long is not waited for again in this run: each line
    // would wait as long, and the exit would come before them.
    const RecordLock lock(QDir(directory_).filePath(lockFileName()),
                          lockPassedBy_ ? std::chrono::milliseconds(0) : patience_, &hurry_);
    if (lock.stale() && !lockPassedBy_) {
        lockPassedBy_ = true;
        say_(language::tr("message", "no se puede tener el cerrojo del registro (%1); esta partida escribe su registro sin \u00e9l")
                 .arg(lock.why()));
    }
    if (!checkOnce()) return;
    // O_NONBLOCK: whatever has taken the record's place since, the open never waits on it.
    const int fd = ::open(QFile::encodeName(path_).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == ELOOP) refuse(language::tr("message", "%1 es un enlace simb\u00f3lico").arg(path_));
        else failed(errnoText(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !notOurs(st).isEmpty()) {
        const QString why = !S_ISREG(st.st_mode) ? language::tr("message", "no es un archivo normal") : notOurs(st);
        ::close(fd);
        refuse(language::tr("message", "%1 no es un registro: %2").arg(path_, why));
        return;
    }
    if (st.st_mode & 077) (void)!::fchmod(fd, 0600);  // a child's record is read by no other user
    QByteArray line = lineOf(event);
    if (lock.held()) trimCutOff(fd);
    else {
        // Another game may be writing: only make sure this line starts on a line of its own.
        struct stat now {};
        char last = '\n';
        if (::fstat(fd, &now) == 0 && now.st_size > 0 && ::pread(fd, &last, 1, now.st_size - 1) == 1 && last != '\n')
            line.prepend('\n');
    }
    // One write() of the whole line, continued after a short write: a local file takes the line
    // whole, and appends of other games land before it or after it, never inside it; only after a
    // short write (a full disk, say) can one land between its parts. A kill -9 keeps what write()
    // has reached; only a power cut can cut it short.
    qsizetype at = 0;
    while (at < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + at, size_t(line.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed(errnoText(n < 0 ? errno : ENOSPC));
            break;
        }
        at += n;
    }
    // The end of a game is worth the wait of a sync, on this thread; the answers before it are
    // safe from a crash as soon as they are written, and reach the disk with it or soon after.
    if (event.kind == Event::End) ::fdatasync(fd);
    ::close(fd);
}

}  // namespace record
