// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The records' folder of the class's page, kept in the user's settings or asked of the teacher.
#include "app/classfolder.h"
#include "app/classtask.h"
#include "app/pagefile.h"
#include "language/printable.h"
#include "language/text.h"
#include "settings/settings.h"
#include "settings/settingswriter.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace app {

namespace {
// The teacher waits for the page anyway; a server that holds the settings file longer than this
// costs the folder's keeping, not the page.
constexpr std::chrono::seconds kMostKeepingWait{5};
}  // namespace

bool keptFolderThere(const QStringList &kept)
{
    // A server's share not mounted today would give an empty page with no word of why.
    return std::any_of(kept.begin(), kept.end(), [](const QString &f) { return QFileInfo(f).isDir(); });
}

std::optional<ClassFolders> classFoldersToRead(bool chooseAgain, const QStringList &kept, const AskFolder &ask)
{
    const bool keptThere = keptFolderThere(kept);
    if (keptThere && !chooseAgain) return ClassFolders{kept, false};
    const QString start = keptThere ? kept.first() : QDir::homePath();
    const QString chosen = ask(start);
    if (chosen.isEmpty()) return std::nullopt;
    return ClassFolders{{QDir::cleanPath(chosen)}, true};
}

QString askFolderWithDialog(const QString &start)
{
    return QFileDialog::getExistingDirectory(nullptr,
                                             language::tr("message", "La carpeta de los registros de la clase"), start);
}

RecordTask runKeptClassTask(CommandLine options, const QStringList &kept, const AskFolder &ask,
                            const QString &userSettings, const QString &cache,
                            const std::vector<sets::SetSource> &setSources)
{
    const std::optional<ClassFolders> folders = classFoldersToRead(options.chooseFolder, kept, ask);
    if (!folders) return {0, {}};
    if (folders->chosen) {
        settings::SettingsWriter writer(userSettings, [](const QString &line) {
            std::fprintf(stderr, "%s\n", qPrintable(language::printable(line)));
        });
        writer.keep(QString::fromLatin1(settings::kClassFoldersKey), folders->folders);
        if (!writer.finish(kMostKeepingWait))
            say(stderr, language::tr("message", "no se ha podido guardar la carpeta elegida en %1").arg(userSettings));
    }
    options.classFolders = folders->folders;
    return runClassTask(options, cache, setSources);
}

}  // namespace app
