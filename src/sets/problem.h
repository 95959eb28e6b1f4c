// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What is wrong with a word set, or with one of its words, and the line that says it.
#pragma once
#include <QString>
#include <cstdint>

namespace sets {

enum class Fault {
    // The set is refused.
    CannotOpen,  // the file
    NotAZip,
    NoZipReader,      // the system has no libzip of the version the game was built with
    UnsafeEntryName,  // a ".." component, a leading slash, a drive letter, or a link
    EntryTooBig,      // what it says it holds, or what it really does, past its limit
    SetTooBig,
    TooManyEntries,
    NoDescription,  // no set.json
    NotJson,
    NotAnObject,  // JSON, but not the object set.json is
    NewerFormat,
    BadField,    // missing, of the wrong kind, or not a value the format has
    WordCount,   // fewer or more words than a set may have
    TooFewLeft,  // too few words left once those that cannot be played are left out
    // The word is left out.
    BadWord,
    RepeatedWord,
    WordTooWide,  // wider than a name may be on the sail, in the labels' face
    PictureMissing,
    PictureTooBig,
    PictureTooLarge,  // in pixels
    PictureUnreadable,
    // The word is played without its sound.
    SoundMissing,
    SoundTooBig,
    SoundTooLong,
    SoundUnreadable,
};

struct Problem {
    Fault fault;
    QString file = {};       // the set's file, as it was named to the reader
    QString word = {};       // the written word it concerns, if any
    QString entry = {};      // the entry or field it concerns, if any
    std::int64_t limit = 0;  // the limit passed, in its unit (MB, words, characters, pixels, seconds)
    std::int64_t found = 0;  // what was found: a count, a version's major, a character's offset
    int width = 0;           // a picture's, in pixels
    int height = 0;
};

// Whether the problem refuses the whole set, rather than leaving out one word or its sound.
bool refusesTheSet(Fault fault);

// One line, in the chosen language, naming the file and what is wrong.
QString line(const Problem &problem);

}  // namespace sets
