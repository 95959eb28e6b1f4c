// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A practice round in the game's window: the quiz plays the round's pictures in their order, each
// question as the usual game shows it, and a name missed comes back as the round says.
#pragma once
#include "practice/round.h"
#include "quiz/moments.h"
#include "quiz/quizcontrols.h"
#include <array>
#include <vector>

namespace game {

class PracticeRound {
public:
    // The round of `chosen` (question numbers), played on `controls`, whose table and pictures it
    // takes over; r1's size as it stands now is its size before the first question.
    PracticeRound(quiz::Controls &controls, std::vector<int> chosen);

    // The question a position of the round shows (1 is the first).
    int questionAt(int position) const;
    // The round's share of the moments: a name chosen, a miss at the picture on screen.
    void chosen(const quiz::Choice &choice) { missed_ |= !choice.right; }
    // The name on screen is about to be answered right: a miss before it puts the name back in
    // the round, before the quiz looks for the next picture.
    void rightAnswerComing();

    // The questions as the round now stands, in order.
    const std::vector<int> &pictures() const { return round_.pictures(); }

private:
    void lay();
    // r1's AutoSize and size as the usual game has them when `question` comes on screen.
    void prepareR1(int question);

    struct R1Size {
        bool autoSize;
        int width, height;  // twips
    };

    quiz::Controls &controls_;
    practice::Round round_;
    std::array<forms::PictureBox *, quiz::kMostQuestions + 1> images_{};  // each question's picture
    std::vector<quiz::Question> table_;                                   // the round's, position by position
    R1Size firstR1_;                                                      // before the first question
    int position_ = 1;
    bool missed_ = false;
};

}  // namespace game
