// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// --class with no folder, as the desktop's entry starts it: the folder the settings keep, or the
// one the teacher chooses, kept for the next time.
#pragma once
#include "app/commandline.h"
#include "app/recordtasks.h"
#include "sets/setsources.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace app {

// Asks for a folder, the chooser opened at `start`; empty when the teacher cancels.
using AskFolder = std::function<QString(const QString &start)>;

struct ClassFolders {
    QStringList folders;
    bool chosen = false;  // asked now, and so to be kept
};

// Whether one of the folders kept is there, so that no chooser is needed.
bool keptFolderThere(const QStringList &kept);

// The folders kept, while one of them is there and the chooser is not asked again; else the one
// chosen, or nothing when the chooser was cancelled.
std::optional<ClassFolders> classFoldersToRead(bool chooseAgain, const QStringList &kept, const AskFolder &ask);

// The system's folder chooser, titled in the game's language. Needs a QApplication.
QString askFolderWithDialog(const QString &start);

// The class's page made from the folders above, a folder chosen kept in the user's settings file
// first; cancelled, nothing is written and the status is 0. The sets' files are looked for in
// `setSources`, as runClassTask looks for them.
RecordTask runKeptClassTask(CommandLine options, const QStringList &kept, const AskFolder &ask,
                            const QString &userSettings, const QString &cache,
                            const std::vector<sets::SetSource> &setSources);

}  // namespace app
