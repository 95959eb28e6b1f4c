// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set as a teacher makes it: the words brought in or typed, each with its picture and sound
// as found, before it is written as a .ondileta file.
#pragma once
#include "sets/wordset.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <vector>

namespace wordmaker {

struct DraftWord {
    QString written;           // as the child will read it
    QByteArray picture;        // the picture's file as found: PNG, JPEG, GIF or SVG
    QByteArray pictureFormat;  // Qt's name of it: "png", "jpeg", "gif", "svg"
    QString pictureSource;     // where it came from, for the lines: a file, a project's entry
    QByteArray sound;          // the sound's file as found (WAV, MP3, Ogg), or empty
    QString soundSource;
    QString attribution;  // a library picture's credit, kept in the set's licence line
};

struct Draft {
    QUuid id;  // made when the set is first saved
    QString title, author, licence;
    sets::Order order = sets::Order::InOrder;
    std::vector<DraftWord> words;
};

// What an import brought: the words, and a line for each thing taken and each left out, and why.
struct Imported {
    std::vector<DraftWord> words;
    QStringList taken;
    QStringList leftOut;
    QString refusal;  // the whole file could not be read: why; empty otherwise
};

}  // namespace wordmaker
