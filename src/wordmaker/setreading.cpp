// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A .ondileta file read back into a draft, through the game's own reader.
#include "wordmaker/setreading.h"
#include "sets/setreader.h"
#include <QFileInfo>

namespace wordmaker {

// Runs the game's own reader over the file and moves what it accepted into a draft, taking the
// picture and sound bytes out of the set instead of copying them. The reader's lines are returned
// even when there is no set to fill the draft from.
DraftRead readDraft(const QString &path)
{
    sets::ReadSet read = sets::readSetFile(path);
    DraftRead result;
    result.lines = read.lines();
    if (!read.set) return result;
    sets::WordSet &set = *read.set;
    Draft draft;
    draft.id = set.id;
    draft.title = set.title;
    draft.author = set.author;
    draft.licence = set.licence;
    draft.order = set.order;
    const QString file = QFileInfo(path).fileName();
    for (sets::Word &word : set.words) {
        DraftWord kept;
        kept.written = word.written;
        kept.picture = std::move(word.picture);
        kept.pictureFormat = word.pictureFormat;
        // For an entry pictures/01-cat.png in a.ondileta this gives
        // a.ondileta:pictures/01-cat.png.
        kept.pictureSource = file + u':' + word.pictureEntry;
        kept.sound = std::move(word.sound);
        if (!kept.sound.isEmpty()) kept.soundSource = file + u':' + word.soundEntry;
        draft.words.push_back(std::move(kept));
    }
    result.draft = std::move(draft);
    return result;
}

}  // namespace wordmaker
