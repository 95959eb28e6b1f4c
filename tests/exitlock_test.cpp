// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lock on the exit, on the real window: the X and Ctrl+Q do nothing, Ctrl+Shift+Q ends the
// game, and minimise, drag and the window system's close work as before.
#include "printers.h"
#include "formfixture.h"
#include "settings/settings.h"

namespace {

class ExitLockTest : public FormTest {
protected:
    // The window built again with the settings given, as the game starts with them.
    void start(bool locked)
    {
        settings::Settings settings;
        settings.set("classroom/lock-exit", locked);
        form1 = std::make_unique<game::Form1>();
        form1->useSettings(settings);
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        QTest::qWait(0);  // the window's looks, the hand among them, come just after it shows
    }
    QWidget *mark() const { return top()->findChild<QWidget *>("Label8"); }
};

TEST_F(ExitLockTest, WhatEndsTheGameWithTheExitLockedAndWithout)
{
    const auto key = [this](Qt::KeyboardModifiers mods) {
        return [this, mods] { QTest::keyClick(window(), Qt::Key_Q, mods); };
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    struct Case {
        const char *what;
        std::function<void()> act;
        bool endsUnlocked, endsLocked;
    } cases[] = {
        {"the X", [this] { click(mark()->geometry().center()); }, true, false},
        {"Ctrl+Q", key(ctrl), true, false},
        {"Ctrl+Shift+Q", key(ctrl | shift), true, true},
        {"Ctrl+Alt+Q", key(ctrl | alt), false, false},
        {"Ctrl+Alt+Shift+Q", key(ctrl | alt | shift), false, false},
        {"Q", key({}), false, false},
    };
    for (bool locked : {false, true}) {
        for (const Case &tc : cases) {
            SCOPED_TRACE(std::string(tc.what) + (locked ? ", locked" : ", unlocked"));
            start(locked);
            openQuiz();
            goToQuestion(3);
            bool unloaded = false;
            form1->form().onUnload = [&](int &) { unloaded = true; };
            ended = false;
            tc.act();
            EXPECT_EQ(ended, locked ? tc.endsLocked : tc.endsUnlocked);
            EXPECT_FALSE(unloaded);
            EXPECT_EQ(c().contador->caption(), "3") << "the game goes on where it was";
            EXPECT_TRUE(c().r1->visible());
        }
    }
}

TEST_F(ExitLockTest, TheLockedMarkShowsTheArrowAndTheOtherMarksTheirHand)
{
    start(true);
    EXPECT_EQ(mark()->cursor().shape(), Qt::ArrowCursor);
    for (const char *name : {"Label9(0)", "Label9(1)", "Label4"})
        EXPECT_EQ(top()->findChild<QWidget *>(name)->cursor().shape(), Qt::BitmapCursor) << name;
    EXPECT_EQ(mark()->toolTip(), " Salir ");
}

TEST_F(ExitLockTest, MinimiseDragAndTheWindowSystemsCloseStillWork)
{
    start(true);
    openQuiz();
    // A press on the locked mark is still the mark's: it moves nothing.
    const int moves = forms::windowMovesStarted();
    QTest::mousePress(window(), Qt::LeftButton, {}, mark()->geometry().center());
    QTest::mouseRelease(window(), Qt::LeftButton, {}, mark()->geometry().center());
    EXPECT_EQ(forms::windowMovesStarted(), moves);
    // The hull moves the window, as ever.
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(300, 400));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(300, 400));
    EXPECT_EQ(forms::windowMovesStarted(), moves + 1);
    click(top()->findChild<QWidget *>("Label9(1)")->geometry().center());
    EXPECT_EQ(form1->form().windowState(), forms::Minimised);
    top()->showNormal();
    EXPECT_TRUE(top()->close()) << "a close by the window system still ends it";
    EXPECT_FALSE(top()->isVisible());
    EXPECT_FALSE(ended);
}

}  // namespace
