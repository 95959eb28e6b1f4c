// One-switch scanning on the real window, on a clock the test moves by hand: a whole game with
// one key, misses among it, and the mouse and the other keys beside the scan.
#include "printers.h"
#include "app/scanning.h"
#include "app/settings.h"
#include "formfixture.h"
#include "soundrecorder.h"

namespace {

// Time stands still until the test moves it; ticks fall due as a repeating timer's would.
class HandClock final : public app::ScanClock {
public:
    void start(int milliseconds) override
    {
        period = milliseconds;
        due = now + milliseconds;
        running = true;
    }
    void stop() override { running = false; }
    void advance(int milliseconds)
    {
        const long end = now + milliseconds;
        while (running && due <= end) {
            now = due;
            due += period;
            onTick();
        }
        now = end;
    }
    long now = 0, due = 0;
    int period = 0;
    bool running = false;
};

constexpr int kPeriod = 2000;  // ms: the setting of 2 seconds

class ScanningTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        app::Settings settings;
        settings.set("access/scan", kPeriod / 1000.0);
        form1->useSettings(settings);
        form1->scanning().useClock(&clock);
        form1->sounds().setOutput(&recorder);
    }
    void TearDown() override
    {
        form1->scanning().useClock(nullptr);
        FormTest::TearDown();
    }
    void key(Qt::Key k) { QTest::keyClick(window(), k); }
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
    void expectStepTo(forms::Label *expected, int wait = kPeriod)
    {
        forms::Label *before = focused();
        const std::size_t plays = recorder.plays.size();
        clock.advance(wait - 1);
        ASSERT_EQ(focused(), before) << "the focus moved early";
        ASSERT_EQ(recorder.plays.size(), plays);
        clock.advance(1);
        ASSERT_EQ(focused(), expected) << "at " << clock.now << " ms";
        ASSERT_TRUE(expected->marked());
        ASSERT_EQ(recorder.plays.size(), plays + 1);
        ASSERT_EQ(recorder.plays.back(), QStringList{app::SoundCues::wordClip(expected->caption())});
    }

    HandClock clock;
    SoundRecorder recorder;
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
    form1->useSettings(app::Settings());
    openQuiz();
    EXPECT_FALSE(clock.running);
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), inSlotOrder()[0]) << "Space steps the focus, as in the keyboard play";
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), inSlotOrder()[1]);
    EXPECT_EQ(c().fallos->caption(), "0");
}

}  // namespace
