// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program on Windows, which gives a windowed program no console: the console it was started
// from, else a log in the user's Ondileta folder and a message box for what stops it.
#include "app/desktop.h"
#include "places/places.h"
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <windows.h>
#include <shobjidl.h>

namespace app {

namespace {
bool toConsole = false;  // started from a console, which shows what the program writes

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

void openLog()
{
    const std::wstring folder = userFolder();
    if (folder.empty()) return;
    const std::wstring path = folder + L"\\ondileta.log";
    WIN32_FILE_ATTRIBUTE_DATA about;
    const bool long_ = GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &about) &&
                       (about.nFileSizeHigh != 0 || about.nFileSizeLow > DWORD(kLogLimit));
    if (_wfreopen(path.c_str(), long_ ? L"w" : L"a", stderr)) setvbuf(stderr, nullptr, _IONBF, 0);
}
}  // namespace

void openStandardStreams()
{
    const bool out = givenStream(STD_OUTPUT_HANDLE), error = givenStream(STD_ERROR_HANDLE);
    // Streams the caller gave, a file or a pipe, are kept as they are.
    if (out && error) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        toConsole = true;
        if (!out) std::freopen("CONOUT$", "w", stdout);
        if (!error) std::freopen("CONOUT$", "w", stderr);
        return;
    }
    if (!error) openLog();
}

void nameToDesktop() { SetCurrentProcessExplicitAppUserModelID(L"" ONDILETA_APP_ID); }

void sayCannotStart(const QString &lines)
{
    std::fputs(lines.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    if (toConsole) return;
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(lines.trimmed().utf16()), L"Ondileta",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace app
