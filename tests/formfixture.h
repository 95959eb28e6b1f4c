// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh game window per test, shown on the offscreen platform and driven through its QWindow,
// so that Qt's own hit testing decides which control a press reaches.
#pragma once
#include "forms/endprogram.h"
#include "forms/twips.h"
#include "forms/winapi.h"
#include "game/form1.h"
#include <QSet>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        forms::setEndAction([this] { ended = true; });
        form1 = std::make_unique<game::Form1>();
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }
    void TearDown() override { forms::setEndAction(nullptr); }

    QWidget *top() const { return form1->form().widget(); }
    QWindow *window() const { return top()->windowHandle(); }
    quiz::Controls &c() const { return form1->controls(); }

    // Pixel places of a point given in twips, as the window lays its controls out.
    static QPoint px(int leftTwips, int topTwips)
    {
        return {forms::twipsToPixelsX(leftTwips), forms::twipsToPixelsY(topTwips)};
    }

    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(window(), button, mods, at);
    }
    // A click in the middle of the part of the control that lies uppermost.
    void click(forms::Label &label) { click(centreOf(label)); }
    QPoint centreOf(forms::Label &label)
    {
        return QRect(px(label.left(), label.top()),
                     QSize(forms::twipsToPixelsX(label.width()), forms::twipsToPixelsY(label.height())))
            .center();
    }

    void openQuiz()
    {
        click(*c().Label4);
        click(*c().Label2);
    }
    // Answers right until question n is on screen.
    void goToQuestion(int n)
    {
        while (c().contador->caption().toInt() < n) click(*c().r1);
    }

    // Names of the controls that are visible, as "Label3(2)" for array elements.
    QSet<QString> visibleControls() const
    {
        QSet<QString> names;
        for (QWidget *w : top()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(top())) names.insert(w->objectName());
        return names;
    }

    std::unique_ptr<game::Form1> form1;
    bool ended = false;
};
