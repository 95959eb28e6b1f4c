// Playing with the keys alone: the real window, keys and clicks delivered through its QWindow.
#include "formfixture.h"
#include "soundrecorder.h"
#include <QImage>

namespace {

class KeyboardTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form1->sounds().setOutput(&recorder);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window(), k, mods); }
    forms::Label *focused() const { return form1->keyboard().focused(); }
    // The names in slot order as they lie now: left, right, lower.
    std::array<forms::Label *, 3> inSlotOrder() const
    {
        std::array<forms::Label *, 3> in{};
        for (forms::Label *n : {c().r1, c().r2, c().r3})
            in[n->top() == 3000 ? 0 : n->top() == 2640 ? 1 : 2] = n;
        return in;
    }
    int slotOf(forms::Label *name) const
    {
        const auto s = inSlotOrder();
        return int(std::find(s.begin(), s.end(), name) - s.begin());
    }
    void openQuizWithKeys()
    {
        key(Qt::Key_Return);
        ASSERT_TRUE(c().Label2->visible()) << "Enter on the title opens the story";
        key(Qt::Key_Space);
        ASSERT_TRUE(c().r1->visible()) << "Space on the story opens the quiz";
    }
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
    for (int question = 1; question <= 35; ++question) {
        ASSERT_EQ(c().contador->caption().toInt(), question);
        ASSERT_EQ(focused(), nullptr) << "a new question starts with no focus, question " << question;
        key(Qt::Key_Tab);
        ASSERT_EQ(slotOf(focused()), 0) << "the first step goes to the left slot, question " << question;
        if (question % 6 == 0) {  // a miss first: the focus stays on the name chosen
            while (focused() == c().r1) key(Qt::Key_Right);
            forms::Label *wrong = focused();
            key(Qt::Key_Return);
            ++misses;
            ASSERT_EQ(c().fallos->caption().toInt(), misses);
            ASSERT_EQ(focused(), wrong);
        }
        for (int i = 0; i < 3 && focused() != c().r1; ++i) key(Qt::Key_Down);
        ASSERT_EQ(focused(), c().r1);
        key(Qt::Key_Enter);
    }
    EXPECT_TRUE(c().Label10->visible());
    EXPECT_EQ(c().aciertos->caption(), "35");
    EXPECT_EQ(c().fallos->caption(), QString::number(misses));
}

TEST_F(KeyboardTest, EachKeyStepsTheFocusItsWay)
{
    openQuizWithKeys();
    const auto s = inSlotOrder();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int from, to;  // slots, -1 for no focus
    } cases[] = {
        {Qt::Key_Tab, {}, -1, 0},   {Qt::Key_Left, {}, -1, 0},  {Qt::Key_Backtab, Qt::ShiftModifier, -1, 0},
        {Qt::Key_Tab, {}, 0, 1},    {Qt::Key_Right, {}, 1, 2},  {Qt::Key_Down, {}, 2, 0},
        {Qt::Key_Space, {}, 0, 1},  {Qt::Key_Backtab, Qt::ShiftModifier, 1, 0},
        {Qt::Key_Tab, Qt::ShiftModifier, 0, 2},
        {Qt::Key_Left, {}, 2, 1},   {Qt::Key_Up, {}, 1, 0},     {Qt::Key_Up, {}, 0, 2},
    };
    for (const Case &k : cases) {
        if (k.from < 0) form1->keyboard().pointerUsed();
        ASSERT_EQ(k.from < 0 ? nullptr : s[k.from], focused()) << "case from " << k.from;
        recorder.plays.clear();
        key(k.key, k.mods);
        ASSERT_EQ(focused(), s[k.to]) << "key " << k.key << " from " << k.from;
        EXPECT_EQ(marked(), QStringList{s[k.to]->caption()}) << "one mark, on the focused name";
        ASSERT_EQ(recorder.plays.size(), 1u);
        EXPECT_EQ(recorder.plays.back(), QStringList{app::SoundCues::wordClip(s[k.to]->caption())})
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
    QTest::mouseMove(window(), QPoint(100, 360));
    EXPECT_TRUE(marked().isEmpty()) << "a move of the mouse takes the mark away";
    EXPECT_EQ(focused(), nullptr);
    key(Qt::Key_Tab);
    ASSERT_EQ(marked().size(), 1);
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
        picture.setVisible(false);
        const QImage withoutPicture = top()->grab().toImage();
        picture.setVisible(true);
        const QImage before = top()->grab().toImage();
        const qreal dpr = before.devicePixelRatio();
        const QRect box(px(picture.left(), picture.top()) * dpr,
                        QSize(forms::twipsToPixelsX(picture.width()), forms::twipsToPixelsY(picture.height())) * dpr);
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Right);
            forms::Label &name = *focused();
            const QImage after = top()->grab().toImage();
            const QRect nameRect(px(name.left(), name.top()) * dpr,
                                 QSize(forms::twipsToPixelsX(name.width()), forms::twipsToPixelsY(name.height())) * dpr);
            int changed = 0;
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x) {
                    if (after.pixel(x, y) == before.pixel(x, y)) continue;
                    ASSERT_TRUE(nameRect.adjusted(-1, -1, 1, 1).contains(QPoint(x, y)))
                        << "question " << question << ": a change outside the name at " << x << "," << y;
                    ASSERT_EQ(before.pixel(x, y), withoutPicture.pixel(x, y))
                        << "question " << question << ": the mark over the picture at " << x << "," << y;
                    besidePictures += box.contains(QPoint(x, y));
                    ++changed;
                }
            ASSERT_GT(changed, 40) << "question " << question << ": the mark of " << name.caption().toStdString();
        }
        form1->keyboard().pointerUsed();
    }
    EXPECT_GT(besidePictures, 0) << "some mark was drawn where a picture's box lies over a name";
}

TEST_F(KeyboardTest, KeysOnTheEndScreenAndEverywhere)
{
    openQuizWithKeys();
    goToQuestion(35);
    click(*c().r1);
    ASSERT_TRUE(c().Label10->visible());
    const QSet<QString> before = visibleControls();
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        key(k);
    EXPECT_EQ(visibleControls(), before);
    EXPECT_EQ(c().aciertos->caption(), "35");
    key(Qt::Key_M);
    EXPECT_TRUE(form1->sounds().muted());
    EXPECT_FALSE(ended);
    key(Qt::Key_Q);
    EXPECT_FALSE(ended) << "Q alone ends nothing";
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ended) << "Ctrl+Q ends the game as the exit mark does";
}

TEST_F(KeyboardTest, CtrlQEndsTheGameOnTheTitleToo)
{
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ended);
}

}  // namespace
