// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fingers on the real window: Qt's own touch events from a touch screen, delivered to its QWindow,
// so that Qt makes its mouse events from them and hit-tests them as it would for a real screen.
#include "printers.h"
#include "formfixture.h"
#include "forms/touch.h"
#include "forms/winapi.h"
#include "questiontable.h"
#include "soundrecorder.h"
#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <functional>
#include <sstream>

namespace {

QString word(const char *name)
{
    return QStringLiteral(":/sounds/words/%1.wav").arg(QString::fromLatin1(name).toLower());
}
// The first two questions, which the cases below play, as the tests' own table gives them.
const expected::Question &kFirst = expected::kQuestions[0], &kSecond = expected::kQuestions[1];
const QString kChime = ":/sounds/chime.wav", kMiss = ":/sounds/miss.wav";

class TouchTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form1->sounds().setOutput(&recorder);
    }

    // A new game in a new window, as at start.
    void startAgain()
    {
        form1.reset();
        ended = false;
        recorder = SoundRecorder();
        form1 = std::make_unique<game::Form1>();
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        form1->sounds().setOutput(&recorder);
    }

    static QPointingDevice *finger()
    {
        static QPointingDevice *screen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        return screen;
    }
    // Places are the window's own, as at the moment the finger acts.
    void down(QPoint at) { QTest::touchEvent(window(), finger()).press(0, at, window()); }
    void slide(QPoint to) { QTest::touchEvent(window(), finger()).move(0, to, window()); }
    void lift(QPoint at) { QTest::touchEvent(window(), finger()).release(0, at, window()); }
    void tap(QPoint at)
    {
        down(at);
        lift(at);
    }

    // A drag from where the finger comes down, in steps. The window may follow the finger, so
    // each place is worked out on the screen and given in the window's place at that moment.
    // Returns how far the window went.
    QPoint drag(QPoint from, QPoint by)
    {
        const QPoint home = top()->pos(), start = home + from;
        down(from);
        for (int step = 1; step <= 4; ++step) slide(start + by * step / 4 - top()->pos());
        lift(start + by - top()->pos());
        return top()->pos() - home;
    }

    QPoint centreOfControl(const char *name) const { return top()->findChild<QWidget *>(name)->geometry().center(); }

    // Long enough after a tap for the next one at the same place to be a tap of its own, not
    // the second of a double tap.
    static void pastADoubleTap() { QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50); }
    // Long enough for a hold, and a rest of the pointer, to have ended.
    static void pastAHold() { QTest::qWait(forms::TouchHold::kHoldMilliseconds + 150); }

    // What the game shows and has done, in one line that a failure can print.
    std::string seen() const
    {
        QStringList shown = visibleControls().values();
        shown.sort();
        std::ostringstream out;
        out << "shown " << shown.join(' ').toStdString() << "; counts " << c().aciertos->caption().toStdString() << "/"
            << c().fallos->caption().toStdString() << " question " << c().contador->caption().toStdString()
            << (ended ? "; ended" : "") << (form1->form().windowState() == forms::Minimised ? "; minimised" : "")
            << "; at " << top()->pos().x() << "," << top()->pos().y() << "; heard";
        for (const QStringList &play : recorder.plays) out << " [" << play.join(' ').toStdString() << "]";
        return out.str();
    }

    static constexpr QPoint kHull{100, 360};  // the background: no control lies there

    SoundRecorder recorder;
};

// The screens a finger may find the window on.
enum class Screen { Title, Story, Quiz };

struct Target {
    const char *what;
    Screen screen;
    const char *control;
};

const Target kTargets[] = {
    {"the letters on the title", Screen::Title, "Label4"},
    {"the letters on the story", Screen::Story, "Label2"},
    {"the right name", Screen::Quiz, "r1"},
    {"the wrong name on the right", Screen::Quiz, "r2"},
    {"the wrong name below", Screen::Quiz, "r3"},
    {"the minimise mark", Screen::Quiz, "Label9(1)"},
    {"the exit mark", Screen::Quiz, "Label8"},
};

class TouchTargets : public TouchTest {
protected:
    // A new game, on the screen given, opened with the mouse.
    void startOn(Screen screen)
    {
        startAgain();
        if (screen != Screen::Title) click(*c().Label4);
        if (screen == Screen::Quiz) click(*c().Label2);
    }
};

TEST_F(TouchTargets, ATapDoesWhatAClickDoes)
{
    for (const Target &t : kTargets) {
        SCOPED_TRACE(t.what);
        startOn(t.screen);
        const std::string before = seen();
        click(centreOfControl(t.control));
        const std::string clicked = seen();
        ASSERT_NE(clicked, before) << "the click did nothing";

        startOn(t.screen);
        tap(centreOfControl(t.control));
        EXPECT_EQ(seen(), clicked);
    }
}

TEST_F(TouchTargets, AFingerThatSlidesOffBeforeItLiftsChoosesNothing)
{
    for (const Target &t : kTargets) {
        SCOPED_TRACE(t.what);
        startOn(t.screen);
        const std::string before = seen();
        const QPoint on = centreOfControl(t.control);
        down(on);
        slide(on + QPoint(2, 1));
        slide(kHull);
        lift(kHull);
        pastAHold();
        EXPECT_EQ(seen(), before) << "nothing is chosen, said or moved";
    }
}

TEST_F(TouchTest, AFingerSlidingFromOneNameToAnotherChoosesNeither)
{
    openQuiz();
    const std::string before = seen();
    for (auto [from, to] : {std::pair(c().r2, c().r1), std::pair(c().r1, c().r3), std::pair(c().r3, c().r2)}) {
        down(centreOf(*from));
        slide(centreOf(*to));
        lift(centreOf(*to));
    }
    pastAHold();
    EXPECT_EQ(seen(), before);
}

TEST_F(TouchTest, ATapBetweenTheNamesDoesNothing)
{
    openQuiz();
    // On the sail between the three slots, and on the hull; a tap is rarely quite still.
    const QPoint between[] = {px(4900, 2900), px(4400, 3500), px(6200, 3500), kHull};
    const int moves = forms::windowMovesStarted();
    const std::string before = seen();
    for (QPoint p : between) {
        ASSERT_EQ(top()->childAt(p), nullptr) << p.x() << "," << p.y();
        tap(p);
        down(p);
        slide(p + QPoint(2, 1));
        lift(p + QPoint(3, -1));
    }
    pastAHold();
    EXPECT_EQ(seen(), before);
    EXPECT_EQ(forms::windowMovesStarted(), moves) << "a tap asked for a move of the window";
}

TEST_F(TouchTest, AFingerHeldOnANameSaysItAndLiftingItChoosesTheName)
{
    const struct {
        forms::Label *(*name)(quiz::Controls &);
        const char *said;
        QStringList chosen;  // what the lift sounds
        const char *aciertos, *fallos;
    } rows[] = {
        {[](quiz::Controls &c) { return c.r1; }, kFirst.r1, {kChime, word(kFirst.r1)}, "1", "0"},
        {[](quiz::Controls &c) { return c.r2; }, kFirst.r2, {kMiss}, "0", "1"},
        {[](quiz::Controls &c) { return c.r3; }, kFirst.r3, {kMiss}, "0", "1"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.said);
        startAgain();
        openQuiz();
        const QPoint on = centreOf(*r.name(c()));
        down(on);
        EXPECT_TRUE(recorder.plays.empty()) << "said as soon as the finger came down";
        slide(on + QPoint(2, 1));  // a held finger is rarely quite still
        pastAHold();
        ASSERT_EQ(recorder.plays.size(), 1u);
        EXPECT_EQ(recorder.plays.back(), QStringList{word(r.said)});
        EXPECT_EQ(c().aciertos->caption(), "0") << "chosen before the finger was lifted";
        EXPECT_EQ(c().fallos->caption(), "0") << "chosen before the finger was lifted";

        lift(on + QPoint(2, 1));
        EXPECT_EQ(c().aciertos->caption(), r.aciertos);
        EXPECT_EQ(c().fallos->caption(), r.fallos);
        ASSERT_EQ(recorder.plays.size(), 2u);
        EXPECT_EQ(recorder.plays.back(), r.chosen);
    }
}

TEST_F(TouchTest, AFingerHeldOnTheLettersOrAMarkSaysNothingAndLiftingItClicks)
{
    tap(centreOf(*c().Label4));
    const QPoint letters = centreOf(*c().Label2), exit = centreOfControl("Label8");
    pastADoubleTap();
    down(letters);
    pastAHold();
    lift(letters);
    EXPECT_TRUE(c().r1->visible()) << "the quiz did not open";
    down(exit);
    pastAHold();
    EXPECT_FALSE(ended);
    lift(exit);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(recorder.plays.empty());
}

// The second tap of a quick double tap is no tap of its own, as the second click of a double
// click is none: a child's double tap on the letters opens the story and not the quiz too. Taps
// at one place that are not quick are each a tap.
TEST_F(TouchTest, ADoubleTapDoesWhatADoubleClickDoes)
{
    tap(centreOf(*c().Label4));
    tap(centreOf(*c().Label2));
    EXPECT_TRUE(c().Label5[0]->visible());
    EXPECT_FALSE(c().r1->visible());
    pastADoubleTap();
    tap(centreOf(*c().Label2));
    EXPECT_TRUE(c().r1->visible());
    for (int n = 1; n <= 3; ++n) {
        pastADoubleTap();
        tap(centreOf(*c().r2));
        EXPECT_EQ(c().fallos->caption(), QString::number(n));
    }
    tap(centreOf(*c().r2));
    tap(centreOf(*c().r2));  // begins a double tap afresh, as a third click would
    EXPECT_EQ(c().fallos->caption(), "4");
    tap(centreOf(*c().r1));
    tap(centreOf(*c().r1));
    EXPECT_EQ(c().aciertos->caption(), "1") << "a quick double tap answered two questions";
    EXPECT_EQ(c().contador->caption(), "2");
}

TEST_F(TouchTest, AHeldFingerThatSlidesOffTheNameSaysNothing)
{
    openQuiz();
    const QPoint on = centreOf(*c().r2);
    down(on);
    slide(kHull);
    pastAHold();
    slide(on);  // back on the name before it lifts: the hold is over
    pastAHold();
    EXPECT_TRUE(recorder.plays.empty());
    lift(on);
    EXPECT_EQ(c().fallos->caption(), "1") << "lifted on the name, as a mouse released there";
}

TEST_F(TouchTest, ALiftedFingerLeavesNoPointerToRestOnTheNames)
{
    openQuiz();
    const QPoint leftSlot = centreOf(*c().r1);
    tap(leftSlot);  // question 1 answered; question 2's right answer comes where the finger was
    ASSERT_EQ(c().r1->caption(), kSecond.r1);
    tap(centreOf(*c().r2));
    pastAHold();
    EXPECT_EQ(recorder.plays, (std::vector<QStringList>{{kChime, word(kFirst.r1)}, {kMiss}}));
}

TEST_F(TouchTest, AFingerDraggedOnTheBackgroundMovesTheWindowWhereTheProgramPlacesIt)
{
    openQuiz();
    const QPoint home = top()->pos();
    const int moves = forms::windowMovesStarted();
    const std::string before = seen();
    EXPECT_EQ(drag(kHull, QPoint(60, 40)), QPoint(60, 40));
    EXPECT_EQ(forms::windowMovesStarted(), moves + 1);
    // Across the names: the window goes with the finger and no name is chosen.
    EXPECT_EQ(drag(px(4900, 2900), QPoint(-80, 10)), QPoint(-80, 10));
    EXPECT_EQ(forms::windowMovesStarted(), moves + 2);
    top()->move(home);
    EXPECT_EQ(seen(), before);
}

TEST_F(TouchTest, TheHandIsNotShownForAFinger)
{
    QWidget *letters = top()->findChild<QWidget *>("Label4");
    const QCursor hand = letters->cursor();
    ASSERT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    tap(centreOf(*c().Label4));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // Controls that come to lie under the finger's last place do not bring the pointer back.
    pastADoubleTap();
    tap(centreOf(*c().Label2));
    tap(centreOf(*c().r1));
    ASSERT_EQ(c().r1->caption(), kSecond.r1);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);

    QTest::mouseMove(window(), centreOf(*c().r2));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the mouse was used again";
    EXPECT_EQ(top()->findChild<QWidget *>("r2")->cursor().pixmap().cacheKey(), hand.pixmap().cacheKey())
        << "the mouse has its hand over the names";
    tap(centreOf(*c().r2));
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(*c().r3));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(TouchTest, AClosedWindowLeavesThePointerShown)
{
    tap(centreOf(*c().Label4));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    form1.reset();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    startAgain();
}

}  // namespace
