// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words of sets known by their ids alone, looked up in the places sets are found: for the
// teacher's view of a class, which has each set's id from its pupils' records.
#pragma once
#include "sets/setsources.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <vector>

namespace sets {

struct SetWords {
    QString file;       // its whole path
    QStringList words;  // as its set.json gives them, in the set's order
};

// Of each id of `ids`, the first set of it in the sources' order (each folder's by the names of its
// files, as the game reads them), known by its set.json alone: no picture or sound is read. A file
// that is no set is passed over in silence, as is a folder that is missing: what was not found is
// the caller's to say. It reads the disk where it is called.
QHash<QUuid, SetWords> setWords(const std::vector<SetSource> &sources, const QSet<QUuid> &ids);

}  // namespace sets
