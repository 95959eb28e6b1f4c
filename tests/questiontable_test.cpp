// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game played against the designed question table, and the presses where a picture and
// the right answer lie over each other.
#include "printers.h"
#include "formfixture.h"
#include "questiontable.h"
#include <QFontMetrics>
#include <vector>

namespace {

using expected::kQuestions;

QRect pixelRect(QRect twips)
{
    return forms::twipsToPixelRect(twips.left(), twips.top(), twips.width(), twips.height());
}

class TableTest : public FormTest {
protected:
    QWidget *widget(const QString &name) const { return top()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly); }

    void expectAt(forms::Label &label, expected::SlotPlace place, const char *what)
    {
        EXPECT_EQ(label.top(), place.top) << what;
        EXPECT_EQ(label.left(), place.left) << what;
    }

    // Question q as it stands on screen.
    void expectOnScreen(const expected::Question &q)
    {
        for (int k = 1; k <= quiz::kQuestionCount; ++k) {
            EXPECT_EQ(c().Image[k]->visible(), k == q.n) << "picture " << k;
            if (k != q.n) {
                EXPECT_EQ(c().Image[k]->top(), quiz::kParkedTop) << "picture " << k;
            }
        }
        EXPECT_EQ(c().Image[q.n]->top(), q.pictureTop);
        EXPECT_EQ(widget(QStringLiteral("Image%1").arg(q.n))->geometry(), pixelRect(expected::pictureBox(q)));
        EXPECT_EQ(c().r1->caption(), q.r1);
        EXPECT_EQ(c().r2->caption(), q.r2);
        EXPECT_EQ(c().r3->caption(), q.r3);
        EXPECT_TRUE(c().r1->visible() && c().r2->visible() && c().r3->visible());
        expected::SlotPlace r1Place = expected::placeOf(q.r1Slot);
        if (q.r1Left) r1Place.left = q.r1Left;
        expectAt(*c().r1, r1Place, "r1");
        expectAt(*c().r2, expected::r2Place(q), "r2");
        expectAt(*c().r3, expected::r3Place(q), "r3");
        // r1's height follows its caption once it has been sized to it; the others keep theirs.
        for (forms::Label *other : {c().r2, c().r3}) {
            EXPECT_EQ(other->width(), expected::kAnswerWidth);
            EXPECT_EQ(other->height(), expected::kAnswerHeight);
        }
        EXPECT_EQ(c().r1->autoSize(), q.r1AutoSize);
        if (q.r1Width) {
            EXPECT_EQ(c().r1->width(), q.r1Width);
        } else {
            const QFontMetrics metrics(widget("r1")->font());
            EXPECT_EQ(forms::twipsToPixelsX(c().r1->width()), metrics.horizontalAdvance(q.r1))
                << "sized to its caption";
        }
    }
};

// Misses before some right answers change nothing of the row on screen.
TEST_F(TableTest, AWholeGamePlaysTheDesignedTable)
{
    openQuiz();
    int misses = 0;
    for (const expected::Question &q : kQuestions) {
        SCOPED_TRACE(q.n);
        ASSERT_EQ(c().contador->caption(), QString::number(q.n));
        expectOnScreen(q);
        if (q.n % 4 == 2) {
            click(*c().r2);
            click(*c().r3);
            misses += 2;
            expectOnScreen(q);
        }
        click(*c().r1);
        EXPECT_EQ(c().aciertos->caption(), QString::number(q.n));
        EXPECT_EQ(c().fallos->caption(), QString::number(misses));
    }
    EXPECT_EQ(c().contador->caption(), QString::number(quiz::kQuestionCount));
    for (int k = 1; k <= quiz::kQuestionCount; ++k) {
        EXPECT_FALSE(c().Image[k]->visible()) << k;
        EXPECT_EQ(c().Image[k]->top(), quiz::kParkedTop) << k;
    }
    EXPECT_FALSE(c().r1->visible() || c().r2->visible() || c().r3->visible());
    EXPECT_TRUE(c().Label10->visible());
    EXPECT_EQ(c().Label10->top(), 2160);
    EXPECT_TRUE(c().Label6->visible() && c().Label7->visible());
}

// The first question comes on screen from the table the quiz plays, as every later one does:
// with another first row in the table, the first screen shows that row and nothing of the
// game's own. Each case is the row given and how the window must then stand.
TEST_F(TableTest, TheFirstScreenShowsWhateverTheTableSaysOfQuestionOne)
{
    using enum quiz::Layout;
    using expected::Left, expected::Right, expected::Lower;
    const struct {
        quiz::Question row;
        expected::Question onScreen;  // Image1's box keeps its place and size
    } cases[] = {
        {{1200, RightAnswerLower, "Goose", "Hen", "Crab", {}},
         {1, 3960, 1200, 1665, 1305, false, Lower, "Goose", "Hen", "Crab", false, 1515, 0}},
        {{960, RightAnswerRight, "Owl", "Bee", "Wasp", {true, {}, {}}},
         {1, 3960, 960, 1665, 1305, false, Right, "Owl", "Bee", "Wasp", true, 0, 0}},
        {{1680, RightAnswerLeft, "Hippopotamus", "Ant", "Fox", {true, {}, 3700}},
         {1, 3960, 1680, 1665, 1305, false, Left, "Hippopotamus", "Ant", "Fox", true, 0, 3700}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.row.right);
        std::vector<quiz::Question> table(quiz::questions().begin(), quiz::questions().end());
        table.front() = k.row;
        form1 = std::make_unique<game::Form1>();
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        c().table = table;
        openQuiz();
        ASSERT_EQ(c().contador->caption(), "1");
        expectOnScreen(k.onScreen);
        // The second question follows from there as in every game.
        click(*c().r1);
        EXPECT_EQ(c().r1->caption(), kQuestions[1].r1);
        EXPECT_EQ(c().Image[2]->top(), kQuestions[1].pictureTop);
        EXPECT_FALSE(c().Image[1]->visible());
    }
}

// Every picture from Image2 on lies over r1: where its box covers r1's, a press reaches the
// picture and counts nothing; on the rest of r1 it is a right answer.
TEST_F(TableTest, PicturesThatCoverTheRightAnswerTakeThePressesThere)
{
    const QSet<int> covering{7, 8, 12, 18, 20, 25, 27, 31, 34};
    openQuiz();
    for (const expected::Question &q : kQuestions) {
        SCOPED_TRACE(q.n);
        const QRect r1 = widget("r1")->geometry(), picture = pixelRect(expected::pictureBox(q));
        const QRect overlap = r1.intersected(picture);
        ASSERT_EQ(!overlap.isEmpty(), covering.contains(q.n)) << "the table's boxes against the list of overlaps";
        if (!overlap.isEmpty()) {
            for (QPoint p : {overlap.center(), overlap.topLeft(), overlap.bottomRight()}) {
                click(p);
                EXPECT_EQ(c().aciertos->caption(), QString::number(q.n - 1)) << "pressed at " << p.x() << "," << p.y();
                EXPECT_EQ(c().fallos->caption(), "0");
                EXPECT_EQ(c().contador->caption(), QString::number(q.n));
            }
        }
        // The corner of r1 farthest from the picture is r1's own.
        QPoint free = r1.center();
        for (QPoint corner : {r1.topLeft(), r1.topRight(), r1.bottomLeft(), r1.bottomRight()})
            if (!picture.contains(corner)) free = corner;
        ASSERT_FALSE(picture.contains(free));
        click(free);
        ASSERT_EQ(c().aciertos->caption(), QString::number(q.n));
    }
}

// r1 and r3 lie over Image1, the one picture below them: moved to cover them, it takes no press.
TEST_F(TableTest, TheAnswersLieOverThePictureOfTheFirstQuestion)
{
    openQuiz();
    c().Image[1]->setTop(2400);  // over r1 in the left slot and r3 in the lower one
    const QRect picture = widget("Image1")->geometry();
    const QRect onR3 = widget("r3")->geometry().intersected(picture);
    ASSERT_FALSE(onR3.isEmpty());
    click(onR3.center());
    EXPECT_EQ(c().fallos->caption(), "1");
    const QRect onR1 = widget("r1")->geometry().intersected(picture);
    ASSERT_FALSE(onR1.isEmpty());
    click(onR1.center());
    EXPECT_EQ(c().aciertos->caption(), "1");
}

}  // namespace
