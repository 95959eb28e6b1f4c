// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game of a word set in the window: the quiz plays the set's questions, each word's picture on
// the sail in the picture's place and each name given the room its word takes.
#pragma once
#include "forms/form.h"
#include "game/playableset.h"
#include "practice/round.h"
#include "quiz/moments.h"
#include "quiz/quizcontrols.h"
#include "sets/setquestions.h"
#include "sound/packedclip.h"
#include <QByteArray>
#include <QHash>
#include <QRandomGenerator>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace game {

class SetGame {
public:
    // The set's game on `controls`, whose table and pictures it takes over: a picture box of the
    // window for each word, and the questions of `set` in the quiz's table.
    SetGame(forms::Form &form, quiz::Controls &controls, const PlayableSet &set, QRandomGenerator &random);
    // A practice round of the set: the words of `round` (their places among the set's words, 1
    // for the first) in that order, a name missed coming back as the animals' round has it.
    SetGame(forms::Form &form, quiz::Controls &controls, const PlayableSet &set, QRandomGenerator &random,
            std::vector<int> round);

    bool practice() const { return round_.has_value(); }
    // The round's share of the moments: a name chosen, a miss at the picture on screen.
    void chosen(const quiz::Choice &choice) { missed_ |= !choice.right; }
    // The name on screen is about to be answered right: in a round, a miss before it puts the word
    // back, before the quiz looks for the next picture.
    void rightAnswerComing();

    const sets::WordSet &set() const { return set_; }
    // The word question n shows: its place among the set's words, 1 for the first; 0 for none.
    int wordAt(int n) const;
    // The names of the question now on screen given the room their words take, each on its
    // slot's row and clear of the others and of the sail's edges.
    void placeNames();

    // The words' sounds, for the sound cues: each name's clip, and the clips.
    const QHash<QString, QString> &clipOfName() const { return clipOfName_; }
    // Taken once, by the sound cues: the game keeps no copy of its own.
    QHash<QString, sound::SharedClip> takeClips() { return std::exchange(clips_, {}); }

private:
    // The quiz's table and pictures, the set's questions in their order or the round's as it stands.
    void lay();

    quiz::Controls &controls_;
    sets::WordSet set_;
    std::deque<QByteArray> names_;               // the table's captions: a deque, so that none moves
    std::vector<quiz::Question> byWord_;         // each word's question, the word's place among the set's
    std::vector<forms::PictureBox *> pictures_;  // each word's picture
    std::vector<int> order_;                     // the words asked, 1 for the first of the set
    std::vector<quiz::Question> table_;
    std::optional<practice::Round> round_;
    int position_ = 1;
    bool missed_ = false;
    QHash<QString, QString> clipOfName_;
    QHash<QString, sound::SharedClip> clips_;
};

// Whether a word has room for it on the sail in the names' face, on each of the three slots.
bool nameFits(const QString &word);

// The picture's place on the sail in device pixels, for a window of that many device pixels to
// one of its own.
QSize setPicturePixels(qreal devicePixelRatio);

}  // namespace game
