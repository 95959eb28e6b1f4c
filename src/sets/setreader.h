// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set's file read whole into memory: the set that can be played, or the line that refuses it.
#pragma once
#include "sets/problem.h"
#include "sets/wordset.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace sets {

struct ReadSet {
    std::optional<WordSet> set;      // none where the set cannot be played
    std::optional<Problem> refusal;  // why, where it cannot
    std::vector<Problem> leftOut;    // the words left out and the sounds not played, each with its line

    // The lines to show a teacher: the refusal alone, or one for each thing left out.
    QStringList lines() const;
};

// How the pictures are checked as a set is read. A set offered must show each of its pictures, so
// each is decoded whole (Decoded). A reader that draws each picture straight after, and leaves
// out one that does not draw, needs its header alone (Header): decoding it twice took a third of
// the time a set of 60 words took to be made ready to play.
enum class PictureCheck { Decoded, Header };

// The set in `bytes`, as the file `fileName` (which the lines name) held it. A plain function of
// its bytes: nothing is written anywhere, and nothing past the limits is read.
// `taken`, where given, is handed each word that can be played as soon as its picture and sound are
// read, before the next is: a reader that has no use for the bytes once it has them drawn (or
// counted) lets them go there, and a set of 60 words is never in memory whole.
using WordTaken = std::function<void(Word &)>;
ReadSet readSet(const QByteArray &bytes, const QString &fileName, PictureCheck check = PictureCheck::Decoded,
                const WordTaken &taken = {});

// The set in the file at `path`, of at most kMostSetBytes. It reads the disk, and so belongs on a
// thread other than the game's.
ReadSet readSetFile(const QString &path, PictureCheck check = PictureCheck::Decoded, const WordTaken &taken = {});

}  // namespace sets
