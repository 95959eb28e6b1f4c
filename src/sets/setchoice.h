// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The set a class plays, chosen among those found by its file or its title.
#pragma once
#include "sets/setfinder.h"
#include <QString>
#include <optional>
#include <vector>

namespace sets {

struct SetChoice {
    std::optional<FoundSet> set;  // none: the animals are played
    QString line;                 // why none, where one was asked for
};

// The found set that `asked` names: the one whose file it names as a path (relative to
// `currentFolder`), else the first whose title it is, capitals aside. Nothing asked, nothing chosen
// and nothing said.
SetChoice chooseSet(const std::vector<FoundSet> &found, const QString &asked, const QString &currentFolder);

}  // namespace sets
