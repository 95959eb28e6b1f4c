// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The names whose standing is kept together: the 35 animals, or the words of one teacher's set.
#pragma once
#include "record/recordreader.h"
#include <QString>
#include <QStringList>
#include <QUuid>
#include <vector>

namespace practice {

class Names {
public:
    // The animals: the games of no set, each answer known by its question.
    static Names animals();
    // A set's words in its order: the games of the set `id`, each answer known by its written word,
    // capitals aside, for a teacher may reorder a set between two games of it.
    static Names ofSet(const QUuid &id, const QStringList &written);

    int count() const { return count_; }
    bool ofAnimals() const { return animals_; }
    // The games of these names, in the record's order: a set's games are never the animals'.
    std::vector<record::Game> gamesOf(const std::vector<record::Game> &games) const;
    // Which of the names an answer of such a game was to: 0 for the first, -1 for none.
    int indexOf(const record::Answer &answer) const;

private:
    bool animals_ = true;
    QUuid set_;
    QStringList folded_;  // a set's words, case folded
    int count_ = 0;
};

// A set's words as its games in the record have them, for where the set's file is not to hand:
// each word once, capitals aside, written as its latest answer has it, in the order of its latest
// question's number (a word the set has dropped keeps the number it last had).
QStringList wordsPlayed(const std::vector<record::Game> &games, const QUuid &set);

// The highest question a game of these names may have: the animals' 35, or the most words of a set.
int mostQuestions(const record::Game &game);

}  // namespace practice
