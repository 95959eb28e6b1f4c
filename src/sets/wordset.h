// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set as it is played: its description, and each word with its picture and sound in memory.
#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QUuid>
#include <vector>

namespace sets {

enum class Order { InOrder, Shuffled };

struct Word {
    QString written = {};           // as the child reads it
    QString pictureEntry = {};      // the archive's entry names
    QString soundEntry = {};        // empty where the word has no sound
    QByteArray picture = {};        // the entry's bytes, as the archive holds them
    QByteArray pictureFormat = {};  // Qt's name of it: "png", "jpeg", "gif", "svg"
    QSize pictureSize = {};         // as drawn at its own size
    QByteArray sound = {};          // a WAV file; empty where the word is silent
    QJsonObject fields = {};        // the word's whole object in set.json, the fields not known here too
};

struct WordSet {
    QString format;  // "1.0"
    QUuid id;
    QString title;
    QString language;
    QString author;
    QString licence;
    Order order = Order::InOrder;
    std::vector<Word> words;  // those that can be played, in the set's order
    QJsonObject fields;       // set.json's whole object, the fields not known here too
};

}  // namespace sets
