// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps its files on this system: the settings, the record, the report's page and
// the user's own word sets.
#pragma once
#include <QString>
#include <QStringList>

namespace places {

struct Places {
    QString userSettings;     // the user's own settings file, whose values win over the lab's
    QStringList labSettings;  // the lab's files, the least important first (each read goes over the one before)
    QString records;          // the folder of the children's records
    QString reportCache;      // the folder of the page --report writes and opens
    QString userSets;         // the folder of the user's own word sets, searched before the lab's
};

// The folders of the freedesktop rules, as the system gives them.
struct XdgFolders {
    QString configHome;      // $XDG_CONFIG_HOME, ~/.config by default
    QStringList configDirs;  // $XDG_CONFIG_DIRS, the most important first; empty: unset
    QString dataHome;        // $XDG_DATA_HOME, ~/.local/share by default
    QString cacheHome;       // $XDG_CACHE_HOME, ~/.cache by default
};

// The known folders of Windows.
struct WindowsFolders {
    QString roamingAppData;  // %APPDATA%: the user's, following the user from machine to machine
    QString programData;     // %ProgramData%: the machine's, set by its administrator
    QString localAppData;    // %LOCALAPPDATA%: the user's on this machine alone
};

// The places under the freedesktop rules: ondileta/ondileta.conf in the user's config folder and
// in each of the lab's (a relative one is not a place), the record in the user's data folder and
// the word sets in its sets/ folder, the page in the user's cache.
Places xdgPlaces(const XdgFolders &folders);
// The places on Windows: the settings file and the records in %APPDATA%\Ondileta, the lab's file
// %ProgramData%\Ondileta\ondileta.conf, the word sets in %APPDATA%\Ondileta\sets, the page in
// %LOCALAPPDATA%\Ondileta. A folder the system
// did not give is left out, and so is what would lie in it.
Places windowsPlaces(const WindowsFolders &folders);

// Where the settings are read from, in words, for --help: the system's own places.
QString settingsPlacesText();

// The folder of the word sets installed with the program, from the folder the program is in:
// share/ondileta/sets beside its bin folder, or on Windows sets\ beside the program. In the build
// tree there is none, so that the game built there plays as it would with no set installed.
QString shippedSets(const QString &programFolder);

// The folder of the word maker's library of pictures, from the folder the program is in:
// share/ondileta/picture-library beside its bin folder. The build tree holds a copy at the same
// place from its programs' folder, so the word maker built there finds it too.
QString pictureLibrary(const QString &programFolder);

// The places of the system the program runs on; nothing on disk is touched. The XDG places are
// asked each time (the environment may have changed); Windows' known folders once a run.
Places systemPlaces();

}  // namespace places
