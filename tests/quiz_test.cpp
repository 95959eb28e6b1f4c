// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers, the score and the question table, played through the window.
#include "printers.h"
#include "formfixture.h"
#include "questiontable.h"
#include "quiz/answers.h"
#include "quiz/questions.h"

namespace {

// Reads a label's position back in twips, in the order top, left, so it can be held against the
// quiz's slot constants.
quiz::Slot slotOf(forms::Label &l) { return {l.top(), l.left()}; }
// The tests write EXPECT_TRUE(a == b): EXPECT_EQ compares inside GoogleTest, where
// argument-dependent lookup would search quiz and not this unnamed namespace.
bool operator==(quiz::Slot a, quiz::Slot b) { return a.top == b.top && a.left == b.left; }

TEST_F(FormTest, AWrongAnswerCountsAMissAndChangesNothingElse)
{
    openQuiz();
    // Taken before the misses, so that the later comparison shows a miss neither hides nor shows a
    // control.
    const QSet<QString> shown = visibleControls();
    for (int i = 0; i < 3; ++i) click(*c().r2);
    EXPECT_EQ(c().fallos->caption(), "3");
    click(*c().r3);
    EXPECT_EQ(c().fallos->caption(), "4");
    EXPECT_EQ(c().aciertos->caption(), "0");
    EXPECT_EQ(c().contador->caption(), "1");
    EXPECT_EQ(visibleControls(), shown);
    EXPECT_EQ(c().r1->caption(), expected::kQuestions.front().r1);
    EXPECT_TRUE(slotOf(*c().r1) == quiz::kLeftSlot);
}

TEST_F(FormTest, TheTenthMissReadsTen)
{
    openQuiz();
    // Nine misses first, so that the tenth has to carry into a second digit.
    for (int i = 0; i < 9; ++i) click(*c().r3);
    EXPECT_EQ(c().fallos->caption(), "9");
    click(*c().r3);
    EXPECT_EQ(c().fallos->caption(), "10");
}

TEST_F(FormTest, LayoutsPutEachLabelInItsSlot)
{
    // The order matters: each layout has to move labels that the one before placed elsewhere.
    // Command4 puts r1 on the right, so Command3 must bring both r1 and r2 back.
    quiz::Command4_Click(c());
    EXPECT_TRUE(slotOf(*c().r1) == quiz::kRightSlot);
    EXPECT_TRUE(slotOf(*c().r2) == quiz::kLeftSlot);
    quiz::Command3_Click(c());
    EXPECT_TRUE(slotOf(*c().r1) == quiz::kLeftSlot);
    EXPECT_TRUE(slotOf(*c().r2) == quiz::kRightSlot);
    EXPECT_TRUE(slotOf(*c().r3) == quiz::kLowerSlot);
    quiz::Command5_Click(c());
    EXPECT_TRUE(slotOf(*c().r1) == quiz::kLowerSlot);
    EXPECT_TRUE(slotOf(*c().r3) == quiz::kLeftSlot);
}

TEST_F(FormTest, HidingAndShowingTheAnswersAdvancesTheQuestionNumber)
{
    openQuiz();
    quiz::Command2_Click(c());
    EXPECT_FALSE(c().r1->visible() || c().r2->visible() || c().r3->visible());
    quiz::Command1_Click(c());
    EXPECT_TRUE(c().r1->visible() && c().r2->visible() && c().r3->visible());
    EXPECT_EQ(c().contador->caption(), "2");
    EXPECT_TRUE(slotOf(*c().r1) == quiz::kLeftSlot);
}

TEST_F(FormTest, TheRightAnswerOfQuestionElevenIsSpelledAsInEnglish)
{
    openQuiz();
    goToQuestion(11);
    EXPECT_EQ(c().r1->caption(), "Crocodile");
}

TEST_F(FormTest, HippopotamusStandsAtItsOwnLeftSizedToItsText)
{
    openQuiz();
    goToQuestion(10);
    // 3700 is the question's own left; the left slot's is 3210, while the top stays the slot's
    // 3000.
    EXPECT_EQ(c().r1->left(), 3700);
    EXPECT_EQ(c().r1->top(), 3000);
    const QFontMetrics metrics(top()->findChild<QWidget *>("r1")->font());
    EXPECT_EQ(forms::twipsToPixelsX(c().r1->width()), metrics.horizontalAdvance("Hippopotamus"));
    // Question 11 uses the left slot with a fixed width, so both the special left and the sizing
    // to the caption must be undone.
    click(*c().r1);
    EXPECT_EQ(c().r1->left(), 3210);
    EXPECT_EQ(c().r1->width(), 1515);
}

TEST_F(FormTest, AQuestionNumberOutsideTheTableMakesTheRightAnswerDoNothing)
{
    openQuiz();
    const QString pastTheLast = QString::number(quiz::kQuestionCount + 1);
    // 0 and 36 lie just outside 1 to 35; the other two do not read as whole numbers.
    for (const QString &number : {QStringLiteral("0"), pastTheLast, QStringLiteral("abc"), QStringLiteral("1.5")}) {
        c().contador->setCaption(number);
        click(*c().r1);
        EXPECT_EQ(c().aciertos->caption(), "0") << number.toStdString();
        EXPECT_TRUE(c().Image[1]->visible()) << number.toStdString();
    }
    c().contador->setCaption(" 1");  // read as a number, the blank aside
    click(*c().r1);
    EXPECT_EQ(c().aciertos->caption(), "1");
}

}  // namespace
