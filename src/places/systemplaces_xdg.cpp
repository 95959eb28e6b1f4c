// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The places on a freedesktop system: its folders from Qt's reading of the XDG variables.
#include "language/text.h"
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
    return language::tr("help",
                        "Los ajustes se leen del archivo de la sala, /etc/xdg/ondileta/ondileta.conf (en cada\n"
                        "carpeta de $XDG_CONFIG_DIRS), y luego del propio del usuario,\n"
                        "$XDG_CONFIG_HOME/ondileta/ondileta.conf, cuyos valores ganan; la l\u00ednea de \u00f3rdenes\n"
                        "gana a los dos, para una partida. Un valor de tipo equivocado o fuera de rango no se\n"
                        "tiene en cuenta, y se dice en una l\u00ednea de la salida de errores.\n");
}

}  // namespace places
