// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The copy of a teacher's work as it goes on: the draft whole, also one that cannot be a set yet.
#pragma once
#include "wordmaker/draft.h"
#include <QByteArray>
#include <QString>
#include <optional>

namespace wordmaker {

// The draft as the copy's bytes: every field and every word as the window holds them, a word with no
// picture, an empty word and a missing title among them, each picture and sound as it was found.
QByteArray draftCopy(const Draft &draft);
// The draft back from those bytes; nothing where they are not a whole copy of this program's.
std::optional<Draft> readDraftCopy(const QByteArray &bytes);

// The copy written to `path`, replacing the last one only once it is written whole; whether it was.
// It writes the disk, so it belongs on a thread other than a window's.
bool writeDraftCopy(const Draft &draft, const QString &path);
// The copy in `path`; nothing where there is none or it does not read. It reads the disk.
std::optional<Draft> readDraftCopyFile(const QString &path);

}  // namespace wordmaker
