// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One-switch scanning on the real window, on a clock the test moves by hand: a whole game with
// one key, misses among it, the mouse and the other keys beside the scan, keys that reach the
// game late, and quick double presses.
#include "printers.h"
#include "formfixture.h"
#include "handclock.h"
#include "keys/scanning.h"
#include "settings/settings.h"
#include "soundrecorder.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <optional>

namespace {

constexpr int kPeriod = 2000;  // ms: the setting of 2 seconds
// The window system's clock runs at the test's clock's pace, from another start.
constexpr quint64 kStampsAhead = 86'400'000;

class ScanningTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        usePeriod(kPeriod / 1000.0);
        form1->scanning().useClock(&clock);
        form1->sounds().setOutput(&recorder);
    }
    // A new window, for the next case of a table.
    void newGame()
    {
        TearDown();
        SetUp();
    }
    void usePeriod(double seconds)
    {
        settings::Settings settings;
        settings.set("access/scan", seconds);
        form1->useSettings(settings);
        period = int(seconds * 1000);
    }
    void TearDown() override
    {
        form1->scanning().useClock(nullptr);
        FormTest::TearDown();
    }
    // A key pressed and let go, through the window, stamped with the window system's time of the
    // press: by default now, or earlier for a key that reaches the game late.
    void key(Qt::Key k, std::optional<long> pressedAt = {})
    {
        const quint64 stamp = kStampsAhead + quint64(pressedAt.value_or(clock.nowMs));
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
            event.setTimestamp(stamp);
            QCoreApplication::sendEvent(window(), &event);
        }
    }
    // The quiz opened with the switch, as a child who plays with one does: the game has its keys' times by then.
    void openQuizWithTheSwitch()
    {
        key(Qt::Key_Space);
        key(Qt::Key_Space);
        ASSERT_TRUE(c().r1->visible());
    }
    forms::Label *focused() const { return form1->keyboard().focused(); }
    // The names in slot order as they lie now: left, right, lower.
    std::array<forms::Label *, 3> inSlotOrder() const
    {
        std::array<forms::Label *, 3> in{};
        for (forms::Label *n : {c().r1, c().r2, c().r3}) in[n->top() == 3000 ? 0 : n->top() == 2640 ? 1 : 2] = n;
        return in;
    }
    forms::Label *after(forms::Label *name) const
    {
        const auto s = inSlotOrder();
        return s[(std::find(s.begin(), s.end(), name) - s.begin() + 1) % 3];
    }
    // A period passes: the focus must not move before its end, and at its end it lands on
    // expected, which is said.
    void expectStepTo(forms::Label *expected, std::optional<int> waiting = {})
    {
        const int wait = waiting.value_or(period);
        forms::Label *before = focused();
        const std::size_t plays = recorder.plays.size();
        clock.advance(wait - 1);
        ASSERT_EQ(focused(), before) << "the focus moved early";
        ASSERT_EQ(recorder.plays.size(), plays);
        clock.advance(1);
        ASSERT_EQ(focused(), expected) << "at " << clock.nowMs << " ms";
        ASSERT_TRUE(expected->marked());
        ASSERT_EQ(recorder.plays.size(), plays + 1);
        ASSERT_EQ(recorder.plays.back(), QStringList{game::SoundCues::wordClip(expected->caption())});
    }

    // Steps the ring on until it lies on a wrong name, and gives it.
    forms::Label *ringOnAWrongName()
    {
        expectStepTo(inSlotOrder()[0]);
        while (focused() == c().r1) expectStepTo(after(focused()));
        return focused();
    }
    std::string score() const
    {
        return QStringLiteral("Aciertos %1, Fallos %2")
            .arg(c().aciertos->caption(), c().fallos->caption())
            .toStdString();
    }

    HandClock clock;
    SoundRecorder recorder;
    int period = kPeriod;  // ms
};

TEST_F(ScanningTest, AWholeGameWithOneKeyAndSomeMisses)
{
    key(Qt::Key_Space);
    ASSERT_TRUE(c().Label2->visible()) << "the switch on the title opens the story";
    clock.advance(10 * kPeriod);
    ASSERT_TRUE(c().Label2->visible()) << "no scan before the quiz";
    key(Qt::Key_Space);
    ASSERT_TRUE(c().r1->visible()) << "the switch on the story opens the quiz";
    int misses = 0;
    for (int question = 1; question <= 35; ++question) {
        SCOPED_TRACE(question);
        ASSERT_EQ(c().contador->caption().toInt(), question);
        ASSERT_EQ(focused(), nullptr);
        const auto order = inSlotOrder();
        expectStepTo(order[0]);
        // Every fifth question the child takes a wrong name first; the scan goes on from it.
        if (question % 5 == 0) {
            while (focused() == c().r1) expectStepTo(after(focused()));
            forms::Label *wrong = focused();
            key(question % 2 ? Qt::Key_Space : Qt::Key_Return);
            ++misses;
            ASSERT_EQ(c().fallos->caption().toInt(), misses);
            ASSERT_EQ(focused(), wrong) << "the name chosen keeps the focus";
            expectStepTo(after(wrong));
        }
        while (focused() != c().r1) expectStepTo(after(focused()));
        key(question % 2 ? Qt::Key_Return : Qt::Key_Space);
    }
    EXPECT_TRUE(c().Label10->visible());
    EXPECT_EQ(c().aciertos->caption(), "35");
    EXPECT_EQ(c().fallos->caption(), QString::number(misses));
    EXPECT_FALSE(clock.running) << "the scan ends with the quiz";
    const std::size_t plays = recorder.plays.size();
    clock.advance(10 * kPeriod);
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    EXPECT_EQ(recorder.plays.size(), plays) << "nothing is said on the end screen";
    EXPECT_EQ(focused(), nullptr);
    EXPECT_EQ(c().aciertos->caption(), "35");
}

TEST_F(ScanningTest, TheSwitchBeforeTheFirstStepChoosesNothing)
{
    openQuiz();
    clock.advance(kPeriod / 2);
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    EXPECT_EQ(c().fallos->caption(), "0");
    EXPECT_EQ(c().aciertos->caption(), "0");
    expectStepTo(inSlotOrder()[0], kPeriod / 2);
}

TEST_F(ScanningTest, TheMouseAndTheOtherKeysKeepWorkingBesideTheScan)
{
    openQuiz();
    const auto order = inSlotOrder();
    expectStepTo(order[0]);

    // A move of the mouse takes the mark away and holds the scan one period, which then goes on
    // where it was.
    clock.advance(kPeriod / 2);
    QTest::mouseMove(window(), QPoint(100, 360));
    EXPECT_EQ(focused(), nullptr);
    expectStepTo(order[1]);

    // A wrong name clicked: the scan goes on from it, a period after the click.
    clock.advance(kPeriod / 3);
    forms::Label *wrong = order[2] == c().r1 ? order[1] : order[2];
    click(*wrong);
    EXPECT_EQ(c().fallos->caption(), "1");
    expectStepTo(after(wrong));

    // Tab steps the focus as ever, and the scan goes on from where Tab put it.
    clock.advance(kPeriod / 4);
    key(Qt::Key_Tab);
    forms::Label *tabbed = focused();
    EXPECT_EQ(tabbed, after(after(wrong)));
    expectStepTo(after(tabbed), kPeriod - kPeriod / 4);

    // M still switches the sound; the right name clicked starts the next question afresh.
    key(Qt::Key_M);
    EXPECT_TRUE(form1->sounds().muted());
    key(Qt::Key_M);
    clock.advance(kPeriod / 2);
    click(*c().r1);
    EXPECT_EQ(c().contador->caption(), "2");
    EXPECT_EQ(focused(), nullptr);
    expectStepTo(inSlotOrder()[0]);
}

TEST_F(ScanningTest, AMinimisedWindowSaysNothingAndTheScanGoesOnOnceItIsBack)
{
    openQuiz();
    const auto order = inSlotOrder();
    expectStepTo(order[0]);
    click(top()->findChild<QWidget *>("Label9(1)")->geometry().center());
    ASSERT_EQ(form1->form().windowState(), forms::Minimised);
    const std::size_t plays = recorder.plays.size();
    clock.advance(5 * kPeriod);
    EXPECT_EQ(recorder.plays.size(), plays) << "no name is said to a minimised window";
    EXPECT_EQ(focused(), nullptr) << "the click on the mark took the focus away, and no step brought it back";
    top()->showNormal();
    expectStepTo(order[1]);
}

TEST_F(ScanningTest, OffTheScanNeverStartsAndSpaceStepsAsBefore)
{
    form1->useSettings(settings::Settings());
    openQuiz();
    EXPECT_FALSE(clock.running);
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), inSlotOrder()[0]) << "Space steps the focus, as in the keyboard play";
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), inSlotOrder()[1]);
    EXPECT_EQ(c().fallos->caption(), "0");
}

// Each period as set, to the millisecond: fractions of a second are not rounded to whole ones.
TEST_F(ScanningTest, EachPeriodStepsAtItsOwnPace)
{
    for (const double seconds : {1.0, 1.5, 2.5, 10.0}) {
        SCOPED_TRACE(seconds);
        newGame();
        usePeriod(seconds);
        openQuizWithTheSwitch();
        ASSERT_EQ(clock.period, period);
        const auto order = inSlotOrder();
        expectStepTo(order[0]);
        expectStepTo(order[1]);
        expectStepTo(order[2]);
    }
}

// A wrong name chosen in the middle of a period holds the ring there a whole period from the
// choice, not the rest of the one under way.
TEST_F(ScanningTest, AMissMidPeriodHoldsTheRingAWholePeriod)
{
    openQuizWithTheSwitch();
    forms::Label *wrong = ringOnAWrongName();
    clock.advance(period / 2);
    key(Qt::Key_Space);
    ASSERT_EQ(c().fallos->caption(), "1");
    ASSERT_EQ(focused(), wrong);
    expectStepTo(after(wrong), period);
}

// On a busy machine a key reaches the game after the ring has stepped on: it chooses the name
// that had the ring when it was pressed, by the window system's time on it.
TEST_F(ScanningTest, AKeyThatComesLateChoosesTheNameRingedAtThePress)
{
    struct Case {
        const char *what;
        int pressed;  // ms from the ring's last step, before it or after
        int arrives;  // ms after that step, when the key reaches the game
        int back;     // names back from the ringed one that the choice must fall on
    } cases[] = {
        {"pressed on time", 400, 400, 0},
        {"pressed 10 ms before the step, reaching the game 300 ms after it", -10, 300, 1},
        {"pressed 1 ms before the step, reaching the game 1.9 s after it", -1, 1900, 1},
        {"pressed at the step", 0, 300, 0},
        {"pressed a step and a half before, reaching the game just after the step", -3 * kPeriod / 2, 5, 2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        newGame();
        openQuizWithTheSwitch();
        const std::array<forms::Label *, 3> order = inSlotOrder();
        // The ring on order[2], having gone left, right, lower: a press steps back to each.
        expectStepTo(order[0]);
        expectStepTo(order[1]);
        const long stepAt = clock.nowMs + period;
        expectStepTo(order[2]);
        clock.advance(k.arrives);
        key(Qt::Key_Return, stepAt + k.pressed);
        forms::Label *meant = order[2 - k.back];
        if (meant == c().r1) {
            EXPECT_EQ(score(), "Aciertos 1, Fallos 0");
        } else {
            EXPECT_EQ(score(), "Aciertos 0, Fallos 1");
            EXPECT_EQ(focused(), meant) << "the ring goes back to the name chosen";
            expectStepTo(after(meant), period);
        }
    }
}

TEST_F(ScanningTest, AKeyBeforeTheFirstStepReachingTheGameAfterItChoosesNothing)
{
    openQuizWithTheSwitch();
    const long start = clock.nowMs;
    expectStepTo(inSlotOrder()[0]);
    clock.advance(200);
    key(Qt::Key_Space, start + period - 50);
    EXPECT_EQ(score(), "Aciertos 0, Fallos 0");
    EXPECT_EQ(focused(), inSlotOrder()[0]);
}

// Two presses on a wrong name within a double click's time are one choice and one miss, as the
// mouse's double click is; further apart, they are two.
TEST_F(ScanningTest, AQuickDoublePressOnAWrongNameCountsOneMiss)
{
    const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    struct Case {
        const char *what;
        Qt::Key first, second;
        int apart;  // ms
        const char *score;
    } cases[] = {
        {"Space, Space 120 ms later", Qt::Key_Space, Qt::Key_Space, 120, "Aciertos 0, Fallos 1"},
        {"Space and Enter together", Qt::Key_Space, Qt::Key_Return, 0, "Aciertos 0, Fallos 1"},
        {"Enter, Enter just within a double click", Qt::Key_Return, Qt::Key_Return, doubleClick - 1,
         "Aciertos 0, Fallos 1"},
        {"Space, Space a double click apart", Qt::Key_Space, Qt::Key_Space, doubleClick, "Aciertos 0, Fallos 2"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        newGame();
        openQuizWithTheSwitch();
        forms::Label *wrong = ringOnAWrongName();
        clock.advance(300);
        key(k.first);
        clock.advance(k.apart);
        key(k.second);
        EXPECT_EQ(score(), k.score);
        EXPECT_EQ(focused(), wrong);
        // A whole period from the press that chose.
        const bool twice = QString::fromLatin1(k.score).endsWith('2');
        expectStepTo(after(wrong), twice ? period : period - k.apart);
    }
    // Both presses reaching the game late, together, and still judged by when they were pressed.
    newGame();
    openQuizWithTheSwitch();
    forms::Label *wrong = ringOnAWrongName();
    const long pressed = clock.nowMs + 300;
    clock.advance(period + 100);
    key(Qt::Key_Space, pressed);
    key(Qt::Key_Space, pressed + 120);
    EXPECT_EQ(score(), "Aciertos 0, Fallos 1");
    EXPECT_EQ(focused(), wrong);
}

}  // namespace
