// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The question table and the step from one question to the next.
#include "quiz/questions.h"
#include "forms/textnumbers.h"
#include "quiz/answers.h"
#include "quiz/quizcontrols.h"
#include <array>

namespace quiz {

namespace {
using enum Layout;
// Three empty optionals mean "leave r1 as it is", not "put r1 back": the autoSize of false and the
// width of 1515 that question 11 sets are not undone by the rows after it, until question 17 turns
// autoSize on again.
constexpr R1Adjustment none{};

// constexpr, so that it is whole before anything reads it at start-up (the window's design reads
// the first question's names).
constexpr std::array<Question, kQuestionCount> kQuestions{{
    {1440, RightAnswerLeft, "Bear", "Chick", "Fish", none},
    {1440, RightAnswerLeft, "Whale", "Snail", "Cow", none},
    {1440, RightAnswerRight, "Sheep", "Hen", "Goat", none},
    {1320, RightAnswerLower, "Frog", "Squirrel", "Crab", none},
    {1680, RightAnswerLower, "Dolphin", "Fox", "Horse", none},
    {1560, RightAnswerLeft, "Pig", "Toad", "Crab", none},
    {1320, RightAnswerRight, "Duck", "Camel", "Bee", none},
    {1320, RightAnswerLeft, "Monkey", "Ant", "Lion", none},
    {1440, RightAnswerLower, "Turkey", "Swan", "Goat", none},
    {1560, RightAnswerLeft, "Hippopotamus", "Firefly", "Rabbit", {true, {}, 3700}},
    {1800, RightAnswerLeft, "Crocodile", "Chicken", "Butterfly", {false, 1515, 3210}},
    {1440, RightAnswerRight, "Buffalo", "Bat", "Bull", none},
    {1200, RightAnswerLower, "Elephant", "Ferret", "Fly", none},
    {1800, RightAnswerRight, "Bird", "Deer", "Eagle", none},
    {1680, RightAnswerLower, "Cow", "Mare", "Moose", none},
    {1560, RightAnswerLeft, "Octopus", "Parrot", "Seal", none},
    {960, RightAnswerLower, "Kangaroo", "Lamb", "Mare", {true, {}, {}}},
    {1320, RightAnswerRight, "Tiger", "Toad", "Viper", {false, 1320, {}}},
    {1200, RightAnswerLower, "Rabbit", "Horse", "Snail", none},
    {1080, RightAnswerLeft, "Donkey", "Cat", "Cock", none},
    {1680, RightAnswerLower, "Snake", "Spider", "Vulture", none},
    {1200, RightAnswerLeft, "Bull", "Ferret", "Bat", none},
    {1200, RightAnswerRight, "Giraffe", "Fly", "Fox", none},
    {960, RightAnswerLeft, "Camel", "Calf", "Cougar", none},
    {1440, RightAnswerRight, "Seal", "Shark", "Oyster", none},
    {1560, RightAnswerLower, "Ostrich", "Otter", "Mare", none},
    {1560, RightAnswerRight, "Squirrel", "Pony", "Pelican", none},
    {720, RightAnswerLeft, "Cat", "Crab", "Crow", none},
    {1680, RightAnswerLower, "Dog", "Deer", "Calf", none},
    {1320, RightAnswerLower, "Cock", "Hyena", "Jackal", none},
    {1200, RightAnswerLeft, "Horse", "Deer", "Cat", none},
    {1320, RightAnswerLower, "Crab", "Cougar", "Cow", none},
    {1320, RightAnswerLeft, "Penguin", "Owl", "Ox", {true, {}, {}}},
    {1200, RightAnswerRight, "Lion", "Lamb", "Hare", {false, 1515, {}}},
    {1560, RightAnswerLower, "Wasp", "Walrus", "Toad", none},
}};

constexpr int kEndCaptionTop = 2160;

// Has no default case: a layout added to the enum without a case here would leave the names where
// the question before had them.
void layOut(Controls &c, Layout layout)
{
    switch (layout) {
    case RightAnswerLeft: Command3_Click(c); break;
    case RightAnswerRight: Command4_Click(c); break;
    case RightAnswerLower: Command5_Click(c); break;
    }
}

// Hidden before it is moved, so that the picture is not seen to jump; showQuestion likewise sets
// the Top first and shows the picture after.
void park(forms::PictureBox &picture)
{
    picture.setVisible(false);
    picture.setTop(kParkedTop);
}
}  // namespace

// The span points into a constant that lives as long as the program, so a Controls may keep it.
std::span<const Question> questions() { return kQuestions; }

void showQuestion(Controls &c, int n)
{
    // Not checked: n must be from 1 to the table's size. The table counts from 0 but Image from 1,
    // hence n - 1 here and n below.
    const Question &q = c.table[size_t(n - 1)];
    // Must come before r1's own changes, as the layout places r1 too: question 10 takes the left
    // layout and then moves r1 to 3700.
    layOut(c, q.layout);
    c.Image[n]->setTop(q.pictureTop);
    c.Image[n]->setVisible(true);
    if (q.r1.autoSize) c.r1->setAutoSize(*q.r1.autoSize);
    if (q.r1.width) c.r1->setWidth(*q.r1.width);
    if (q.r1.left) c.r1->setLeft(*q.r1.left);
    c.r1->setCaption(QString::fromUtf8(q.right));
    c.r2->setCaption(QString::fromUtf8(q.wrong2));
    c.r3->setCaption(QString::fromUtf8(q.wrong3));
}

Answered r1_Click(Controls &c)
{
    // Kept as a double and compared whole: 2.5 matches no question, where a cast to int would have
    // made it 2.
    const double number = forms::numberFromText(c.contador->caption());
    const int last = static_cast<int>(c.table.size());
    int n = 0;
    for (int i = 1; i <= last && n == 0; ++i)
        if (number == i) n = i;
    if (n == 0) return {};  // no question has that number: nothing to do

    // Only after the number has matched, so that a stray number adds no hit.
    addOne(*c.aciertos);
    Command2_Click(c);
    park(*c.Image[n]);
    if (n == last) {
        c.Label10->setTop(kEndCaptionTop);
        c.Label10->setVisible(true);
        return {n, true};
    }
    showQuestion(c, n + 1);
    // Moves the number on to n + 1, in step with the picture just shown; without it the next right
    // answer would match n again. After the last question it is not called, so the names stay
    // hidden.
    Command1_Click(c);
    return {n, false};
}

}  // namespace quiz
