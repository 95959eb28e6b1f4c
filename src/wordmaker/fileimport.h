// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A file a teacher brings in, a table or a JClic project, told apart by its name, and its words added to a draft.
#pragma once
#include "wordmaker/draft.h"
#include <QString>

namespace wordmaker {

class PictureLibrary;

// The words of the table or JClic project at `path`, chosen by its name (.jclic.zip and .jclic are
// JClic's, anything else a table); a table's row with no picture takes the library's best one, where
// a library is given. It reads the disk and decodes sounds: a window calls it on another thread.
Imported importFile(const QString &path, const PictureLibrary *library);

// The title a set made from the file at `path` is given where it has none: its name, without what
// says its kind, within a title's length.
QString importedTitle(const QString &path);

// The imported words added after the draft's own: a word the draft has already (the same but for
// case) or one past a set's most words left out, with its line in `imported.leftOut`. The words
// added are taken out of `imported`; how many were added.
int addImported(Draft &draft, Imported &imported);

}  // namespace wordmaker
