// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's files on a POSIX system: opened with O_NOFOLLOW | O_NONBLOCK and checked with
// fstat, appended to with O_APPEND, each line in one write().
#include "language/text.h"
#include "record/recordfile.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif
#include <unistd.h>

namespace record {

namespace {
QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

Outcome failure(const QString &why) { return {Outcome::Failed, why}; }
Outcome refusal(const QString &why) { return {Outcome::Refused, why}; }

// A folder a school gave a default ACL (its teachers' read, say): what is made in it takes that
// grant, which the group bits of the mode it is made with bound. Without one, nothing made is
// anyone's but the user's.
bool grantsByDefault(const QString &folder)
{
#ifdef __linux__
    return ::getxattr(QFile::encodeName(folder).constData(), "system.posix_acl_default", nullptr, 0) > 0;
#else
    (void)folder;
    return false;
#endif
}

// The most a record's file may allow: the user's alone, or read where the folder's ACL grants it.
mode_t recordMode(const QString &folder) { return grantsByDefault(folder) ? 0640 : 0600; }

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
    if (::mkdir(name.constData(), grantsByDefault(parent) ? 0750 : 0700) == 0 || errno == EEXIST) return true;
    error = errno;
    return false;
}

// Why a folder or file of the record is not to be used, or nothing when it is the user's own and
// no one else may change it. (For root, its own is root's: a file of another user in root's
// folder is refused as well.)
QString notOurs(const struct stat &st)
{
    if (st.st_uid != ::geteuid()) return language::tr("message", "es de otro usuario (uid %1)").arg(st.st_uid);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        // Said of the folder ("la carpeta", "en ella") or of the record ("el registro", "en \u00e9l").
        return (S_ISDIR(st.st_mode) ? language::tr("message", "otros pueden escribir en ella (modo %1)")
                                    : language::tr("message", "otros pueden escribir en \u00e9l (modo %1)"))
            .arg(uint(st.st_mode & 07777), 4, 8, QLatin1Char('0'));
    return {};
}
}  // namespace

Outcome makeRecordFolder(const QString &directory)
{
    int error = 0;
    if (!makeFolder(directory, error)) return failure(errnoText(error));
    return {};
}

Outcome checkRecordFolder(const QString &directory)
{
    struct stat st {};
    if (::stat(QFile::encodeName(directory).constData(), &st) != 0) return failure(errnoText(errno));
    const QString why = notOurs(st);
    if (!why.isEmpty())
        return refusal(language::tr("message", "la carpeta %1 no es solo del usuario: %2").arg(directory, why));
    return {};
}

Outcome checkExistingRecord(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return refusal(language::tr("message", "%1 es un enlace simb\u00f3lico").arg(path));
        const QString why = notOurs(st);
        if (!why.isEmpty()) return refusal(language::tr("message", "%1 no es solo del usuario: %2").arg(path, why));
    }
    return {};
}

bool moveRecordAside(const QString &from, const QString &to, QString &why)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    why = errnoText(errno);
    return false;
}

// O_NONBLOCK: a FIFO put where a record should be is never waited on.
InputFile::InputFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) unreadable_ = language::tr("message", "no es un registro: es un enlace simb\u00f3lico");
        else if (errno != ENOENT) unreadable_ = errnoText(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        unreadable_ = language::tr("message", "no es un registro: no es un archivo normal");
        return;
    }
    fd_ = fd;
    size_ = qint64(st.st_size);
}

InputFile::~InputFile()
{
    if (fd_ >= 0) ::close(fd_);
}

qint64 InputFile::read(char *into, qint64 length)
{
    for (;;) {
        const ssize_t n = ::read(fd_, into, size_t(length));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) unreadable_ = errnoText(errno);
        return qint64(n);
    }
}

AppendFile::AppendFile(const QString &path)
{
    // O_NONBLOCK: whatever has taken the record's place since, the open never waits on it.
    const mode_t most = recordMode(QFileInfo(path).path());
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, most);
    if (fd < 0) {
        if (errno == ELOOP) opened_ = refusal(language::tr("message", "%1 es un enlace simb\u00f3lico").arg(path));
        else opened_ = failure(errnoText(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !notOurs(st).isEmpty()) {
        const QString why = !S_ISREG(st.st_mode) ? language::tr("message", "no es un archivo normal") : notOurs(st);
        ::close(fd);
        opened_ = refusal(language::tr("message", "%1 no es un registro: %2").arg(path, why));
        return;
    }
    // A child's record is read by no other user, but a teacher the school's ACL names.
    if (st.st_mode & 077 & ~most) (void)!::fchmod(fd, st.st_mode & most);
    fd_ = fd;
}

AppendFile::~AppendFile()
{
    if (fd_ >= 0) ::close(fd_);
}

void AppendFile::trimCutOff()
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size == 0) return;
    char last = '\n';
    if (::pread(fd_, &last, 1, st.st_size - 1) != 1 || last == '\n') return;
    off_t end = st.st_size;
    char buffer[4096];
    while (end > 0) {
        const off_t from = std::max<off_t>(0, end - off_t(sizeof buffer));
        const ssize_t n = ::pread(fd_, buffer, size_t(end - from), from);
        if (n <= 0) return;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') {
                if (::ftruncate(fd_, from + i + 1) != 0) {}
                return;
            }
        end = from;
    }
    if (::ftruncate(fd_, 0) != 0) {}
}

bool AppendFile::endsWithNewline() const
{
    struct stat now {};
    char last = '\n';
    return !(::fstat(fd_, &now) == 0 && now.st_size > 0 && ::pread(fd_, &last, 1, now.st_size - 1) == 1 &&
             last != '\n');
}

// One write() of the whole line, continued after a short write: a local file takes the line
// whole, and appends of other games land before it or after it, never inside it; only after a
// short write (a full disk, say) can one land between its parts. A kill -9 keeps what write()
// has reached; only a power cut can cut it short.
QString AppendFile::append(const QByteArray &line)
{
    qsizetype at = 0;
    while (at < line.size()) {
        const ssize_t n = ::write(fd_, line.constData() + at, size_t(line.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return errnoText(n < 0 ? errno : ENOSPC);
        at += n;
    }
    return {};
}

void AppendFile::sync() { ::fdatasync(fd_); }

}  // namespace record
