// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The places on Windows: its known folders, asked of the shell, or its environment where the shell
// gives none.
#include "language/text.h"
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
Places askShell();
}  // namespace

// Asked of the shell once a run: each question costs its and COM's machinery, the start asks
// several times before the window shows, and a user's known folders stay put while a program runs.
Places systemPlaces()
{
    static const Places places = askShell();
    return places;
}

QString settingsPlacesText()
{
    return language::tr("help",
                        "Los ajustes se leen del archivo de la sala, %ProgramData%\\Ondileta\\ondileta.conf, y\n"
                        "luego del propio del usuario, %APPDATA%\\Ondileta\\ondileta.conf, cuyos valores ganan;\n"
                        "la l\u00ednea de \u00f3rdenes gana a los dos, para una partida. Un valor de tipo equivocado\n"
                        "o fuera de rango no se tiene en cuenta, y se dice en el registro del juego.\n");
}

namespace {
Places askShell()
{
    WindowsFolders folders;
    folders.roamingAppData = knownFolder(FOLDERID_RoamingAppData, "APPDATA");
    folders.programData = knownFolder(FOLDERID_ProgramData, "ProgramData");
    folders.localAppData = knownFolder(FOLDERID_LocalAppData, "LOCALAPPDATA");
    return windowsPlaces(folders);
}
}  // namespace

}  // namespace places
