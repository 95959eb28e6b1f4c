// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The library of free pictures shipped with the word maker (OpenMoji's), and the pictures in it
// that match a word the teacher types.
#pragma once
#include "wordmaker/draft.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace wordmaker {

// One row of the library's index.tsv.
struct LibraryPicture {
    QString word;            // the English word it shows
    QStringList otherNames;  // other words for it, OpenMoji's own name among them
    QString file;            // its SVG, in the library's folder
    QString topic;           // animals, food, transport...
    QString name;            // OpenMoji's name of the emoji
    QString author;          // who drew it, for OpenMoji
};

struct PictureMatch {
    QString word;  // the library's word for it, which may differ from the one asked for
    QString topic;
    QString file;         // the SVG's path
    QByteArray svg;       // the SVG's bytes
    QString attribution;  // the credit the picture's licence asks for, as a set's licence carries it
};

class PictureLibrary {
public:
    // The library in `folder` (its index.tsv); an empty one where there is none, or it does not read.
    // The pictures themselves are read by matches().
    static PictureLibrary load(const QString &folder);

    const std::vector<LibraryPicture> &pictures() const { return pictures_; }
    QString folder() const { return folder_; }
    bool isEmpty() const { return pictures_.empty(); }

    // The pictures for `word`, the best first: those whose word is it, then those with it among their
    // other names, then those whose word or other name begins with it; case, accents, spacing and a
    // plural ending ignored, each picture once. It reads the files from the disk, so it belongs on a
    // thread other than a window's; a picture whose file does not read is left out.
    std::vector<PictureMatch> matches(const QString &word) const;

    // A set read back carries its library pictures' credits in its licence line: each credit there
    // of a picture that a word shows, byte for byte, is given back to that word and leaves the
    // draft's own licence, so that it goes with the last word that shows it. A credit no word's
    // picture is found for stays in the licence. It reads those pictures' files.
    void giveBackCredits(Draft &draft) const;

    // The credit a picture of the library is shared with, under OpenMoji's licence.
    static QString attribution(const LibraryPicture &picture);

private:
    QString folder_;
    std::vector<LibraryPicture> pictures_;
};

}  // namespace wordmaker
