// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each file of the places read up to its set.json, until every set asked for is found.
#include "sets/setwords.h"
#include "sets/archive.h"
#include "sets/limits.h"
#include "sets/setdescription.h"
#include "sets/setfinder.h"
#include <QFileInfo>
#include <optional>
#include <variant>

namespace sets {

namespace {
std::optional<Description> describedIn(const QString &path)
{
    // A regular file alone, within the set's limit: a pipe could wait for ever.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMostSetBytes) return std::nullopt;
    auto opened = Archive::openFile(path);
    auto *archive = std::get_if<Archive>(&opened);
    if (!archive) return std::nullopt;
    auto json = archive->read(QStringLiteral("set.json"), kMostDescriptionBytes);
    const auto *bytes = std::get_if<QByteArray>(&json);
    if (!bytes) return std::nullopt;
    auto described = readDescription(*bytes);
    if (auto *description = std::get_if<Description>(&described)) return std::move(*description);
    return std::nullopt;
}
}  // namespace

QHash<QUuid, SetWords> setWords(const std::vector<SetSource> &sources, const QSet<QUuid> &ids)
{
    QHash<QUuid, SetWords> found;
    for (const SetSource &source : sources) {
        if (found.size() == ids.size()) break;
        for (const QString &path : setFiles(source, [](const QString &) {})) {
            const std::optional<Description> d = describedIn(path);
            if (!d || !ids.contains(d->set.id) || found.contains(d->set.id)) continue;
            SetWords &words = found[d->set.id];
            words.file = path;
            for (const Word &w : d->set.words) words.words.append(w.written);
            if (found.size() == ids.size()) break;
        }
    }
    return found;
}

}  // namespace sets
