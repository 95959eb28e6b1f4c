// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The asked set matched to the found ones, by path first and then by title.
#include "sets/setchoice.h"
#include "language/text.h"
#include "sets/setsources.h"

namespace sets {

namespace {
// A title as a teacher may type it: its spaces at the ends, its capitals and its accents' encoding aside.
QString folded(const QString &title) { return title.trimmed().normalized(QString::NormalizationForm_C).toCaseFolded(); }
}  // namespace

SetChoice chooseSet(const std::vector<FoundSet> &found, const QString &asked, const QString &currentFolder)
{
    if (asked.trimmed().isEmpty()) return {};
    const QString path = wholePath(asked.trimmed(), currentFolder);
    for (const FoundSet &set : found)
        if (samePath(set.file, path)) return {set, {}};
    for (const FoundSet &set : found)
        if (folded(set.title) == folded(asked)) return {set, {}};
    return {std::nullopt,
            language::tr("message",
                         "%1: ning\u00fan juego de palabras encontrado tiene ese archivo ni ese t\u00edtulo; se juega "
                         "con los animales")
                .arg(asked)};
}

}  // namespace sets
