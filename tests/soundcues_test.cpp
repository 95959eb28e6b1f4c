// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the game asks to hear, and when: the real window driven through its QWindow, with the
// sound going to a recorder in place of the sound server.
#include "printers.h"
#include "formfixture.h"
#include "forms/labelwidget.h"
#include "questiontable.h"
#include "soundrecorder.h"

namespace {

// The cases point, click and type at the window, then read the recorder's plays, where one request
// is one entry: the chime, name and tune answering a click come as a single list. A name is spoken
// only once the pointer has rested on it, so a case expecting speech waits for a count of plays,
// and where a pointer should stay unheard it waits past a rest before checking. The recorder must
// be in place before anything is played, or that play goes unseen.
const QString kChime = ":/sounds/chime.wav", kMiss = ":/sounds/miss.wav", kTune = ":/sounds/tune.wav";
// Clip paths are lower case, whatever capitals the caption has.
QString word(const char *name)
{
    return QStringLiteral(":/sounds/words/%1.wav").arg(QString::fromLatin1(name).toLower());
}
// The first two questions, which the cases below play, as the tests' own table gives them.
const expected::Question &kFirst = expected::kQuestions[0], &kSecond = expected::kQuestions[1];

class SoundCueTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form1->sounds().setOutput(&recorder);
        form1->sounds().onMutedChanged = [this](bool muted) { kept.push_back(muted); };
    }

    void moveTo(QPoint at) { QTest::mouseMove(window(), at); }
    // Long enough for any rest under way to have ended.
    static void pastARest() { QTest::qWait(2 * forms::LabelWidget::kRestMilliseconds + 100); }
    // Runs the event loop in 20 ms steps for about two seconds at most, and returns without
    // failing when the count is not reached, so the caller must check the plays itself.
    void waitForPlays(std::size_t n)
    {
        for (int i = 0; i < 100 && recorder.plays.size() < n; ++i) QTest::qWait(20);
    }
    // An empty list when nothing has played, so a comparison fails instead of reading the back of
    // an empty vector.
    QStringList lastPlay() const { return recorder.plays.empty() ? QStringList() : recorder.plays.back(); }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window(), key, mods); }

    static constexpr QPoint kOffTheNames{100, 360};  // the hull: no control lies there

    SoundRecorder recorder;
    std::vector<bool> kept;
};

TEST_F(SoundCueTest, ANameIsSaidOnceWhenThePointerRestsOnIt)
{
    openQuiz();
    moveTo(centreOf(*c().r2));
    waitForPlays(1);
    ASSERT_EQ(recorder.plays.size(), 1u);
    EXPECT_EQ(lastPlay(), QStringList{word(kFirst.r2)});

    // Still on the same name, so this move must not start a second saying.
    moveTo(centreOf(*c().r2) + QPoint(3, 1));
    pastARest();
    EXPECT_EQ(recorder.plays.size(), 1u) << "said again without leaving the name";

    moveTo(kOffTheNames);
    moveTo(centreOf(*c().r2));
    waitForPlays(2);
    ASSERT_EQ(recorder.plays.size(), 2u) << "said again after leaving and coming back";

    moveTo(kOffTheNames);
    moveTo(centreOf(*c().r3));
    waitForPlays(3);
    EXPECT_EQ(lastPlay(), QStringList{word(kFirst.r3)});
}

TEST_F(SoundCueTest, APointerPassingOverANameSaysNothing)
{
    openQuiz();
    for (forms::Label *name : {c().r1, c().r2, c().r3}) {
        moveTo(centreOf(*name));
        // A third of the rest on each of three names: short stays must not add up to a rest.
        QTest::qWait(forms::LabelWidget::kRestMilliseconds / 3);
        moveTo(kOffTheNames);
    }
    pastARest();
    EXPECT_TRUE(recorder.plays.empty());
}

TEST_F(SoundCueTest, ANameThatAppearsUnderAStillPointerWaitsForItToMove)
{
    openQuiz();
    // Kept as a point, so the later moves do not depend on where r1 lies after the answer.
    const QPoint leftSlot = centreOf(*c().r1);  // the right answer of question 1, and of question 2
    moveTo(leftSlot);
    waitForPlays(1);
    ASSERT_EQ(lastPlay(), QStringList{word(kFirst.r1)});
    click(leftSlot);
    ASSERT_EQ(c().r1->caption(), kSecond.r1);
    ASSERT_EQ(recorder.plays.size(), 2u);
    EXPECT_EQ(lastPlay(), (QStringList{kChime, word(kFirst.r1)})) << "the right answer: chime and the name answered";
    pastARest();
    EXPECT_EQ(recorder.plays.size(), 2u) << "the new name was said before the pointer moved";
    moveTo(leftSlot + QPoint(2, 0));
    waitForPlays(3);
    EXPECT_EQ(lastPlay(), QStringList{word(kSecond.r1)});
}

TEST_F(SoundCueTest, APressBeforeTheRestEndsLeavesOnlyItsOwnSound)
{
    openQuiz();
    // Starts a rest that the click cuts short; a timer left running would add the name as a second
    // play.
    moveTo(centreOf(*c().r3));
    click(*c().r3);
    pastARest();
    ASSERT_EQ(recorder.plays.size(), 1u);
    EXPECT_EQ(lastPlay(), QStringList{kMiss});
}

TEST_F(SoundCueTest, EachAnswerHasItsSoundAndTheLastOneTheTune)
{
    click(*c().Label4);
    click(*c().Label2);
    EXPECT_TRUE(recorder.plays.empty()) << "the title and the story are silent";
    click(*c().r2);
    EXPECT_EQ(lastPlay(), QStringList{kMiss});
    click(*c().r3);
    EXPECT_EQ(lastPlay(), QStringList{kMiss});
    goToQuestion(quiz::kQuestionCount);
    // Drops whatever was played on the way to the last question, so the count below is the final
    // click's alone.
    recorder.plays.clear();
    const char *last = expected::kQuestions.back().r1;
    ASSERT_EQ(c().r1->caption(), last);
    click(*c().r1);
    ASSERT_TRUE(c().Label10->visible());
    ASSERT_EQ(recorder.plays.size(), 1u);
    EXPECT_EQ(lastPlay(), (QStringList{kChime, word(last), kTune}));
}

TEST_F(SoundCueTest, TheKeyMSwitchesTheSoundOffAndOn)
{
    openQuiz();
    pressKey(Qt::Key_M);
    EXPECT_TRUE(form1->sounds().muted());
    EXPECT_EQ(recorder.stops, 1) << "what was playing stops at once";
    // Counted as a wrong answer even while muted: with the click after the sound returns, fallos
    // reaches 2.
    click(*c().r2);
    moveTo(centreOf(*c().r3));
    pastARest();
    EXPECT_TRUE(recorder.plays.empty()) << "sound while switched off";

    pressKey(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_FALSE(form1->sounds().muted());
    click(*c().r2);
    EXPECT_EQ(lastPlay(), QStringList{kMiss});
    EXPECT_EQ(kept, (std::vector<bool>{true, false})) << "each switch is kept";
    EXPECT_EQ(c().fallos->caption(), "2") << "keys count nothing";
}

TEST_F(SoundCueTest, TheEndSilencesWhatPlaysBeforeTheGameEnds)
{
    const std::vector<std::pair<const char *, std::function<void()>>> ends = {
        {"the exit mark", [this] { click(form1->label("Label8")); }},
        {"Ctrl+Q", [this] { pressKey(Qt::Key_Q, Qt::ControlModifier); }},
    };
    openQuiz();
    for (const auto &[how, end] : ends) {
        SCOPED_TRACE(how);
        click(*c().r1);
        ASSERT_FALSE(recorder.plays.empty());
        // Read after the answer's click, so a stop made by that click is not taken for the end's.
        const int before = recorder.stops;
        // Stays -1 if the end action never runs, which cannot equal before + 1. The action notes
        // the count as the game ends, so a stop made later would not pass.
        int stopsAtTheEnd = -1;
        // (the window stays: the end is only noted)
        forms::setEndAction([&] { stopsAtTheEnd = recorder.stops; });
        end();
        EXPECT_EQ(stopsAtTheEnd, before + 1) << "the chime and the name play on as the game ends";
    }
}

TEST_F(SoundCueTest, OtherKeysDoNothing)
{
    openQuiz();
    const QSet<QString> before = visibleControls();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Q, Qt::Key_Escape, Qt::Key_F1, Qt::Key_1}) pressKey(key);
    // M with Ctrl or Alt must not mute, unlike M alone or with Shift.
    pressKey(Qt::Key_M, Qt::ControlModifier);
    pressKey(Qt::Key_M, Qt::AltModifier);
    EXPECT_FALSE(form1->sounds().muted());
    EXPECT_FALSE(ended);
    EXPECT_EQ(visibleControls(), before);
    EXPECT_EQ(c().aciertos->caption(), "0");
    EXPECT_EQ(c().fallos->caption(), "0");
    EXPECT_TRUE(recorder.plays.empty());
}

}  // namespace
