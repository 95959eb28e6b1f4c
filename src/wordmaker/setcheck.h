// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A .ondileta file checked as the game reads and plays it, for its maker before it goes to a class.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace wordmaker {

struct SetCheck {
    QStringList lines;      // each thing the game leaves out or refuses, and why
    int words = 0;          // the set's words, as set.json lists them
    int played = 0;         // those the game plays
    bool wholeSet = false;  // the game plays the set, every word of it
};

// The set in `path` read as the game reads it, its pictures decoded and its sounds read as the game
// reads them, each word given to `fits` (the game's nameFits: whether it has room on the sail).
SetCheck checkSet(const QString &path, const std::function<bool(const QString &)> &fits);

}  // namespace wordmaker
