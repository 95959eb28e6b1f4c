// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report's page on the system: written whole in the user's own folder, and opened in the
// browser. One file of them for each kind of system (pagefile_posix.cpp, pagefile_windows.cpp).
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdio>

namespace app {

// One line of the record's tasks, "ondileta: " before it.
void say(std::FILE *to, const QString &line);

// The page names a child: it is made the user's alone like the record, and takes the place of
// any file of that name at once and whole, never half-written. A device or a pipe named instead
// is written into as it is. False, with one line said, when it cannot be written.
bool writePage(const QString &path, const QByteArray &page);

// The folder of the page kept from other users, where the system leaves that to the program.
void keepFolderPrivate(const QString &folder);

}  // namespace app
