// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The records beneath a teacher's folders: every file the game writes, and what could not be read.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace classview {

// One file the game writes: a record or a copy of one moved aside.
struct RecordFile {
    QString path;
    QString pupilFolder;  // the name of the first folder below the one given, or of that one
    QString fileName;     // its name in its folder
    bool aside = false;   // a damaged copy moved aside
};

// A file or folder that is not read, and why: a teacher sees every one of them.
struct Unread {
    QString path;
    QString why;
};

struct RecordsFound {
    std::vector<RecordFile> files;  // by folder, and in a folder the copies before the record
    std::vector<Unread> unread;
};

// A record's name as the game gives it (record.jsonl, record-p-, record-c-, record-h-), or a copy
// of one moved aside (the same and .damaged-…). Case counts, as it does for the game.
bool isRecordName(const QString &fileName, bool *aside = nullptr);

// The child's name a record-p- or record-c- name was made from; empty for the others.
QString nameInFileName(const QString &fileName);

// Every record beneath `folders` (each a folder, or one record file). A link is never followed:
// it could lead out of the folders given, or twice to one record; a link named as a record, and
// a folder that cannot be listed, are told with the reason.
RecordsFound findRecords(const QStringList &folders);

}  // namespace classview
