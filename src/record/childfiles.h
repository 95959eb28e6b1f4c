// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the record of each child lies in its folder: a file name made safe from any name.
#pragma once
#include <QString>
#include <QStringList>

namespace record {

// The name as it is kept: spaces at either end dropped, composed characters composed, so that
// "María" typed two ways is one child.
QString childName(const QString &typed);

// The record's file name in the folder: "record.jsonl" for the account's own record (no name),
// else "record-p-" and the name's UTF-8 bytes with all but ASCII letters, digits, '-' and '_'
// written as %XX; a name too long for that gives "record-h-" and a hash of it. The name is
// never a path: no '/', no "..", no leading dot, at most 200 bytes. Every child's first name,
// and the one kept wherever it is free.
QString recordFileName(const QString &child);

// The name that stays apart from every other child's where the file system folds case (Windows,
// a memory stick): "record-c-" and the bytes written as above, upper-case letters as %XX too, so
// that "Ana" and "ANA" never name one file. Taken by a child whose recordFileName is held, in
// another case, by another child.
QString caseKeptFileName(const QString &child);

// The file the child's games go to, of the names in `listing` (the folder's, as it stands):
// the case-kept name where it is there already, else the first name where it is free or there
// exactly, else the case-kept name.
QString chosenFileName(const QStringList &listing, const QString &child);

// The child's files in `directory`, of any kind, each under its exact name.
struct ChildFiles {
    QStringList records;  // the record under each of its names, as they are there
    QStringList aside;    // the damaged copies moved aside, oldest first
    // Files of a name that differs from the child's only in case: where the file system folds
    // case, another child's record that this child's games may have gone into too.
    QStringList shared;
};
ChildFiles childFilesIn(const QString &directory, const QString &child);

// The files a child's record is made of, all its own: the record under each name, and its
// damaged copies moved aside.
QStringList childFiles(const QString &directory, const QString &child);

// The name of the lock shared by every record in the folder.
inline QString lockFileName() { return QStringLiteral("record.lock"); }

}  // namespace record
