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
// never a path: no '/', no "..", no leading dot, at most 200 bytes.
QString recordFileName(const QString &child);

// The files a child's record is made of: the record, and its damaged copies moved aside.
QStringList childFiles(const QString &directory, const QString &child);

// The name of the lock shared by every record in the folder.
inline QString lockFileName() { return QStringLiteral("record.lock"); }

}  // namespace record
