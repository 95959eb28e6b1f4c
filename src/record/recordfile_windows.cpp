// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's files on Windows: a link (a reparse point) is opened itself and refused, never
// followed; only a file on a disk with one name, owned by the user, is a record; lines are
// appended through a handle that may only append (FILE_APPEND_DATA), each in one WriteFile.
#include "language/text.h"
#include "record/recordfile.h"
#include <QDir>
#include <QFileInfo>
#include <aclapi.h>
#include <algorithm>
#include <memory>
#include <vector>
#include <windows.h>

namespace record {

namespace {
Outcome failure(const QString &why) { return {Outcome::Failed, why}; }
Outcome refusal(const QString &why) { return {Outcome::Refused, why}; }

std::wstring native(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct HandleCloser {
    void operator()(void *h) const { ::CloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle held(HANDLE h) { return Handle(h == INVALID_HANDLE_VALUE ? nullptr : h); }

// Why what the handle names is not the user's own, or nothing when it is: its owner must be the
// user, or the machine's administrators or the system itself (who made a lab's folders). Where the
// file system keeps no owners (a memory stick, say), there is nothing to hold against it.
QString notOurs(HANDLE handle)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS)
        return {};
    const std::unique_ptr<void, decltype(&::LocalFree)> freed(descriptor, &::LocalFree);
    if (!owner) return {};
    if (::IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || ::IsWellKnownSid(owner, WinLocalSystemSid)) return {};
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    const Handle tokenHeld(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    if (size == 0 || !::GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
    if (::EqualSid(owner, reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid)) return {};
    return language::tr("message", "es de otro usuario");
}

// What the handle names: a file on a disk, with one name, not a link, the user's.
QString notARecord(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return language::tr("message", "no es un archivo normal");
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return language::tr("message", "es un enlace a otro sitio");
    // A second name (a hard link) may be another's file, or one in another's folder.
    if (info.nNumberOfLinks > 1) return language::tr("message", "tiene otros nombres (enlaces duros)");
    return notOurs(handle);
}

DWORD attributesOf(const QString &path) { return ::GetFileAttributesW(native(path).c_str()); }

bool missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

bool makeFolder(const QString &path, DWORD &error)
{
    const DWORD attributes = attributesOf(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        error = ERROR_DIRECTORY;
        return false;
    }
    if (!missing(::GetLastError())) {
        error = ::GetLastError();
        return false;
    }
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makeFolder(parent, error)) return false;
    if (::CreateDirectoryW(native(path).c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) return true;
    error = ::GetLastError();
    return false;
}
}  // namespace

Outcome makeRecordFolder(const QString &directory)
{
    DWORD error = 0;
    if (!makeFolder(directory, error)) return failure(qt_error_string(int(error)));
    return {};
}

Outcome checkRecordFolder(const QString &directory)
{
    // A junction or a link in the folder's place would send the record where another chose.
    const Handle folder =
        held(::CreateFileW(native(directory).c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!folder) return failure(qt_error_string(int(::GetLastError())));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(folder.get(), &info)) return failure(qt_error_string(int(::GetLastError())));
    QString why;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        why = language::tr("message", "es un enlace a otro sitio");
    else why = notOurs(folder.get());
    if (!why.isEmpty())
        return refusal(language::tr("message", "la carpeta %1 no es solo del usuario: %2").arg(directory, why));
    return {};
}

Outcome checkExistingRecord(const QString &path)
{
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return refusal(language::tr("message", "%1 es un enlace simb\u00f3lico").arg(path));
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {};  // the reading says what it is
    const Handle file = held(::CreateFileW(native(path).c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES, kShareAll,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) return {};
    if (const QString why = notOurs(file.get()); !why.isEmpty())
        return refusal(language::tr("message", "%1 no es solo del usuario: %2").arg(path, why));
    return {};
}

bool moveRecordAside(const QString &from, const QString &to, QString &why)
{
    if (::MoveFileExW(native(from).c_str(), native(to).c_str(), 0)) return true;
    why = qt_error_string(int(::GetLastError()));
    return false;
}

InputFile::InputFile(const QString &path)
{
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (!missing(::GetLastError())) unreadable_ = qt_error_string(int(::GetLastError()));
        return;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        unreadable_ = language::tr("message", "no es un registro: es un enlace simb\u00f3lico");
        return;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        unreadable_ = language::tr("message", "no es un registro: no es un archivo normal");
        return;
    }
    Handle file = held(::CreateFileW(native(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) {
        if (!missing(::GetLastError())) unreadable_ = qt_error_string(int(::GetLastError()));
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        unreadable_ = language::tr("message", "no es un registro: no es un archivo normal");
        return;
    }
    size_ = (qint64(info.nFileSizeHigh) << 32) | qint64(info.nFileSizeLow);
    handle_ = file.release();
}

InputFile::~InputFile()
{
    if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
}

qint64 InputFile::read(char *into, qint64 length)
{
    DWORD n = 0;
    if (!::ReadFile(static_cast<HANDLE>(handle_), into, DWORD(std::min<qint64>(length, 1 << 30)), &n, nullptr)) {
        unreadable_ = qt_error_string(int(::GetLastError()));
        return -1;
    }
    return qint64(n);
}

AppendFile::AppendFile(const QString &path)
{
    const DWORD attributes = attributesOf(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        opened_ = refusal(language::tr("message", "%1 no es un registro: %2")
                              .arg(path, language::tr("message", "no es un archivo normal")));
        return;
    }
    // FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end of the file as it is
    // then, whatever another game has appended since.
    HANDLE file = ::CreateFileW(
        native(path).c_str(), FILE_APPEND_DATA | FILE_READ_DATA | FILE_READ_ATTRIBUTES | READ_CONTROL | SYNCHRONIZE,
        kShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        opened_ = failure(qt_error_string(int(::GetLastError())));
        return;
    }
    if (const QString why = notARecord(file); !why.isEmpty()) {
        ::CloseHandle(file);
        opened_ = refusal(language::tr("message", "%1 no es un registro: %2").arg(path, why));
        return;
    }
    handle_ = file;
}

AppendFile::~AppendFile()
{
    if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
}

namespace {
bool readAt(HANDLE file, char *into, DWORD length, LONGLONG at, DWORD &got)
{
    OVERLAPPED where{};
    where.Offset = DWORD(at & 0xffffffff);
    where.OffsetHigh = DWORD(at >> 32);
    return ::ReadFile(file, into, length, &got, &where) != 0;
}

LONGLONG sizeOf(HANDLE file)
{
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}

// The file cut at `length`, through a handle of its own that may change the file's length, which
// the appending handle may not.
void cutAt(HANDLE file, LONGLONG length)
{
    const Handle writable = held(::ReOpenFile(file, GENERIC_WRITE, kShareAll, 0));
    if (!writable) return;
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    ::SetFileInformationByHandle(writable.get(), FileEndOfFileInfo, &end, sizeof end);
}
}  // namespace

void AppendFile::trimCutOff()
{
    const auto file = static_cast<HANDLE>(handle_);
    const LONGLONG size = sizeOf(file);
    if (size <= 0) return;
    char last = '\n';
    DWORD got = 0;
    if (!readAt(file, &last, 1, size - 1, got) || got != 1 || last == '\n') return;
    LONGLONG end = size;
    char buffer[4096];
    while (end > 0) {
        const LONGLONG from = std::max<LONGLONG>(0, end - LONGLONG(sizeof buffer));
        if (!readAt(file, buffer, DWORD(end - from), from, got) || got == 0) return;
        for (LONGLONG i = LONGLONG(got) - 1; i >= 0; --i)
            if (buffer[i] == '\n') {
                cutAt(file, from + i + 1);
                return;
            }
        end = from;
    }
    cutAt(file, 0);
}

bool AppendFile::endsWithNewline() const
{
    const auto file = static_cast<HANDLE>(handle_);
    const LONGLONG size = sizeOf(file);
    char last = '\n';
    DWORD got = 0;
    return !(size > 0 && readAt(file, &last, 1, size - 1, got) && got == 1 && last != '\n');
}

// One WriteFile of the whole line, continued after a short write: the system appends it whole,
// and appends of other games land before it or after it, never inside it. A process ended from
// the task manager keeps what WriteFile has reached; only a power cut can cut it short.
QString AppendFile::append(const QByteArray &line)
{
    qsizetype at = 0;
    while (at < line.size()) {
        DWORD n = 0;
        if (!::WriteFile(static_cast<HANDLE>(handle_), line.constData() + at, DWORD(line.size() - at), &n, nullptr))
            return qt_error_string(int(::GetLastError()));
        if (n == 0) return qt_error_string(int(ERROR_DISK_FULL));
        at += n;
    }
    return {};
}

void AppendFile::sync() { ::FlushFileBuffers(static_cast<HANDLE>(handle_)); }

}  // namespace record
