// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's draft written as a .ondileta word set that the game reads.
#pragma once
#include "wordmaker/draft.h"
#include "wordmaker/soundfile.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace wordmaker {

struct WrittenSet {
    bool saved = false;
    QUuid id;           // the set's, made here where the draft had none
    QStringList lines;  // why it was not saved
};

// The draft's set as the bytes of a .ondileta file, each sound brought to `level`; nothing, with
// the lines that say why, where the draft cannot be a set. `id` is the draft's, or one made.
std::optional<QByteArray> setArchive(const Draft &draft, const QUuid &id, SoundLevel level, QStringList *lines);

// The set written to `path`, replacing what was there only once it is written whole: a save that
// fails leaves an earlier file as it was. It reads and writes the disk, so it belongs on a thread
// other than a window's.
WrittenSet writeSet(const Draft &draft, const QString &path, SoundLevel level);

// The set's licence line: the draft's own, then each credit of the library's pictures its words
// show, once, those the line names already left as they are.
QString licenceLine(const Draft &draft);

// A name for an entry of the archive from a word: ASCII letters and digits, and '-' for the rest.
QString entryStem(const QString &written);

}  // namespace wordmaker
