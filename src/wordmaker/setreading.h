// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A .ondileta file read back into a draft, for its maker to go on with it.
#pragma once
#include "wordmaker/draft.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace wordmaker {

struct DraftRead {
    std::optional<Draft> draft;  // none where the game refuses the file whole
    QStringList lines;           // the refusal, or each word the game leaves out and why
};

// The set in `path` as the game reads it: its id, title, author, licence and order, and each word it
// plays with its picture's and sound's bytes. A word the game leaves out is not brought back, and its
// line says so. It reads the disk.
DraftRead readDraft(const QString &path);

}  // namespace wordmaker
