// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The places on Windows: its known folders, asked of the shell, or its environment where the shell
// gives none.
#include "places/places.h"
#include <windows.h>
// After windows.h, whose types they use:
#include <knownfolders.h>
#include <shlobj.h>

namespace places {

namespace {
QString knownFolder(REFKNOWNFOLDERID id, const char *variable)
{
    PWSTR path = nullptr;
    QString folder;
    // Not created here: the folder is made when the first file is written into it.
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
        folder = QString::fromWCharArray(path);
    CoTaskMemFree(path);
    return folder.isEmpty() ? qEnvironmentVariable(variable) : folder;
}
}  // namespace

Places systemPlaces()
{
    WindowsFolders folders;
    folders.roamingAppData = knownFolder(FOLDERID_RoamingAppData, "APPDATA");
    folders.programData = knownFolder(FOLDERID_ProgramData, "ProgramData");
    folders.localAppData = knownFolder(FOLDERID_LocalAppData, "LOCALAPPDATA");
    return windowsPlaces(folders);
}

QString settingsPlacesText()
{
    return QStringLiteral(
        "Settings are read from the lab's %ProgramData%\\Ondileta\\ondileta.conf, then from the\n"
        "user's own %APPDATA%\\Ondileta\\ondileta.conf, whose values win;");
}

}  // namespace places
