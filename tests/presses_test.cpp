// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which control a press reaches: the topmost visible one whose rectangle holds it, else the
// window, whose press moves it.
#include "printers.h"
#include "formfixture.h"
#include "game/inventory.h"

namespace {

// The control that should take a press at p: the first visible one in the order of lying.
QString expectedTaker(QWidget *top, QPoint p)
{
    for (const game::ControlRow &row : game::inventory()) {
        const QString name = row.index < 0 ? QString(row.name) : QStringLiteral("%1(%2)").arg(row.name).arg(row.index);
        auto *w = top->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        if (w && w->isVisibleTo(top) && w->geometry().contains(p)) return name;
    }
    return {};
}

class PressTest : public FormTest {
protected:
    // Presses with the right button (which clicks nothing) over a grid of the whole window and
    // checks, point by point, that a move starts exactly where no visible control lies.
    void checkEveryPoint(const char *screen)
    {
        int controlPoints = 0;
        for (int y = 1; y < 504; y += 13)
            for (int x = 1; x < 610; x += 13) {
                const QPoint p(x, y);
                const bool onControl = !expectedTaker(top(), p).isEmpty();
                controlPoints += onControl;
                const int before = forms::windowMovesStarted();
                QTest::mousePress(window(), Qt::RightButton, {}, p);
                QTest::mouseRelease(window(), Qt::RightButton, {}, p);
                ASSERT_EQ(forms::windowMovesStarted() - before, onControl ? 0 : 1)
                    << screen << " at " << x << "," << y << " taker " << expectedTaker(top(), p).toStdString();
            }
        EXPECT_GT(controlPoints, 0) << screen;
        const QPoint home = top()->pos();
        top()->move(home);
    }
};

TEST_F(PressTest, TheWindowTakesPressesOnlyWhereNoVisibleControlLies)
{
    checkEveryPoint("title");
    click(*c().Label4);
    checkEveryPoint("story");
    click(*c().Label2);
    checkEveryPoint("quiz");
    goToQuestion(20);
    checkEveryPoint("question 20");
}

TEST_F(FormTest, EveryButtonAndShiftOnTheBackgroundStartsAMove)
{
    const QPoint hull(100, 360);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const Qt::KeyboardModifiers mods[] = {{}, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    for (Qt::MouseButton b : buttons)
        for (Qt::KeyboardModifiers m : mods) {
            const int before = forms::windowMovesStarted();
            click(hull, b, m);
            EXPECT_EQ(forms::windowMovesStarted(), before + 1) << b << " " << m.toInt();
        }
}

// A drag, press to release; returns how far the window had gone with the pointer on its way,
// and at the release.
std::pair<QPoint, QPoint> drag(QWindow *window, QWidget *top, QPoint from, QPoint by, Qt::MouseButton b,
                               Qt::KeyboardModifiers m)
{
    const QPoint home = top->pos();
    QTest::mousePress(window, b, m, from);
    QTest::mouseMove(window, from + by);
    const QPoint onTheWay = top->pos() - home;
    // The pointer stays where the move left it, which the window may have followed.
    QTest::mouseRelease(window, b, m, from + by + home - top->pos());
    const QPoint travel = top->pos() - home;
    top->move(home);
    return {onTheWay, travel};
}

TEST_F(FormTest, EveryButtonAndShiftDragsTheWindowByTheBackground)
{
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const Qt::KeyboardModifiers mods[] = {{}, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    for (Qt::MouseButton b : buttons)
        for (Qt::KeyboardModifiers m : mods)
            EXPECT_EQ(drag(window(), top(), QPoint(100, 360), QPoint(60, 40), b, m),
                      std::pair(QPoint(60, 40), QPoint(60, 40)))
                << b << " " << m.toInt();
}

TEST_F(FormTest, ADragFromALabelLeavesTheWindowWhereItIs)
{
    // The title, a letter outside the hot area, and the credit line.
    for (QPoint p : {px(3960 + 1000, 1440 + 1000), px(8060, 5990), px(4200 + 900, 3960 + 120)})
        EXPECT_EQ(drag(window(), top(), p, QPoint(60, 40), Qt::RightButton, {}), std::pair(QPoint(0, 0), QPoint(0, 0)))
            << p.x() << "," << p.y();
}

TEST_F(FormTest, APressOnALabelOrPictureNeverStartsAMove)
{
    auto pressEveryVisibleControl = [&](const char *screen) {
        for (QWidget *w : top()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(top()) || expectedTaker(top(), w->geometry().center()) != w->objectName()) continue;
            const int before = forms::windowMovesStarted();
            // Pressed and released away from it, so that no click is made.
            QTest::mousePress(window(), Qt::LeftButton, {}, w->geometry().center());
            QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(605, 2));
            EXPECT_EQ(forms::windowMovesStarted(), before) << screen << " " << w->objectName().toStdString();
        }
    };
    pressEveryVisibleControl("title");
    click(*c().Label4);
    pressEveryVisibleControl("story");
    click(*c().Label2);
    pressEveryVisibleControl("quiz");
}

TEST_F(FormTest, LettersOutsideTheHotAreaTakeThePressAndDoNothing)
{
    // "  G " begins left of the strip, " A " ends right of it.
    for (QPoint p : {px(8060, 5990), px(8660, 6250)}) {
        const int before = forms::windowMovesStarted();
        click(p);
        EXPECT_EQ(forms::windowMovesStarted(), before);
        EXPECT_TRUE(c().Label4->visible()) << p.x();
        EXPECT_FALSE(c().Label5[0]->visible()) << p.x();
    }
}

TEST_F(FormTest, InQuestionTwentyThePictureCoveringTheRightSlotTakesThePress)
{
    openQuiz();
    goToQuestion(20);
    // Image20 reaches over r2's top-left corner (195 x 375 twips).
    const QPoint overlap = px(5520 + 90, 2640 + 180);
    EXPECT_EQ(expectedTaker(top(), overlap), "Image20");
    click(overlap);
    EXPECT_EQ(c().fallos->caption(), "0");
    click(px(5520 + 1000, 2640 + 300));  // r2 beyond the picture
    EXPECT_EQ(c().fallos->caption(), "1");
}

TEST_F(FormTest, BothMinimiseElementsLieTogetherAndTheUpperTakesThePress)
{
    QWidget *upper = top()->findChild<QWidget *>("Label9(1)");
    QWidget *lower = top()->findChild<QWidget *>("Label9(0)");
    EXPECT_EQ(upper->geometry(), lower->geometry());
    EXPECT_EQ(top()->childAt(upper->geometry().center()), upper);
}

}  // namespace
