// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's format: the one reader of its lines, and the one change the game makes to
// it, a key's line set in place with every other byte left as it was.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace settings::settingsfile {

// A settings file holds a handful of lines; what goes on beyond this is not read.
constexpr qsizetype kMostBytes = 64 * 1024;

struct Loaded {
    enum Status {
        Read,        // bytes holds the file (or its beginning, when cut)
        Missing,     // no such file
        Folder,      // a folder stands where the file should be
        NotAFile,    // a named pipe, a device, a socket: nothing a settings file can be
        Unreadable,  // it may not be read; error says why
    } status = Missing;
    QByteArray bytes;
    bool cut = false;   // the file goes on beyond kMostBytes: bytes ends at the last whole line before
    unsigned mode = 0;  // the file's permission bits
    QString error;
};
// Opens the file without blocking, so that a named pipe or a device in its place never holds the
// game up, and reads no more than kMostBytes of it. A link is followed.
Loaded load(const QString &path);

struct Line {
    enum Kind {
        Blank,
        Comment,  // begins with ; or #
        Group,    // [group]
        Entry,    // name=value
        Other,    // none of these: no setting
    } kind = Blank;
    int number = 0;    // from 1
    QByteArray group;  // Group: its name; Entry: the group it stands under (empty: before any)
    QByteArray name;   // Entry: the key's name
    QByteArray value;  // Entry: the value, with the spaces at its ends and the quotes round it taken off
    qsizetype valueBegin = 0, valueEnd = 0;  // Entry: where the value stands in the file, quotes and all
    qsizetype next = 0;                      // where the next line begins
};
// Every line of the file, in its order. A byte-order mark before the first line is passed over; a
// line may end in \r\n. A value in double quotes keeps the spaces at its ends, and inside the
// quotes \" is a quote and \\ a backslash.
QList<Line> parse(const QByteArray &bytes);

// The file with the value of `name` under `[group]` set: the last such line, the one a reader
// takes, has its value replaced; where there is none, the line is added under the last [group],
// or the group and the line at the end. Every other byte stays as it was. The value is quoted
// where the reader needs it; nothing when it cannot be held on one line.
std::optional<QByteArray> withValue(const QByteArray &bytes, const QByteArray &group, const QByteArray &name,
                                    const QString &value);

}  // namespace settings::settingsfile
