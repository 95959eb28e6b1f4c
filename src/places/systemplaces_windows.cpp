// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The places on Windows: its known folders, asked of the shell, or its environment where the shell
// gives none.
#include "places/places.h"
#include <windows.h>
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

}  // namespace places
