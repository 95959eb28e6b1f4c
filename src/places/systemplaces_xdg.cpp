// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The places on a freedesktop system: its folders from Qt's reading of the XDG variables.
#include "places/places.h"
#include <QStandardPaths>

namespace places {

Places systemPlaces()
{
    XdgFolders folders;
    // The places Qt's own settings take, so that a choice kept by an older game is found again.
    folders.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    folders.configDirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folders.cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return xdgPlaces(folders);
}

QString settingsPlacesText()
{
    return QStringLiteral(
        "Settings are read from the lab's /etc/xdg/ondileta/ondileta.conf (in each folder of\n"
        "$XDG_CONFIG_DIRS), then from the user's own $XDG_CONFIG_HOME/ondileta/ondileta.conf, whose\n"
        "values win;");
}

}  // namespace places
