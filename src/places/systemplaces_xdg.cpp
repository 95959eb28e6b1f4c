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

}  // namespace places
