// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's page on Windows: a file of its own moved over the page, in a folder of the user's
// (which Windows keeps the user's alone), and opened in the default browser by the shell.
#include "app/pagefile.h"
#include "app/recordtasks.h"
#include "language/text.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <windows.h>

namespace app {

namespace {
std::wstring native(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

bool cannotWrite(const QString &path, const QString &why)
{
    say(stderr, language::tr("message", "no se puede escribir el informe en %1: %2").arg(path, why));
    return false;
}

bool lastErrorWriting(const QString &path) { return cannotWrite(path, qt_error_string(int(::GetLastError()))); }

bool writeAll(HANDLE file, const QByteArray &data)
{
    for (qsizetype sent = 0; sent < data.size();) {
        DWORD n = 0;
        if (!::WriteFile(file, data.constData() + sent, DWORD(data.size() - sent), &n, nullptr)) return false;
        if (n == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        sent += n;
    }
    return true;
}
}  // namespace

// A new file moved over the old; a device (CON, NUL) or a pipe written into as it is.
bool writePage(const QString &path, const QByteArray &page)
{
    const DWORD attributes = ::GetFileAttributesW(native(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return cannotWrite(path, qt_error_string(ERROR_DIRECTORY));
    const HANDLE existing = ::CreateFileW(native(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        const bool device = ::GetFileType(existing) != FILE_TYPE_DISK;
        if (device) {
            const bool written = writeAll(existing, page);
            const DWORD error = ::GetLastError();
            ::CloseHandle(existing);
            return written || cannotWrite(path, qt_error_string(int(error)));
        }
        ::CloseHandle(existing);
    }
    const QFileInfo info(path);
    const std::wstring temporary = native(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                          QStringLiteral(".%1").arg(::GetCurrentProcessId()));
    const HANDLE file =
        ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lastErrorWriting(path);
    bool written = writeAll(file, page) && ::FlushFileBuffers(file);
    DWORD error = ::GetLastError();
    if (!::CloseHandle(file) && written) written = false, error = ::GetLastError();
    if (written && !::MoveFileExW(temporary.c_str(), native(path).c_str(), MOVEFILE_REPLACE_EXISTING))
        written = false, error = ::GetLastError();
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        return cannotWrite(path, qt_error_string(int(error)));
    }
    return true;
}

// %LOCALAPPDATA% is the user's alone already, and what is made in it inherits that.
void keepFolderPrivate(const QString &) {}

// The shell opens the page with the browser the user chose for web pages.
int openReport(const QString &page)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page))) return 0;
    say(stderr, language::tr("message", "no se ha podido abrir ning\u00fan navegador; el informe es %1").arg(page));
    return kReportNotOpened;
}

}  // namespace app
