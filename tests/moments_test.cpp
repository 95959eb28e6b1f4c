// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's moments as the real window says them: each once, in its order, with the input that
// made it, whether the child plays with the mouse, a finger, the keys or the one switch.
#include "printers.h"
#include "formfixture.h"
#include "handclock.h"
#include "questiontable.h"
#include "settings/settings.h"
#include "soundrecorder.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointingDevice>
#include <QStyleHints>

namespace {

using quiz::Input;

const char *nameOf(Input input)
{
    switch (input) {
    case Input::Mouse: return "mouse";
    case Input::Touch: return "touch";
    case Input::Key: return "key";
    case Input::Switch: return "switch";
    }
    return "?";
}

class MomentsTest : public FormTest {
protected:
    // A new game, with the scan on for the switch and off for the rest: with it on, Enter is the
    // switch's.
    void startWith(Input input)
    {
        form1->scanning().useClock(nullptr);
        form1.reset();
        form1 = std::make_unique<game::Form1>();
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settings::Settings settings;
        if (input == Input::Switch) settings.set("access/scan", 2.0);
        form1->useSettings(settings);
        form1->scanning().useClock(&clock);
        heard.clear();
        form1->moments().listen({
            .quizOpened = [this] { heard << "quiz opened"; },
            .questionShown = [this](int n) { heard << QStringLiteral("question %1 shown").arg(n); },
            .chosen = [this](const quiz::Choice &c) { heard << said(c); },
            .ended = [this] { heard << "ended"; },
        });
    }
    void TearDown() override
    {
        form1->scanning().useClock(nullptr);
        FormTest::TearDown();
    }

    static QString said(const quiz::Choice &c)
    {
        return QStringLiteral("%1 chosen, %2, question %3%4, by %5")
            .arg(c.caption, c.right ? "right" : "wrong")
            .arg(c.question)
            .arg(c.last ? ", the last" : "")
            .arg(nameOf(c.input));
    }

    // A key pressed and let go through the window, with no stamp of the window system's: it
    // happened as it is handled, on the scan's clock.
    void key(Qt::Key k)
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
            QCoreApplication::sendEvent(window(), &event);
        }
    }
    void tap(forms::Label &label)
    {
        static QPointingDevice *finger = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        // Long enough after any earlier tap for this one not to be the second of a double tap.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        const QPoint at = centreOf(label);
        QTest::touchEvent(window(), finger).press(0, at, window());
        QTest::touchEvent(window(), finger).release(0, at, window());
    }
    forms::Label *focused() const { return form1->keyboard().focused(); }

    // The label clicked as the input clicks it: the keys step to a name and Enter chooses it,
    // the scan steps by itself until it is on the name and the switch chooses it.
    void press(forms::Label &label, Input input)
    {
        switch (input) {
        case Input::Mouse: click(label); break;
        case Input::Touch: tap(label); break;
        case Input::Key:
            if (&label == c().Label4 || &label == c().Label2) key(Qt::Key_Return);
            else {
                for (int steps = 0; focused() != &label; ++steps) {
                    ASSERT_LT(steps, 3) << "Tab never reached " << label.caption().toStdString();
                    key(Qt::Key_Tab);
                }
                key(Qt::Key_Return);
            }
            break;
        case Input::Switch:
            for (int steps = 0; focused() != &label; ++steps) {
                ASSERT_TRUE(clock.running) << "no scan";
                ASSERT_LT(steps, 3) << "the scan never reached " << label.caption().toStdString();
                clock.advance(clock.period);
            }
            key(Qt::Key_Space);
            break;
        }
    }

    HandClock clock;
    QStringList heard;
};

TEST_F(MomentsTest, EachMomentIsSaidOnceWithTheInputThatMadeIt)
{
    const expected::Question &first = expected::kQuestions.front(), &last = expected::kQuestions.back();
    enum class What { Open, Wrong, Right, Last };
    const struct Case {
        What what;
        const char *description;
        QStringList expected;
    } cases[] = {
        {What::Open, "the story's hot area clicked", {"quiz opened", "question 1 shown"}},
        {What::Wrong,
         "a wrong name on the first question",
         {QStringLiteral("%1 chosen, wrong, question 1, by %2").arg(first.r2)}},
        {What::Right,
         "the right name on the first question",
         {QStringLiteral("%1 chosen, right, question 1, by %2").arg(first.r1), "question 2 shown"}},
        {What::Last,
         "the right name on the last question",
         {QStringLiteral("%1 chosen, right, question 35, the last, by %2").arg(last.r1), "ended"}},
    };
    for (const Input input : {Input::Mouse, Input::Touch, Input::Key, Input::Switch}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(k.description) + " by " + nameOf(input));
            startWith(input);
            press(*c().Label4, input == Input::Switch ? Input::Key : input);
            if (k.what == What::Open) {
                heard.clear();
                // The switch is Space on the title and the story, where nothing is scanned.
                press(*c().Label2, input == Input::Switch ? Input::Key : input);
            } else {
                click(*c().Label2);
                if (k.what == What::Last) goToQuestion(35);
                heard.clear();
                press(k.what == What::Wrong ? *c().r2 : *c().r1, input);
            }
            QStringList expected = k.expected;
            for (QString &line : expected)
                if (line.contains('%')) line = line.arg(nameOf(input));
            EXPECT_EQ(heard, expected);
            if (k.what != What::Last) continue;
            // Nothing more comes of the keys or the scan on the end screen.
            heard.clear();
            clock.advance(5 * 2000);
            for (const Qt::Key other : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab}) key(other);
            EXPECT_EQ(heard, QStringList{});
        }
    }
}

// A right name clicked under a number no question has changes nothing on the screen, and so is
// no answer: nothing is said, played or kept.
TEST_F(MomentsTest, ARightNameThatAnswersNoQuestionIsNoMoment)
{
    startWith(Input::Mouse);
    SoundRecorder recorder;
    form1->sounds().setOutput(&recorder);
    openQuiz();
    heard.clear();
    c().contador->setCaption(QString::number(expected::kQuestions.size() + 1));
    click(*c().r1);
    EXPECT_EQ(heard, QStringList{});
    EXPECT_EQ(recorder.plays, std::vector<QStringList>{});
    form1->sounds().setOutput(nullptr);
}

}  // namespace
