// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where word sets are looked for, in their order, and a set's file named as one path.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace sets {

// A place sets are read from. Of two sets of one id, the one of the place searched first is played.
struct SetSource {
    enum Kind {
        File,       // one set's file, asked for by name: its absence is said
        OwnFolder,  // the user's own folder, which is often not there: its absence is not said
        Folder,     // a folder the lab names: its absence is said
    };
    QString path;
    Kind kind = Folder;
    friend bool operator==(const SetSource &, const SetSource &) = default;
};

// Whether the text a class's set is asked for by names a file, rather than a title.
bool namesAFile(const QString &asked);

// The whole path of `path`, relative to `currentFolder` where it is not whole; a path of
// Windows' shape (a drive letter, a share's two slashes) with forward slashes. A plain text
// function: the disk is not asked.
QString wholePath(const QString &path, const QString &currentFolder);

// Whether two whole paths name one file: a path of Windows' shape compared without case, as
// Windows does.
bool samePath(const QString &a, const QString &b);

// The sources in their order: the asked set's file, where the asked text names one, then the
// user's own folder, then the lab's folders; each place once.
std::vector<SetSource> setSources(const QString &asked, const QString &userFolder, const QStringList &labFolders,
                                  const QString &currentFolder);

}  // namespace sets
