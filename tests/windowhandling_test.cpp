// Minimise, exit, unload and the held height, on the real window.
#include "formfixture.h"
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
    EXPECT_EQ(form1->form().height(), 7560);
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
    top()->showNormal();
    EXPECT_EQ(top()->height(), 504);
}

TEST_F(FormTest, AClosingWindowRunsTheUnloadAndCloses)
{
    EXPECT_TRUE(top()->close());
    EXPECT_FALSE(top()->isVisible());
    EXPECT_FALSE(ended);
}

}  // namespace
