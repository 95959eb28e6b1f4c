// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The round's table for the quiz, and r1 made before each question as the usual game leaves it
// there: its questions change r1's size only where the one before left it otherwise.
#include "game/practiceround.h"

namespace game {

PracticeRound::PracticeRound(quiz::Controls &controls, std::vector<int> chosen)
    : controls_(controls), round_(std::move(chosen)),
      images_(controls.Image), firstR1_{controls.r1->autoSize(), controls.r1->width(), controls.r1->height()}
{
    lay();
    prepareR1(questionAt(1));
}

void PracticeRound::prepareR1(int question)
{
    forms::Label &r1 = *controls_.r1;
    r1.setAutoSize(firstR1_.autoSize);
    r1.setWidth(firstR1_.width);
    r1.setHeight(firstR1_.height);
    const auto table = quiz::questions();
    for (int i = 0; i < question - 1; ++i) {
        const quiz::R1Adjustment &change = table[size_t(i)].r1;
        if (change.autoSize) r1.setAutoSize(*change.autoSize);
        if (change.width) r1.setWidth(*change.width);
    }
}

void PracticeRound::lay()
{
    table_.clear();
    for (int q : round_.pictures()) table_.push_back(quiz::questions()[size_t(q - 1)]);
    controls_.table = table_;
    for (size_t i = 0; i < round_.pictures().size(); ++i)
        controls_.Image[i + 1] = images_[size_t(round_.pictures()[i])];
}

int PracticeRound::questionAt(int position) const
{
    const auto &p = round_.pictures();
    return position >= 1 && size_t(position) <= p.size() ? p[size_t(position - 1)] : 0;
}

void PracticeRound::rightAnswerComing()
{
    round_.answered(size_t(position_ - 1), missed_);
    lay();
    ++position_;
    missed_ = false;
    if (const int next = questionAt(position_)) prepareR1(next);
}

}  // namespace game
