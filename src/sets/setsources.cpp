// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The places word sets are read from, put in their order: plain text work, the same on every system.
#include "sets/setsources.h"
#include <QDir>
#include <QRegularExpression>

namespace sets {

namespace {
// A drive letter, or a share's two backslashes.
bool windowsShaped(const QString &path)
{
    static const QRegularExpression shape(QStringLiteral("^([A-Za-z]:|\\\\\\\\)"));
    return shape.match(path).hasMatch();
}
}  // namespace

bool namesAFile(const QString &asked)
{
    return asked.trimmed().endsWith(QLatin1String(".ondileta"), Qt::CaseInsensitive);
}

QString wholePath(const QString &path, const QString &currentFolder)
{
    if (path.isEmpty()) return {};
    if (windowsShaped(path)) {
        QString p = path;
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const bool share = p.startsWith(QLatin1String("//"));
        p = QDir::cleanPath(p);
        if (share && !p.startsWith(QLatin1String("//"))) p.prepend(QLatin1Char('/'));
        return p;
    }
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : currentFolder + QLatin1Char('/') + path);
}

bool samePath(const QString &a, const QString &b)
{
    // A share as wholePath gives it: two forward slashes.
    const auto windows = [](const QString &p) { return windowsShaped(p) || p.startsWith(QLatin1String("//")); };
    return a.compare(b, windows(a) && windows(b) ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

std::vector<SetSource> setSources(const QString &asked, const QString &userFolder, const QStringList &labFolders,
                                  const QString &currentFolder)
{
    std::vector<SetSource> sources;
    const auto add = [&](const QString &path, SetSource::Kind kind) {
        const QString whole = wholePath(path, currentFolder);
        if (whole.isEmpty()) return;
        for (const SetSource &s : sources)
            if (samePath(s.path, whole)) return;
        sources.push_back({whole, kind});
    };
    if (namesAFile(asked)) add(asked.trimmed(), SetSource::File);
    add(userFolder, SetSource::OwnFolder);
    for (const QString &folder : labFolders) add(folder, SetSource::Folder);
    return sources;
}

}  // namespace sets
