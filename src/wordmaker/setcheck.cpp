// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's reading of a set done again, its lines kept: what prepareSet leaves out, this says.
#include "wordmaker/setcheck.h"
#include "sets/limits.h"
#include "sets/problem.h"
#include "sets/setreader.h"
#include "sound/wavdecode.h"
#include <algorithm>

namespace wordmaker {

// Words are judged one at a time through `take`, handed to the set reader; the totals are settled
// only once the reader has returned.
SetCheck checkSet(const QString &path, const std::function<bool(const QString &)> &fits)
{
    SetCheck check;
    QStringList said;
    const auto take = [&](sets::Word &word) {
        if (fits && !fits(word.written)) {
            said << sets::line({sets::Fault::WordTooWide, path, word.written});
        } else {
            // Counted before the sound is tried: a word whose sound does not decode gets a line
            // but still counts as played.
            ++check.played;
            if (!word.sound.isEmpty() && !sound::decodeWav(word.sound))
                said << sets::line({sets::Fault::SoundUnreadable, path, word.written, word.soundEntry});
        }
        // Only the counts and lines are needed from here, so the word's picture and sound are let
        // go once checked.
        word.picture = {};
        word.sound = {};
    };
    const sets::ReadSet read = sets::readSetFile(path, sets::PictureCheck::Decoded, take);
    check.lines = read.lines();
    if (!read.set) {
        // Words may already have been counted before the set was refused.
        check.played = 0;
        return check;
    }
    check.lines += said;
    // A sound fault does not cost the set its word, so it is not counted here: 12 words read, with
    // one missing sound and one other fault left out, make 13.
    const auto wordsLeftOut = std::count_if(read.leftOut.begin(), read.leftOut.end(), [](const sets::Problem &p) {
        return p.fault != sets::Fault::SoundMissing && p.fault != sets::Fault::SoundTooBig &&
               p.fault != sets::Fault::SoundTooLong && p.fault != sets::Fault::SoundUnreadable;
    });
    check.words = int(read.set->words.size() + std::size_t(wordsLeftOut));
    if (check.played < sets::kFewestWords) {
        check.lines << sets::line({.fault = sets::Fault::TooFewLeft,
                                   .file = path,
                                   .limit = sets::kFewestWords,
                                   .found = std::int64_t(check.played)});
        // Cleared only after the line above has given the real count.
        check.played = 0;
    }
    check.wholeSet = check.played > 0 && check.played == check.words;
    return check;
}

}  // namespace wordmaker
