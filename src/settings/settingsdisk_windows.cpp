// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file on Windows: looked at before it is opened, only a file on a disk read, and
// replaced by a file of its own moved over it.
#include "settings/settingsdisk.h"
#include "settings/settingsfile.h"
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <windows.h>

namespace settings::settingsfile {

namespace {
std::wstring native(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

QString lastErrorText() { return qt_error_string(int(::GetLastError())); }

bool missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }
}  // namespace

Loaded load(const QString &path)
{
    Loaded loaded;
    // Looked at before it is opened: opening a device does something of itself.
    const DWORD attributes = ::GetFileAttributesW(native(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!missing(::GetLastError())) loaded.status = Loaded::Unreadable, loaded.error = lastErrorText();
        return loaded;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return loaded.status = Loaded::Folder, loaded;
    const HANDLE file =
        ::CreateFileW(native(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        loaded.status = missing(::GetLastError()) ? Loaded::Missing : Loaded::Unreadable;
        loaded.error = lastErrorText();
        return loaded;
    }
    // What was opened may have been put in the file's place since it was looked at.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(file);
        return loaded.status = Loaded::NotAFile, loaded;
    }
    QByteArray bytes(kMostBytes + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        DWORD n = 0;
        if (!::ReadFile(file, bytes.data() + got, DWORD(bytes.size() - got), &n, nullptr)) {
            loaded.status = Loaded::Unreadable;
            loaded.error = lastErrorText();
            ::CloseHandle(file);
            return loaded;
        }
        if (n == 0) break;
        got += n;
    }
    ::CloseHandle(file);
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

// The folder's permissions, which Windows gives the new file, keep it the user's: %APPDATA% is
// the user's alone.
bool replace(const QString &target, const QByteArray &bytes, unsigned)
{
    static std::atomic<unsigned> made{0};
    const QFileInfo info(target);
    HANDLE file = INVALID_HANDLE_VALUE;
    std::wstring temporary;
    for (int tries = 0; file == INVALID_HANDLE_VALUE && tries < 100; ++tries) {
        temporary = native(QStringLiteral("%1/.%2.%3-%4")
                               .arg(info.path(), info.fileName())
                               .arg(::GetCurrentProcessId())
                               .arg(made.fetch_add(1)));
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        DWORD n = 0;
        ok = ::WriteFile(file, bytes.constData() + done, DWORD(bytes.size() - done), &n, nullptr) && n > 0;
        done += n;
    }
    ok = ::FlushFileBuffers(file) && ok;
    ok = ::CloseHandle(file) && ok;
    ok = ok &&
         ::MoveFileExW(temporary.c_str(), native(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) ::DeleteFileW(temporary.c_str());
    return ok;
}

}  // namespace settings::settingsfile
