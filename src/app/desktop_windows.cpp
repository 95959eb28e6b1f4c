// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program on Windows, which gives a windowed program no console: the console it was started
// from, else a log in the user's Ondileta folder and a message box for what stops it.
#include "app/desktop.h"
#include "language/printable.h"
#include "places/places.h"
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <sys/stat.h>
#include <windows.h>
// Needs windows.h before it.
#include <shobjidl.h>

namespace app {

namespace {
bool toConsole = false;  // started from a console, which shows what the program writes
bool outGiven = false;   // standard output was given by the caller, a file or a pipe
UINT consolePage = 0;    // the console's code page when the program came to it

// A log that grows past this is begun afresh at the next start.
constexpr long kLogLimit = 64 * 1024;

bool givenStream(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The user's Ondileta folder, where the settings are kept, made if it is not there yet; empty
// where the system gives none.
std::wstring userFolder()
{
    const QString settingsFile = places::systemPlaces().userSettings;
    if (settingsFile.isEmpty()) return {};
    const QString folder = QDir::toNativeSeparators(QFileInfo(settingsFile).path());
    const std::wstring path = folder.toStdWString();
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return {};
    return path;
}

// Windows' C library gives a standard stream no file (-2) where the process was given no handle
// for it, and will not reopen such a stream: the file is opened at the stream's own number, and
// the stream pointed at it.
bool pointStream(std::FILE *stream, int number, const wchar_t *path, int flags)
{
    const int fd = _wopen(path, flags, _S_IREAD | _S_IWRITE);
    if (fd < 0) return false;
    const bool placed = fd == number || _dup2(fd, number) == 0;
    if (fd != number) _close(fd);
    if (!placed) return false;
    if (_fileno(stream) < 0) stream->_file = number;
    SetStdHandle(number == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(number)));
    return true;
}

void openLog()
{
    const std::wstring folder = userFolder();
    if (folder.empty()) return;
    const std::wstring path = folder + L"\\ondileta.log";
    WIN32_FILE_ATTRIBUTE_DATA about;
    const bool long_ = GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &about) &&
                       (about.nFileSizeHigh != 0 || about.nFileSizeLow > DWORD(kLogLimit));
    pointStream(stderr, 2, path.c_str(), _O_WRONLY | _O_CREAT | _O_TEXT | (long_ ? _O_TRUNC : _O_APPEND));
}

void show(const QString &text, UINT icon)
{
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.trimmed().utf16()), L"Ondileta",
                MB_OK | icon | MB_SETFOREGROUND);
}
}  // namespace

void openStandardStreams()
{
    const bool out = givenStream(STD_OUTPUT_HANDLE), error = givenStream(STD_ERROR_HANDLE);
    outGiven = out;
    // Streams the caller gave, a file or a pipe, are kept as they are.
    if (out && error) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        toConsole = true;
        if (!out) pointStream(stdout, 1, L"CONOUT$", _O_WRONLY | _O_TEXT);
        if (!error) pointStream(stderr, 2, L"CONOUT$", _O_WRONLY | _O_TEXT);
        // The program writes in the system's ANSI code page; the console reads its own (the OEM
        // one) unless told, and would garble "inglés". Its own is given back at the end.
        consolePage = GetConsoleOutputCP();
        if (SetConsoleOutputCP(GetACP())) std::atexit([] { SetConsoleOutputCP(consolePage); });
        return;
    }
    if (!error) openLog();
}

void answerWithoutStarting(const QString &out, const QString &error)
{
    std::fputs(qPrintable(language::printableLines(out)), stdout);
    std::fputs(qPrintable(language::printableLines(error)), stderr);
    std::fflush(nullptr);
    // A shortcut or Run's box with --help, or a mistaken option, gets its answer in a box.
    if (toConsole || outGiven) return;
    if (!error.isEmpty()) show(error + (out.isEmpty() ? QString() : QLatin1Char('\n') + out), MB_ICONERROR);
    else if (!out.isEmpty()) show(out, MB_ICONINFORMATION);
}

void nameToDesktop() { SetCurrentProcessExplicitAppUserModelID(L"" ONDILETA_APP_ID); }

void sayCannotStart(const QString &lines)
{
    std::fputs(language::printableLines(lines).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Qt shows a box of its own, in its own words, when it finds no platform plugin to start
    // with; the line above is in the log for whoever looks into it.
    if (toConsole || lines.contains(QLatin1String("Qt platform plugin"))) return;
    show(lines, MB_ICONERROR);
}

}  // namespace app
