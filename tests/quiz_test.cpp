// Answers, the score and the question table, played through the window.
#include "formfixture.h"
#include "quiz/answers.h"
#include "quiz/questions.h"

namespace {

using quiz::Layout;

quiz::Slot slotOf(forms::Label &l) { return {l.top(), l.left()}; }
bool operator==(quiz::Slot a, quiz::Slot b) { return a.top == b.top && a.left == b.left; }

TEST_F(FormTest, AWrongAnswerCountsAMissAndChangesNothingElse)
{
    openQuiz();
    const QSet<QString> shown = visibleControls();
    for (int i = 0; i < 3; ++i) click(*c().r2);
    EXPECT_EQ(c().fallos->caption(), "3");
    click(*c().r3);
    EXPECT_EQ(c().fallos->caption(), "4");
    EXPECT_EQ(c().aciertos->caption(), "0");
    EXPECT_EQ(c().contador->caption(), "1");
    EXPECT_EQ(visibleControls(), shown);
    EXPECT_EQ(c().r1->caption(), "Bear");
    EXPECT_TRUE(slotOf(*c().r1) == quiz::kLeftSlot);
}

TEST_F(FormTest, TheTenthMissReadsTen)
{
    openQuiz();
    for (int i = 0; i < 9; ++i) click(*c().r3);
    EXPECT_EQ(c().fallos->caption(), "9");
    click(*c().r3);
    EXPECT_EQ(c().fallos->caption(), "10");
}

TEST_F(FormTest, LayoutsPutEachLabelInItsSlot)
{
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

// Every question as it comes on screen, with misses between the right answers: its picture
// alone at its Top, the names of its row in the slots of its layout, and r1's size.
TEST_F(FormTest, AWholeGameWithMissesFollowsTheTable)
{
    openQuiz();
    const auto table = quiz::questions();
    int misses = 0;
    for (int n = 1; n <= 35; ++n) {
        SCOPED_TRACE(n);
        const quiz::Question &q = table[n - 1];
        ASSERT_EQ(c().contador->caption(), QString::number(n));
        for (int k = 1; k <= 35; ++k) {
            EXPECT_EQ(c().Image[k]->visible(), k == n) << "picture " << k;
            if (k < n) {
                EXPECT_EQ(c().Image[k]->top(), 7000) << "picture " << k;
            }
        }
        EXPECT_EQ(c().Image[n]->top(), q.pictureTop);
        EXPECT_EQ(c().r1->caption(), q.right);
        EXPECT_EQ(c().r2->caption(), q.wrong2);
        EXPECT_EQ(c().r3->caption(), q.wrong3);
        const quiz::Slot r1Slot = q.layout == Layout::RightAnswerLeft    ? quiz::kLeftSlot
                                  : q.layout == Layout::RightAnswerRight ? quiz::kRightSlot
                                                                         : quiz::kLowerSlot;
        EXPECT_EQ(c().r1->top(), r1Slot.top);
        EXPECT_EQ(c().r1->left(), n == 10 ? 3700 : r1Slot.left);
        EXPECT_EQ(c().r2->width(), 1515);
        EXPECT_EQ(c().r3->width(), 1515);
        if (n == 10 || n == 17 || n == 33) {
            EXPECT_TRUE(c().r1->autoSize());
            EXPECT_NE(c().r1->width(), 1515);
        } else {
            EXPECT_FALSE(c().r1->autoSize());
            EXPECT_EQ(c().r1->width(), n >= 18 && n <= 32 ? 1320 : 1515);
        }
        if (n % 3 == 0) {
            click(*c().r2);
            click(*c().r3);
            misses += 2;
        }
        click(*c().r1);
        EXPECT_EQ(c().aciertos->caption(), QString::number(n));
        EXPECT_EQ(c().fallos->caption(), QString::number(misses));
    }
    EXPECT_EQ(c().contador->caption(), "35");
    EXPECT_FALSE(c().Image[35]->visible());
    EXPECT_EQ(c().Image[35]->top(), 7000);
    EXPECT_TRUE(c().Label10->visible());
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
    EXPECT_EQ(c().r1->left(), 3700);
    EXPECT_EQ(c().r1->top(), 3000);
    const QFontMetrics metrics(top()->findChild<QWidget *>("r1")->font());
    EXPECT_EQ(forms::twipsToPixelsX(c().r1->width()), metrics.horizontalAdvance("Hippopotamus"));
    click(*c().r1);
    EXPECT_EQ(c().r1->left(), 3210);
    EXPECT_EQ(c().r1->width(), 1515);
}

TEST_F(FormTest, AQuestionNumberOutsideTheTableMakesTheRightAnswerDoNothing)
{
    openQuiz();
    for (const char *number : {"0", "36", "abc", "1.5"}) {
        c().contador->setCaption(number);
        click(*c().r1);
        EXPECT_EQ(c().aciertos->caption(), "0") << number;
        EXPECT_TRUE(c().Image[1]->visible()) << number;
    }
    c().contador->setCaption(" 1");  // read as a number, the blank aside
    click(*c().r1);
    EXPECT_EQ(c().aciertos->caption(), "1");
}

}  // namespace
