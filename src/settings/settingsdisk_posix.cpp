// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file on a POSIX system: looked at with stat before it is opened without blocking,
// and replaced by a file of its own renamed over it.
#include "settings/settingsdisk.h"
#include "settings/settingsfile.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace settings::settingsfile {

namespace {
QString errorText(int error) { return QString::fromStdString(std::generic_category().message(error)); }
}  // namespace

Loaded load(const QString &path)
{
    Loaded loaded;
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // Looked at before it is opened: opening some devices does something of itself.
    if (::stat(name.constData(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) loaded.status = Loaded::Unreadable, loaded.error = errorText(errno);
        return loaded;
    }
    if (S_ISDIR(st.st_mode)) return loaded.status = Loaded::Folder, loaded;
    if (!S_ISREG(st.st_mode)) return loaded.status = Loaded::NotAFile, loaded;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        loaded.status = errno == ENOENT ? Loaded::Missing : Loaded::Unreadable;
        loaded.error = errorText(errno);
        return loaded;
    }
    // What was opened may have been put in the file's place since it was looked at.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return loaded.status = Loaded::NotAFile, loaded;
    }
    loaded.mode = st.st_mode & 07777;
    QByteArray bytes(kMostBytes + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            loaded.status = Loaded::Unreadable;
            loaded.error = errorText(errno);
            ::close(fd);
            return loaded;
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    if (got > kMostBytes) {
        loaded.cut = true;
        bytes.truncate(kMostBytes);
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    }
    loaded.status = Loaded::Read;
    loaded.bytes = bytes;
    return loaded;
}

bool replace(const QString &target, const QByteArray &bytes, unsigned mode)
{
    const QFileInfo info(target);
    QByteArray temporary =
        QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        done += n;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) ::unlink(temporary.constData());
    return ok;
}

}  // namespace settings::settingsfile
