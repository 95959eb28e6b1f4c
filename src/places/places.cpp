// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The places each system's rules give, from its folders: plain text work, the same on every system.
#include "places/places.h"
#include <QDir>

namespace places {

namespace {
const QString kXdgFolder = QStringLiteral("ondileta");
const QString kWindowsFolder = QStringLiteral("Ondileta");
const QString kFileName = QStringLiteral("ondileta.conf");
const QString kSetsFolder = QStringLiteral("sets");

QString under(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

// A Windows folder with forward slashes, as Qt writes paths; done by hand, and a network share's
// two leading slashes kept, so that the rules read the same wherever they are run.
QString cleaned(QString folder)
{
    if (folder.isEmpty()) return {};
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool share = folder.startsWith(QLatin1String("//"));
    QString path = QDir::cleanPath(folder);
    if (share && !path.startsWith(QLatin1String("//"))) path.prepend(QLatin1Char('/'));
    return path;
}
}  // namespace

Places xdgPlaces(const XdgFolders &folders)
{
    Places p;
    p.userSettings = under(folders.configHome, kXdgFolder + QLatin1Char('/') + kFileName);
    QStringList dirs = folders.configDirs;
    if (dirs.isEmpty()) dirs.append(QStringLiteral("/etc/xdg"));
    // The first folder is the most important: it is read last.
    for (auto dir = dirs.crbegin(); dir != dirs.crend(); ++dir)
        if (QDir::isAbsolutePath(*dir))
            p.labSettings.append(QDir::cleanPath(*dir) + QLatin1Char('/') + kXdgFolder + QLatin1Char('/') + kFileName);
    p.labSettings.removeAll(p.userSettings);
    p.records = under(folders.dataHome, kXdgFolder);
    p.userSets = under(p.records, kSetsFolder);
    p.reportCache = under(folders.cacheHome, kXdgFolder);
    return p;
}

Places windowsPlaces(const WindowsFolders &folders)
{
    Places p;
    const QString user = under(cleaned(folders.roamingAppData), kWindowsFolder);
    p.userSettings = under(user, kFileName);
    const QString lab = under(cleaned(folders.programData), kWindowsFolder + QLatin1Char('/') + kFileName);
    if (!lab.isEmpty() && lab.compare(p.userSettings, Qt::CaseInsensitive) != 0) p.labSettings.append(lab);
    p.records = user;
    p.userSets = under(user, kSetsFolder);
    p.reportCache = under(cleaned(folders.localAppData), kWindowsFolder);
    return p;
}

QString shippedSets(const QString &programFolder)
{
    if (programFolder.isEmpty()) return {};
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(ONDILETA_SHIPPED_SETS)));
}

QString pictureLibrary(const QString &programFolder)
{
    if (programFolder.isEmpty()) return {};
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(ONDILETA_PICTURE_LIBRARY)));
}

}  // namespace places
