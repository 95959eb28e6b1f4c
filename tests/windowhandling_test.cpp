// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Minimise, exit, unload and the held height, on the real window.
#include "printers.h"
#include "formfixture.h"
#include "forms/regions.h"
#include "window/windowhandling.h"
#include <QCloseEvent>

namespace {

TEST_F(FormTest, EitherMinimiseElementMinimisesAndARestoreKeepsTheGame)
{
    openQuiz();
    click(*c().r1);
    click(*c().r2);
    const QSet<QString> shown = visibleControls();
    QWidget *mark = top()->findChild<QWidget *>("Label9(1)");
    click(mark->geometry().center());
    EXPECT_EQ(form1->form().windowState(), forms::Minimised);
    top()->showNormal();
    EXPECT_EQ(form1->form().windowState(), forms::Normal);
    EXPECT_EQ(visibleControls(), shown);
    EXPECT_EQ(c().contador->caption(), "2");
    EXPECT_EQ(c().aciertos->caption(), "1");
    EXPECT_EQ(c().fallos->caption(), "1");
    EXPECT_EQ(form1->form().height(), window::kDesignHeight);
    EXPECT_EQ(form1->form().width(), 9150);
    // The element below is reached as the program's own call would reach it.
    ::window::Label9_Click(form1->form(), 0);
    EXPECT_EQ(form1->form().windowState(), forms::Minimised);
}

TEST_F(FormTest, TheExitMarkEndsAtOnceInTheMiddleOfTheQuiz)
{
    openQuiz();
    goToQuestion(5);
    bool unloaded = false;
    form1->form().onUnload = [&](int &) { unloaded = true; };
    click(top()->findChild<QWidget *>("Label8")->geometry().center());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(unloaded);
}

TEST_F(FormTest, TheHeightIsHeldInTheNormalStateOnly)
{
    top()->resize(610, 300);
    EXPECT_EQ(top()->height(), 504);
    top()->showMinimized();
    const int width = top()->width();
    ::window::Form_Resize(form1->form());
    EXPECT_EQ(top()->width(), width);
    // A height that differs while minimised is left as it is, by the resize it raises and by
    // the handler called once more.
    top()->resize(width, 300);
    EXPECT_EQ(top()->height(), 300);
    ::window::Form_Resize(form1->form());
    EXPECT_EQ(top()->height(), 300);
    EXPECT_EQ(top()->width(), width);
    top()->showNormal();
    EXPECT_EQ(top()->height(), 504);
}

TEST_F(FormTest, AClosingWindowRunsTheUnloadAndCloses)
{
    // The program's own handler still runs, seen through a wrapper round it.
    const auto unload = form1->form().onUnload;
    ASSERT_TRUE(unload);
    int runs = 0, cancelSeen = -1;
    form1->form().onUnload = [&](int &cancel) {
        ++runs;
        unload(cancel);
        cancelSeen = cancel;
    };
    const int regions = forms::liveRegions();
    EXPECT_TRUE(top()->close());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cancelSeen, 0) << "the cancel flag is left as it came";
    EXPECT_EQ(forms::liveRegions(), regions) << "the unload deletes no region";
    EXPECT_FALSE(top()->isVisible());
    EXPECT_FALSE(ended);
}

}  // namespace
