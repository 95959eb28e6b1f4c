// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The four screens: what each shows, and the clicks that lead from one to the next.
#include "printers.h"
#include "formfixture.h"
#include "questiontable.h"

namespace {

// Plays the form through clicks and compares the names of the controls then visible with unions of
// the sets below, so a control left over from the screen before fails as surely as a missing one.
// The marks belong to every screen, while the letters stay through title and story and go only
// when the quiz opens. Beside visibility the tests check positions, since what leaves a screen is
// also moved to quiz::kParkedTop. The expected pictures, names and places come from the table in
// expected, not from the form.
const QSet<QString> kMarks{"Label8", "Label9(0)", "Label9(1)"};
const QSet<QString> kLetters{"Label3(0)", "Label3(1)", "Label3(2)", "Label3(3)", "Label3(4)"};
const QSet<QString> kStory{"Label5(0)", "Label5(1)", "Label5(2)", "Label5(3)", "Label5(4)"};
const QSet<QString> kScore{"Label6", "Label7", "aciertos", "fallos"};
const QSet<QString> kAnswers{"r1", "r2", "r3"};

// Sets have no order and hold a name once, so the parts may be listed in any order or overlap
// without changing the comparison.
QSet<QString> join(std::initializer_list<QSet<QString>> parts)
{
    QSet<QString> all;
    for (const auto &p : parts) all.unite(p);
    return all;
}

TEST_F(FormTest, TitleScreenShowsTitleCreditLettersAndMarks)
{
    EXPECT_EQ(visibleControls(), join({kMarks, kLetters, {"Label1", "Label11", "Label4"}}));
    EXPECT_EQ(c().Label1->top(), 1440);
    EXPECT_EQ(c().r1->top(), 3000);
    EXPECT_EQ(c().r2->top(), 2640);
    EXPECT_EQ(c().r3->top(), 3600);
    EXPECT_EQ(c().r3->left(), 4560);
}

TEST_F(FormTest, LettersOpenTheStoryThenTheQuiz)
{
    click(px(8400, 5700));  // between two letters, still on the hot area
    EXPECT_EQ(visibleControls(), join({kMarks, kLetters, kStory, {"Label2"}}));
    // The visible set already shows that these are gone; the tops show that they were moved away
    // too, not just hidden.
    EXPECT_EQ(c().Label1->top(), quiz::kParkedTop);
    EXPECT_EQ(c().Label11->top(), quiz::kParkedTop);
    EXPECT_EQ(c().Label4->top(), quiz::kParkedTop);

    click(*c().Label5[2]);  // a story line does nothing
    EXPECT_EQ(visibleControls(), join({kMarks, kLetters, kStory, {"Label2"}}));

    click(px(8300, 5300));  // on the "J"
    EXPECT_EQ(visibleControls(), join({kMarks, kScore, kAnswers, {"Image1"}}));
    const expected::Question &first = expected::kQuestions.front();
    EXPECT_EQ(c().Image[1]->top(), first.pictureTop);
    EXPECT_EQ(c().Image[1]->left(), first.pictureLeft);
    // The table gives the slot of r1 alone; the places of r2 and r3 are worked out from the whole
    // question.
    const expected::SlotPlace r1 = expected::placeOf(first.r1Slot), r2 = expected::r2Place(first),
                              r3 = expected::r3Place(first);
    const struct {
        forms::Label *label;
        const char *caption;
        int left, top;
    } places[] = {
        {c().r1, first.r1, r1.left, r1.top}, {c().r2, first.r2, r2.left, r2.top}, {c().r3, first.r3, r3.left, r3.top}};
    for (const auto &s : places) {
        EXPECT_EQ(s.label->caption(), s.caption);
        EXPECT_EQ(s.label->left(), s.left) << s.caption;
        EXPECT_EQ(s.label->top(), s.top) << s.caption;
    }
    EXPECT_EQ(c().aciertos->caption(), "0");
    EXPECT_EQ(c().fallos->caption(), "0");
    // The letters were still in the visible set on the story, so it is this second click that
    // parks them, together with the story lines.
    for (forms::Label *l : c().Label3) EXPECT_EQ(l->top(), quiz::kParkedTop);
    for (forms::Label *l : c().Label5) EXPECT_EQ(l->top(), quiz::kParkedTop);
    EXPECT_EQ(c().Label2->top(), quiz::kParkedTop);
}

TEST_F(FormTest, WhereTheLettersStoodNothingHappensOnceTheQuizIsOpen)
{
    openQuiz();
    // Taken after the quiz has opened, so the clicks below are measured against the quiz and not
    // against the title.
    const QSet<QString> before = visibleControls();
    for (QPoint p : {px(8400, 5300), px(8400, 5750), px(8400, 6500)}) click(p);
    EXPECT_EQ(visibleControls(), before);
    EXPECT_EQ(c().aciertos->caption(), "0");
    EXPECT_EQ(c().fallos->caption(), "0");
}

TEST_F(FormTest, TheEndScreenKeepsTheScoreAndNothingElseCounts)
{
    openQuiz();
    goToQuestion(quiz::kQuestionCount);
    // The right name on the last question ends the quiz instead of opening another, so the counter
    // stays at kQuestionCount and does not go one past it.
    click(*c().r1);
    EXPECT_EQ(visibleControls(), join({kMarks, kScore, {"Label10"}}));
    EXPECT_EQ(c().Label10->top(), 2160);
    EXPECT_EQ(c().Label10->caption(), "F i n ");
    EXPECT_EQ(c().contador->caption(), QString::number(quiz::kQuestionCount));
    EXPECT_EQ(c().aciertos->caption(), QString::number(quiz::kQuestionCount));
    // Where the answers stood, nothing is left to press.
    for (QPoint p : {px(3700, 3200), px(6000, 2800), px(5200, 3800), px(4500, 2000)}) click(p);
    EXPECT_EQ(c().aciertos->caption(), QString::number(quiz::kQuestionCount));
    EXPECT_EQ(c().fallos->caption(), "0");
}

}  // namespace
