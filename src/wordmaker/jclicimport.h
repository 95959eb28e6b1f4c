// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A JClic project's picture-and-word pairs brought into a word set's draft.
#pragma once
#include "wordmaker/draft.h"
#include <QString>

namespace wordmaker {

// The words of the JClic project at `path`: a NAME.jclic.zip (its .jclic document and media read
// from the zip, within a word set's limits) or a .jclic document beside its media (read only from
// its own folder). Each pair of an association, identify or memory activity that has a picture on
// one side and a written word on the other is a word, with the sound of either cell. What cannot
// be taken is said in `leftOut`; a file that is no JClic project, or holds no such pair, is refused.
Imported importJClic(const QString &path);

}  // namespace wordmaker
