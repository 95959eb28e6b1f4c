// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's sets given every word their files hold, those no pupil has met among them.
#pragma once
#include "classview/classfigures.h"
#include <QHash>
#include <QStringList>
#include <QUuid>

namespace classview {

// `files` holds, by set id, the words of each set whose file was found, in the set's order. Each
// such set of the figures then shows its file's words in that order, a word no pupil has met not yet
// out for every pupil, and after them any word the pupils met that the file no longer has; a
// teacher's set not in `files` is marked as one whose file was not found.
void addSetFileWords(ClassFigures &figures, const QHash<QUuid, QStringList> &files);

}  // namespace classview
