// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the settings, the records, the report's page and the user's word sets go, from the folders each system gives.
#include "places/places.h"
#include <QString>
#include <gtest/gtest.h>

namespace {

// Sets the folders Windows gives beside the places that should come of them. Both are filled by
// position: the roaming, the shared and the local folder, then the user's settings, the lab's
// settings, the records, the report's cache and the user's sets. Reordering the fields of either
// type would shift every row below.
struct WindowsCase {
    const char *what;
    places::WindowsFolders folders;
    places::Places expected;
};

TEST(Places, WindowsKeepsTheUsersFilesInAppDataAndTheLabsInProgramData)
{
    // An empty folder given means an empty place, never a path starting at the root. In the last
    // row the two folders differ only in capitals and still count as one, so the lab's list is
    // empty and the shared file stands as the user's alone.
    const WindowsCase cases[] = {
        {"the folders as the shell gives them",
         {"C:\\Users\\Ana\\AppData\\Roaming", "C:\\ProgramData", "C:\\Users\\Ana\\AppData\\Local"},
         {"C:/Users/Ana/AppData/Roaming/Ondileta/ondileta.conf",
          {"C:/ProgramData/Ondileta/ondileta.conf"},
          "C:/Users/Ana/AppData/Roaming/Ondileta",
          "C:/Users/Ana/AppData/Local/Ondileta",
          "C:/Users/Ana/AppData/Roaming/Ondileta/sets"}},
        {"a folder given with a separator at its end, as %APPDATA% may be set",
         {"D:\\Perfiles\\ana\\", "C:\\ProgramData\\", "D:\\Perfiles\\ana\\Local\\"},
         {"D:/Perfiles/ana/Ondileta/ondileta.conf",
          {"C:/ProgramData/Ondileta/ondileta.conf"},
          "D:/Perfiles/ana/Ondileta",
          "D:/Perfiles/ana/Local/Ondileta",
          "D:/Perfiles/ana/Ondileta/sets"}},
        {"a home on a network share, names beyond ASCII",
         {"\\\\servidor\\alumnos\\María\\AppData", "C:\\ProgramData", "C:\\Users\\María\\AppData\\Local"},
         {"//servidor/alumnos/María/AppData/Ondileta/ondileta.conf",
          {"C:/ProgramData/Ondileta/ondileta.conf"},
          "//servidor/alumnos/María/AppData/Ondileta",
          "C:/Users/María/AppData/Local/Ondileta",
          "//servidor/alumnos/María/AppData/Ondileta/sets"}},
        {"no lab's folder: only the user's file is read",
         {"C:\\Users\\Ana\\AppData\\Roaming", "", ""},
         {"C:/Users/Ana/AppData/Roaming/Ondileta/ondileta.conf",
          {},
          "C:/Users/Ana/AppData/Roaming/Ondileta",
          "",
          "C:/Users/Ana/AppData/Roaming/Ondileta/sets"}},
        {"no user's folder: no user's file and no record, the lab's file still read",
         {"", "C:\\ProgramData", ""},
         {"", {"C:/ProgramData/Ondileta/ondileta.conf"}, "", "", ""}},
        {"the lab's folder is the user's (a service's account): that file is read once, as the user's",
         {"C:\\ProgramData", "c:\\programdata", ""},
         {"C:/ProgramData/Ondileta/ondileta.conf", {}, "C:/ProgramData/Ondileta", "", "C:/ProgramData/Ondileta/sets"}},
    };
    for (const WindowsCase &c : cases) {
        // Names the row in each failure below, as the five comparisons are the same for all rows.
        SCOPED_TRACE(c.what);
        const places::Places p = places::windowsPlaces(c.folders);
        EXPECT_EQ(p.userSettings, c.expected.userSettings);
        EXPECT_EQ(p.labSettings, c.expected.labSettings);
        EXPECT_EQ(p.records, c.expected.records);
        EXPECT_EQ(p.reportCache, c.expected.reportCache);
        EXPECT_EQ(p.userSets, c.expected.userSets);
    }
}

// Gives the folders in the order of settings, list of shared settings, data and cache, and then
// takes them away to see what each place falls back to.
TEST(Places, TheFreedesktopRulesGiveTheXdgFolders)
{
    const places::Places p = places::xdgPlaces({"/home/ana/.config",
                                                {"/etc/aula", "relative/dir", "/etc/xdg/"},
                                                "/home/ana/.local/share",
                                                "/home/ana/.cache"});
    EXPECT_EQ(p.userSettings, "/home/ana/.config/ondileta/ondileta.conf");
    // The list given runs from the most important to the least, and the result is its reverse, so
    // that a later file can override an earlier one. Of the three folders "relative/dir" is
    // dropped, and "/etc/xdg/" loses its last separator.
    EXPECT_EQ(p.labSettings, (QStringList{"/etc/xdg/ondileta/ondileta.conf", "/etc/aula/ondileta/ondileta.conf"}))
        << "the most important read last, a relative folder left out";
    EXPECT_EQ(p.records, "/home/ana/.local/share/ondileta");
    EXPECT_EQ(p.reportCache, "/home/ana/.cache/ondileta");
    EXPECT_EQ(p.userSets, "/home/ana/.local/share/ondileta/sets");
    // Without a data folder the path is empty, not "/ondileta/sets".
    EXPECT_EQ(places::xdgPlaces({"/home/ana/.config", {}, "", ""}).userSets, "")
        << "no data folder: no sets of the user's";
    // An empty list of shared folders falls back to "/etc/xdg".
    EXPECT_EQ(places::xdgPlaces({"/home/ana/.config", {}, "", ""}).labSettings,
              QStringList{"/etc/xdg/ondileta/ondileta.conf"});
    // Here the list is not empty, so there is no fallback: its one folder is the user's, it is
    // left out, and nothing remains.
    EXPECT_EQ(places::xdgPlaces({"/home/ana/.config", {"/home/ana/.config"}, "", ""}).labSettings, QStringList{})
        << "the user's own file is never read again as the lab's";
}

}  // namespace
