// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of random presses over the window, with the game's rules checked after each one.
#include "printers.h"
#include "formfixture.h"
#include "forms/labelwidget.h"
#include "quiz/questions.h"
#include "soundrecorder.h"
#include <random>

namespace {

// Plays the game with long runs of random input and checks its rules after each step. Soak works
// out the screen from the visible labels and compares it, the controls shown and the counters with
// those of the step before; at the end of a game it starts a new one and goes on. SoundSoak adds
// pointer moves, rests and the M key, and holds each recorded sound against what the step changed.
// The screens stand in the order of play, because checkStep() compares them as numbers.
// checkStep() must run before checkSounds(), which uses the counts it has just brought up to date.
enum class Screen { Title, Story, Quiz, End };

class Soak : public FormTest {
protected:
    // Asked from the last screen back: Label6 shows on the end screen as well as in the quiz, so
    // asking for it first would take the end for the quiz.
    Screen screen() const
    {
        if (c().Label10->visible()) return Screen::End;
        if (c().Label6->visible()) return Screen::Quiz;
        if (c().Label2->visible()) return Screen::Story;
        return Screen::Title;
    }

    // Gives the full set for a screen, so the comparison fails on a control too many as well as on
    // one missing.
    QSet<QString> expectedVisible(Screen s) const
    {
        QSet<QString> names{"Label8", "Label9(0)", "Label9(1)"};
        const QStringList letters{"Label3(0)", "Label3(1)", "Label3(2)", "Label3(3)", "Label3(4)"};
        const QStringList story{"Label5(0)", "Label5(1)", "Label5(2)", "Label5(3)", "Label5(4)"};
        const QStringList score{"Label6", "Label7", "aciertos", "fallos"};
        switch (s) {
        case Screen::Title:
            names += QSet<QString>{"Label1", "Label11", "Label4"};
            names += QSet<QString>(letters.begin(), letters.end());
            break;
        case Screen::Story:
            names += "Label2";
            names += QSet<QString>(letters.begin(), letters.end());
            names += QSet<QString>(story.begin(), story.end());
            break;
        case Screen::Quiz:
            names += QSet<QString>{"r1", "r2", "r3"};
            names += QSet<QString>(score.begin(), score.end());
            // Only the picture of the current question may show: with 4 in contador that is Image4
            // and no other.
            names += QStringLiteral("Image%1").arg(c().contador->caption().toInt());
            break;
        case Screen::End:
            names += "Label10";
            names += QSet<QString>(score.begin(), score.end());
            break;
        }
        return names;
    }
    // Checks the game's rules after one step of a run, and starts a new game at each end.
    void checkStep(int step, QPoint at)
    {
        // A press may have minimised the window; it is brought back so that the next ones still
        // meet the game.
        if (form1->form().windowState() == forms::Minimised) top()->showNormal();
        ended = false;  // the exit mark was pressed: the run goes on as if the game were started anew

        const Screen now = screen();
        // The same screen or a later one passes. Only a new game, which sets last back to Title,
        // may return to the start.
        ASSERT_GE(static_cast<int>(now), static_cast<int>(last)) << "no way back, press " << step;
        ASSERT_EQ(visibleControls(), expectedVisible(now)) << "press " << step << " at " << at.x() << "," << at.y();
        const int a = c().aciertos->caption().toInt(), f = c().fallos->caption().toInt(),
                  n = c().contador->caption().toInt();
        ASSERT_GE(a, hits);
        ASSERT_GE(f, misses);
        ASSERT_GE(n, question);
        // With 3 right and 2 wrong before, the sum may now be 5 or 6. As neither count may fall,
        // at most one of them has risen, by one.
        ASSERT_LE(a + f, hits + misses + 1) << "one press counts once at most";
        if (now == Screen::Quiz) {
            // The question moves on with right answers only: after 4 of them the fifth is shown,
            // however many wrong ones there were.
            ASSERT_EQ(n, a + 1);
        }
        hits = a, misses = f, question = n, last = now;

        if (now == Screen::End) {
            ASSERT_EQ(a, quiz::kQuestionCount);
            // The last right answer raises aciertos but not contador, so the two are equal here,
            // unlike during the quiz.
            ASSERT_EQ(n, quiz::kQuestionCount);
            ++games;
            // Destroys the finished form along with whatever was set on it, so startedGame() has
            // to come after this for the new one.
            form1 = std::make_unique<game::Form1>();
            form1->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
            startedGame();
            hits = misses = 0, question = 1, last = Screen::Title;
        }
    }
    // Called for each game begun by checkStep(), not for the first, which a subclass must prepare
    // in its own SetUp().
    virtual void startedGame() {}

    int games = 0, hits = 0, misses = 0, question = 1;
    Screen last = Screen::Title;
};

TEST_F(Soak, AHundredThousandRandomPressesKeepTheGameWhole)
{
    // A fixed seed, so a press number in a failure message can be reached again by running the
    // same build.
    std::mt19937 random(20261222);
    // Both ends are included, which gives 610 by 504 points.
    std::uniform_int_distribution<int> xs(0, 609), ys(0, 503), buttons(0, 2);
    const Qt::MouseButton kinds[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int press = 0; press < 100000; ++press) {
        const QPoint at(xs(random), ys(random));
        click(at, kinds[buttons(random)]);
        checkStep(press, at);
        // An ASSERT inside checkStep() leaves only that function; without this the run would go on
        // from a broken state.
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(games, 0) << "the random presses played at least one whole game";
}

// The same run with the pointer also moving over the names, now and then resting on one, and the
// key M pressed: the rules hold, and every sound asked for is one the moment allows.
class SoundSoak : public Soak {
protected:
    void SetUp() override
    {
        Soak::SetUp();
        startedGame();
        // Gathers the clip of every name, right or wrong, since the pointer may rest on any of
        // them.
        for (const quiz::Question &q : quiz::questions())
            for (const char *name : {q.right, q.wrong2, q.wrong3}) words.insert(word(name));
    }
    void startedGame() override
    {
        // Each new form gets the recorder and the current mute state, so the sound stays off
        // across games if M had switched it off.
        form1->sounds().setOutput(&recorder);
        form1->sounds().setMuted(muted);
    }
    static QString word(const QString &name) { return game::SoundCues::wordClip(name); }

    // Checks the plays that the last step asked for.
    void checkSounds(int step, std::size_t playsBefore, int hitsBefore, int missesBefore, int gamesBefore,
                     bool mutedBefore)
    {
        const std::vector<QStringList> asked(recorder.plays.begin() + playsBefore, recorder.plays.end());
        // Silence is demanded only if the sound was off both before and after the step. A step in
        // which M switched it is held to the other rules.
        const bool quiet = mutedBefore && muted;
        if (quiet) {
            ASSERT_TRUE(asked.empty()) << "sound while switched off, step " << step;
            return;
        }
        ASSERT_LE(asked.size(), 1u) << "one sound a step, step " << step;
        // A game that ended in this step was ended by its last right answer; the counts begin anew.
        const bool gameEnded = games != gamesBefore;
        // At the end of a game checkStep() has already set hits back to 0, and the difference
        // would come out as zero or less. That step is one right answer and no wrong one by
        // definition.
        const int newHits = gameEnded ? 1 : hits - hitsBefore, newMisses = gameEnded ? 0 : misses - missesBefore;
        if (newHits || newMisses) {
            ASSERT_EQ(asked.size(), 1u) << "an answer without its sound, step " << step;
        }
        for (const QStringList &clips : asked) {
            const bool rest = clips.size() == 1 && words.contains(clips[0]);
            const bool miss = clips == QStringList{":/sounds/miss.wav"};
            // A right answer plays the chime and then the name. The tune may follow as a third
            // clip only after Wasp.
            const bool hit = clips.size() >= 2 && clips[0] == ":/sounds/chime.wav" && words.contains(clips[1]) &&
                             (clips.size() == 2 ||
                              (clips.size() == 3 && clips[2] == ":/sounds/tune.wav" && clips[1] == word("Wasp")));
            ASSERT_EQ(clips.size() == 3, gameEnded) << "the tune, and only at the end, step " << step;
            ASSERT_TRUE(rest || miss || hit) << "step " << step << ": " << clips.join(' ').toStdString();
            // Counts rests only, so the test can show at its end that the run really met some.
            namesSaid += rest;
            ASSERT_EQ(hit, newHits == 1) << "step " << step;
            ASSERT_EQ(miss, newMisses == 1) << "step " << step;
        }
    }

    SoundRecorder recorder;
    QSet<QString> words;
    bool muted = false;
    int namesSaid = 0;
};

TEST_F(SoundSoak, RandomPressesMovesRestsAndTheMuteKeyKeepGameAndSoundRight)
{
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> xs(0, 609), ys(0, 503), buttons(0, 2), action(0, 99), slot(0, 2), rests(0, 299);
    const Qt::MouseButton kinds[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int step = 0; step < 100000; ++step) {
        // Taken before the step, because the action and checkStep() change them all.
        const std::size_t playsBefore = recorder.plays.size();
        const int hitsBefore = hits, missesBefore = misses, gamesBefore = games;
        const bool mutedBefore = muted;
        QPoint at(xs(random), ys(random));
        const int a = action(random);
        // Out of 100 steps about 60 are presses, 37 moves and 3 the M key. Of the moves, 60 to 84
        // aim at a name if it is visible, and 85 to 96 go to the random point.
        if (a < 60) {
            click(at, kinds[buttons(random)]);
        } else if (a < 97) {
            forms::Label *names[] = {c().r1, c().r2, c().r3};
            forms::Label *name = names[slot(random)];
            if (a < 85 && name->visible()) at = centreOf(*name);
            QTest::mouseMove(window(), at);
            // About one move in 300 waits past the resting time, with 100 ms to spare. Waiting at
            // each would make the run far too long.
            if (rests(random) == 0) QTest::qWait(forms::LabelWidget::kRestMilliseconds + 100);
        } else {
            QTest::keyClick(window(), Qt::Key_M);
            // The test keeps its own account of the switch and compares it at once, so a press of
            // M that is lost or counted twice stops the run here.
            muted = !muted;
            ASSERT_EQ(form1->sounds().muted(), muted);
        }
        checkStep(step, at);
        if (HasFatalFailure()) return;
        checkSounds(step, playsBefore, hitsBefore, missesBefore, gamesBefore, mutedBefore);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(games, 0);
    EXPECT_GT(namesSaid, 0) << "the run rested on a name at least once";
}

}  // namespace
