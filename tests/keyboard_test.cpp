// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keys alone: the real window, keys and clicks delivered through its QWindow.
#include "printers.h"
#include "formfixture.h"
#include "soundrecorder.h"
#include <QImage>

namespace {

// Drives the real game window with key events and reads the outcome from captions, visible
// controls, the focused name and the recorded sounds. The right answer, `r1`, changes place
// between questions, so tests speak of slots, worked out from where the names lie at that moment.
// Single presses go through `key`, while `repeat` and `hold` make the marked events of a key kept
// down. Most tests open the quiz with `openQuizWithKeys` and compare focus before and after a
// step.
class KeyboardTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The base SetUp has to run first, since it makes the form whose sounds the recorder
        // takes.
        form1->sounds().setOutput(&recorder);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window(), k, mods); }
    // What the keyboard sends while a key is held down past its delay: presses marked as repeats.
    void repeat(Qt::Key k, Qt::KeyboardModifiers mods = {}, int times = 3)
    {
        // Both events of each pair carry the repeat flag, and the queue is emptied before the next
        // pair, so a handler sees them one at a time.
        for (int i = 0; i < times; ++i) {
            qt_handleKeyEvent(window(), QEvent::KeyPress, k, mods, QString(), true);
            qt_handleKeyEvent(window(), QEvent::KeyRelease, k, mods, QString(), true);
            QCoreApplication::processEvents();
        }
    }
    // A key held down: its first press, the keyboard's repeats, and its release.
    void hold(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        // Only the outer press and release are unmarked. With five repeats between them, code that
        // ignored the flag would act six times.
        qt_handleKeyEvent(window(), QEvent::KeyPress, k, mods);
        repeat(k, mods, 5);
        qt_handleKeyEvent(window(), QEvent::KeyRelease, k, mods);
        QCoreApplication::processEvents();
    }
    forms::Label *focused() const { return form1->keyboard().focused(); }
    // The names in slot order as they lie now: left, right, lower.
    std::array<forms::Label *, 3> inSlotOrder() const
    {
        std::array<forms::Label *, 3> in{};
        // The slot is told by the name's top in twips: 3000 is left, 2640 is right, any other is
        // lower. Two names with the same top would leave a slot null.
        for (forms::Label *n : {c().r1, c().r2, c().r3}) in[n->top() == 3000 ? 0 : n->top() == 2640 ? 1 : 2] = n;
        return in;
    }
    // Gives 3, which is no slot, when the name is null or isn't one of the three, so a lost focus
    // fails a comparison with 0, 1 or 2.
    int slotOf(forms::Label *name) const
    {
        const auto s = inSlotOrder();
        return int(std::find(s.begin(), s.end(), name) - s.begin());
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
    void openQuizWithKeys()
    {
        key(Qt::Key_Return);
        ASSERT_TRUE(c().Label2->visible()) << "Enter on the title opens the story";
        key(Qt::Key_Space);
        ASSERT_TRUE(c().r1->visible()) << "Space on the story opens the quiz";
    }
    // Looks at all three names and not just the focused one, so a mark left behind on another name
    // shows up as a second entry.
    QStringList marked() const
    {
        QStringList names;
        for (forms::Label *n : {c().r1, c().r2, c().r3})
            if (n->marked()) names << n->caption();
        return names;
    }

    SoundRecorder recorder;
};

TEST_F(KeyboardTest, AWholeGameWithKeysAloneEndsWithTheRightCounts)
{
    openQuizWithKeys();
    int misses = 0;
    // Questions 6, 12, 18, 24 and 30 get a wrong answer first, so the game should end with 5
    // misses and still 35 hits.
    for (int question = 1; question <= 35; ++question) {
        ASSERT_EQ(c().contador->caption().toInt(), question);
        ASSERT_EQ(focused(), nullptr) << "a new question starts with no focus, question " << question;
        key(Qt::Key_Tab);
        ASSERT_EQ(slotOf(focused()), 0) << "the first step goes to the left slot, question " << question;
        if (question % 6 == 0) {  // a miss first: the focus stays on the name chosen
            while (focused() == c().r1) key(Qt::Key_Right);
            // Kept to check that the miss neither moves the focus nor drops it.
            forms::Label *wrong = focused();
            key(Qt::Key_Return);
            ++misses;
            ASSERT_EQ(c().fallos->caption().toInt(), misses);
            ASSERT_EQ(focused(), wrong);
        }
        // Stepping wraps round the three slots, so two steps reach any name. The bound makes a
        // broken cycle fail at the next check instead of looping for good.
        for (int i = 0; i < 3 && focused() != c().r1; ++i) key(Qt::Key_Down);
        ASSERT_EQ(focused(), c().r1);
        // Right answers use the keypad's Enter and the misses above use Return, so both keys are
        // shown to choose.
        key(Qt::Key_Enter);
    }
    EXPECT_TRUE(c().Label10->visible());
    EXPECT_EQ(c().aciertos->caption(), "35");
    EXPECT_EQ(c().fallos->caption(), QString::number(misses));
}

TEST_F(KeyboardTest, EachKeyStepsTheFocusItsWay)
{
    openQuizWithKeys();
    // Taken once, as stepping moves only the focus and the names stay put while the question does.
    const auto s = inSlotOrder();
    // The cases form a chain: each starts in the slot where the one before ended, so a new case
    // must fit between its neighbours. Those from -1 have the focus cleared first, and then even
    // the backward keys go to slot 0.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int from, to;  // slots, -1 for no focus
    } cases[] = {
        {Qt::Key_Tab, {}, -1, 0},
        {Qt::Key_Left, {}, -1, 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, -1, 0},
        {Qt::Key_Tab, {}, 0, 1},
        {Qt::Key_Right, {}, 1, 2},
        {Qt::Key_Down, {}, 2, 0},
        {Qt::Key_Space, {}, 0, 1},
        {Qt::Key_Backtab, Qt::ShiftModifier, 1, 0},
        {Qt::Key_Tab, Qt::ShiftModifier, 0, 2},
        {Qt::Key_Backtab, {}, 2, 1},  // a Backtab that comes without Shift steps back all the same
        {Qt::Key_Left, {}, 1, 0},
        {Qt::Key_Up, {}, 0, 2},
        {Qt::Key_Up, {}, 2, 1},
    };
    for (const Case &k : cases) {
        if (k.from < 0) form1->keyboard().pointerUsed();
        // Checks the chain itself, so a wrong `from` is reported before the key is sent.
        ASSERT_EQ(k.from < 0 ? nullptr : s[k.from], focused()) << "case from " << k.from;
        // Leaves only this key's sound to be counted below.
        recorder.plays.clear();
        key(k.key, k.mods);
        ASSERT_EQ(focused(), s[k.to]) << "key " << k.key << " from " << k.from;
        EXPECT_EQ(marked(), QStringList{s[k.to]->caption()}) << "one mark, on the focused name";
        ASSERT_EQ(recorder.plays.size(), 1u);
        EXPECT_EQ(recorder.plays.back(), QStringList{game::SoundCues::wordClip(s[k.to]->caption())})
            << "the focused name is said";
    }
    EXPECT_EQ(c().aciertos->caption(), "0");
    EXPECT_EQ(c().fallos->caption(), "0") << "only Enter on a name counts";
}

TEST_F(KeyboardTest, TheMarkComesWithAKeyAndGoesWithTheMouse)
{
    openQuizWithKeys();
    EXPECT_TRUE(marked().isEmpty()) << "no mark before a key";
    key(Qt::Key_Tab);
    EXPECT_EQ(marked().size(), 1);
    // No button is down here: moving alone must clear both the mark and the focus.
    QTest::mouseMove(window(), QPoint(100, 360));
    EXPECT_TRUE(marked().isEmpty()) << "a move of the mouse takes the mark away";
    EXPECT_EQ(focused(), nullptr);
    key(Qt::Key_Tab);
    ASSERT_EQ(marked().size(), 1);
    // The press falls where the pointer already rests, so the press itself, not a move, has to
    // clear the mark.
    QTest::mousePress(window(), Qt::RightButton, {}, QPoint(100, 360));
    QTest::mouseRelease(window(), Qt::RightButton, {}, QPoint(100, 360));
    EXPECT_TRUE(marked().isEmpty()) << "a press takes it away";
    key(Qt::Key_Return);
    EXPECT_EQ(c().aciertos->caption(), "0");
    EXPECT_EQ(c().fallos->caption(), "0") << "Enter with no focus chooses nothing";
}

// The mark is drawn round the name, in the names' colour, and never over a picture's drawing:
// where a picture lies over a name, the mark shows at most through the picture's clear pixels.
TEST_F(KeyboardTest, TheMarkIsDrawnRoundTheNameAndUnderEveryPicture)
{
    openQuizWithKeys();
    int besidePictures = 0;  // mark pixels inside a picture's box, where the picture is clear
    for (int question = 1; question <= 35; ++question) {
        goToQuestion(question);
        forms::PictureBox &picture = *c().Image[question];
        // Grabbed once without the picture and once with it. Where the two agree, the picture lets
        // what is beneath show through, and only there may the mark appear. The picture must be
        // shown again before the second grab.
        picture.setVisible(false);
        const QImage withoutPicture = top()->grab().toImage();
        picture.setVisible(true);
        const QImage before = top()->grab().toImage();
        const qreal dpr = before.devicePixelRatio();
        // Grabs are measured in device pixels, so places and sizes are multiplied by the ratio: at
        // 2, a width of 100 pixels becomes 200.
        const QRect box(px(picture.left(), picture.top()) * dpr,
                        QSize(forms::twipsToPixelsX(picture.width()), forms::twipsToPixelsY(picture.height())) * dpr);
        // With no focus at the start, three steps to the right visit slots 0, 1 and 2, so each
        // name's mark is compared with the same unmarked grab.
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Right);
            forms::Label &name = *focused();
            const QImage after = top()->grab().toImage();
            const QRect nameRect(px(name.left(), name.top()) * dpr,
                                 QSize(forms::twipsToPixelsX(name.width()), forms::twipsToPixelsY(name.height())) *
                                     dpr);
            int changed = 0;
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x) {
                    if (after.pixel(x, y) == before.pixel(x, y)) continue;
                    // One device pixel of slack is left on each side of the name's rectangle.
                    ASSERT_TRUE(nameRect.adjusted(-1, -1, 1, 1).contains(QPoint(x, y)))
                        << "question " << question << ": a change outside the name at " << x << "," << y;
                    ASSERT_EQ(before.pixel(x, y), withoutPicture.pixel(x, y))
                        << "question " << question << ": the mark over the picture at " << x << "," << y;
                    // Adds 1 for a mark pixel inside the picture's box and 0 otherwise. The total
                    // is checked after all questions, to prove that the overlap was really met.
                    besidePictures += box.contains(QPoint(x, y));
                    ++changed;
                }
            // Without a least count, a mark that wasn't drawn at all would pass the checks above.
            ASSERT_GT(changed, 40) << "question " << question << ": the mark of " << name.caption().toStdString();
        }
        // Clears the mark so that it can't be part of the next question's unmarked grab.
        form1->keyboard().pointerUsed();
    }
    EXPECT_GT(besidePictures, 0) << "some mark was drawn where a picture's box lies over a name";
}

TEST_F(KeyboardTest, KeysOnTheEndScreenAndEverywhere)
{
    openQuizWithKeys();
    goToQuestion(35);
    // Read before the last answer, which brings the end screen; the keys sent there must leave it
    // as it was.
    const QString misses = c().fallos->caption();
    click(*c().r1);
    ASSERT_TRUE(c().Label10->visible());
    const QSet<QString> before = visibleControls();
    recorder.plays.clear();
    // Step first, then choose: a focus that could be had on the end screen would be chosen here.
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Right, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Return,
                      Qt::Key_Left, Qt::Key_Return, Qt::Key_Up, Qt::Key_Down, Qt::Key_Backtab, Qt::Key_Return}) {
        key(k);
        EXPECT_EQ(focused(), nullptr) << "key " << k << " focused a hidden name";
        EXPECT_TRUE(marked().isEmpty()) << "key " << k;
    }
    // The message is built only when the check fails, so `front()` is never called on an empty
    // list.
    EXPECT_TRUE(recorder.plays.empty()) << "something was said or played: "
                                        << recorder.plays.front().join(' ').toStdString();
    EXPECT_EQ(visibleControls(), before);
    EXPECT_EQ(c().aciertos->caption(), "35");
    EXPECT_EQ(c().fallos->caption(), misses);
    EXPECT_EQ(c().contador->caption(), "35");
    key(Qt::Key_M);
    EXPECT_TRUE(form1->sounds().muted());
    EXPECT_FALSE(ended);
    // `ended` stays true once set, so the combinations that must do nothing come before Ctrl+Q.
    key(Qt::Key_Q);
    EXPECT_FALSE(ended) << "Q alone ends nothing";
    key(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(ended) << "Ctrl+Alt+Q ends nothing";
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ended) << "Ctrl+Q ends the game as the exit mark does";
}

// A key held down, by a small hand or a switch, acts as one press on every screen; only the keys
// that step the focus repeat.
TEST_F(KeyboardTest, AHeldKeyActsOnce)
{
    struct Case {
        const char *what;
        int screen;  // 0 title, 1 story, 2 quiz with no focus, 3 quiz on a wrong name, 4 quiz on the right
                     // name, 5 end
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"Enter on the title", 0, Qt::Key_Return, {}},
        {"Space on the title", 0, Qt::Key_Space, {}},
        {"Enter on the story", 1, Qt::Key_Return, {}},
        {"Space on the story", 1, Qt::Key_Space, {}},
        {"Enter with no focus", 2, Qt::Key_Return, {}},
        {"Space with no focus", 2, Qt::Key_Space, {}},
        {"Enter on a wrong name", 3, Qt::Key_Return, {}},
        {"keypad Enter on a wrong name", 3, Qt::Key_Enter, {}},
        {"Space on a wrong name", 3, Qt::Key_Space, {}},
        {"Enter on the right name", 4, Qt::Key_Return, {}},
        {"Enter on the end screen", 5, Qt::Key_Return, {}},
        {"M on the title", 0, Qt::Key_M, {}},
        {"M in the quiz", 3, Qt::Key_M, {}},
        {"Ctrl+Q on the title", 0, Qt::Key_Q, Qt::ControlModifier},
        {"Ctrl+Q on a wrong name", 3, Qt::Key_Q, Qt::ControlModifier},
    };
    // Each case gets a new form, because one case may leave the game muted, counted or on another
    // screen. The recorder has to be attached again, and `ended` cleared by hand, since both
    // outlive the form.
    for (const Case &k : cases) {
        form1 = std::make_unique<game::Form1>();
        form1->sounds().setOutput(&recorder);
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        ended = false;
        if (k.screen >= 1) click(*c().Label4);
        if (k.screen >= 2) click(*c().Label2);
        // Tabs on until the focus is on `r1` for screen 4, or off it for screen 3.
        if (k.screen == 3 || k.screen == 4) {
            key(Qt::Key_Tab);
            while ((focused() == c().r1) != (k.screen == 4)) key(Qt::Key_Tab);
        }
        if (k.screen == 5) {
            goToQuestion(35);
            click(*c().r1);
        }
        // State from before the key, against which both the lone repeats and the whole hold are
        // judged.
        const bool wasMuted = form1->sounds().muted();
        forms::Label *wasFocused = focused();

        // The repeats alone, as of a key that was down before the window had the keyboard, do nothing.
        const QSet<QString> shown = visibleControls();
        recorder.plays.clear();
        repeat(k.key, k.mods);
        EXPECT_EQ(visibleControls(), shown) << k.what << ": repeats alone changed the screen";
        // The three captions are joined as hits, misses and question number: "001" in a game
        // without answers, "35035" on the end screen.
        EXPECT_EQ(c().aciertos->caption() + c().fallos->caption() + c().contador->caption(),
                  (k.screen == 5 ? "35" : "0") + QString("0") + (k.screen == 5 ? "35" : "1"))
            << k.what << ": repeats alone counted";
        EXPECT_EQ(focused(), wasFocused) << k.what;
        EXPECT_EQ(form1->sounds().muted(), wasMuted) << k.what;
        EXPECT_TRUE(recorder.plays.empty()) << k.what << ": repeats alone played a sound";
        EXPECT_FALSE(ended) << k.what << ": repeats alone ended the game";

        // A whole hold: what one press does, once.
        hold(k.key, k.mods);
        // The quiz counts as 2 whatever has the focus, so screens 2, 3 and 4 can't be told apart
        // here.
        const int shownScreen = c().Label4->visible() ? 0 : c().Label2->visible() ? 1 : c().r1->visible() ? 2 : 5;
        // M and the Ctrl keys stay on their screen; otherwise the title leads to the story, the
        // story to the quiz, and the end screen stays. Enter held on the title must thus give 1,
        // where a second action would give 2. The `min` below turns quiz cases 3 and 4 into 2.
        const int onePress = k.mods || k.key == Qt::Key_M ? k.screen : k.screen == 0 ? 1 : k.screen == 5 ? 5 : 2;
        EXPECT_EQ(shownScreen, std::min(onePress, k.screen == 5 ? 5 : 2))
            << k.what << ": the hold went past one screen";
        // Space is left out of the condition because on a name it steps the focus and chooses
        // nothing.
        EXPECT_EQ(c().fallos->caption(),
                  k.screen == 3 && (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) ? "1" : "0")
            << k.what << ": a held Enter on a wrong name is one miss";
        EXPECT_EQ(c().aciertos->caption(), k.screen == 5                              ? "35"
                                           : k.screen == 4 && k.key == Qt::Key_Return ? "1"
                                                                                      : "0")
            << k.what << ": a held Enter on the right name is one hit";
        // If the repeats counted too, six switches would bring the old setting back, so the state
        // after the hold must be the opposite one.
        if (k.key == Qt::Key_M) {
            EXPECT_EQ(form1->sounds().muted(), !wasMuted) << k.what << ": a held M switches once";
        }
        EXPECT_EQ(ended, k.key == Qt::Key_Q) << k.what;
        // With no focus, one step lands in slot 0; from a wrong name it lands in the next slot, so
        // 2 leads to 0. Six steps from a name would end where they began and fail this.
        if (k.key == Qt::Key_Space && (k.screen == 2 || k.screen == 3)) {
            EXPECT_EQ(slotOf(focused()), k.screen == 2 ? 0 : (slotOf(wasFocused) + 1) % 3) << k.what << ": one step";
        }
    }
}

TEST_F(KeyboardTest, HeldStepKeysRepeat)
{
    openQuizWithKeys();
    const auto s = inSlotOrder();
    // The focus must be on a name first: from no focus the first step goes to slot 0, and the sums
    // below would be off.
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), s[0]);
    // Four steps over three slots move the focus on by one, so 0 becomes 1. A multiple of three
    // would end at the start and look like no step at all.
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down}) {
        const int from = slotOf(focused());
        recorder.plays.clear();
        repeat(k, {}, 4);
        EXPECT_EQ(slotOf(focused()), (from + 4) % 3) << "key " << k << " held: one step a repeat";
        EXPECT_EQ(recorder.plays.size(), 4u) << "each name stepped to is said";
    }
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up}) {
        const int from = slotOf(focused());
        repeat(k, {}, 2);
        // Two steps back equal one forward among three slots: from 0 the focus goes to 2 and then
        // to 1.
        EXPECT_EQ(slotOf(focused()), (from + 1) % 3) << "key " << k << " held: two steps back";
    }
    const int from = slotOf(focused());
    repeat(Qt::Key_Backtab, Qt::ShiftModifier, 2);
    EXPECT_EQ(slotOf(focused()), (from + 1) % 3) << "Shift+Tab held: two steps back";
    // Hits and misses joined, both still 0: however long a step key is held, it chooses nothing.
    EXPECT_EQ(c().fallos->caption() + c().aciertos->caption(), "00");
}

TEST_F(KeyboardTest, CtrlQEndsTheGameOnTheTitleToo)
{
    // Sent straight after SetUp, with no click or key before it. The fixture's end action only
    // sets `ended`, so the test program itself keeps running.
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ended);
}

}  // namespace
