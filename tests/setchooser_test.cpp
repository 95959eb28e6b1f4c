// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's choice of word sets on the real window: absent with the animals alone,
// stepped by the mouse, a finger, the keys, two switches and the scan, and never over the title.
#include "printers.h"
#include "formfixture.h"
#include "handclock.h"
#include "settings/settings.h"
#include "soundrecorder.h"
#include <QImage>
#include <QKeyEvent>
#include <QPointingDevice>
#include <optional>

namespace {

const QStringList kChooserControls{"SetTitle", "SetBack", "SetForward"};

constexpr int kPeriod = 2000;  // ms

class SetChooserTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form1->sounds().setOutput(&recorder);
        chooser().onChanged = [this](int index) { told.push_back(index); };
    }
    void TearDown() override
    {
        form1->scanning().useClock(nullptr);
        FormTest::TearDown();
    }
    game::SetChooser &chooser() const { return form1->chooser(); }
    QImage shot() const { return top()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window(), k, mods); }
    void scanEvery(int milliseconds)
    {
        settings::Settings settings;
        settings.set("access/scan", milliseconds / 1000.0);
        form1->useSettings(settings);
        form1->scanning().useClock(&clock);
    }
    // The switch pressed and let go, stamped with the window system's time of the press, on a
    // clock that runs at the test's clock's pace from another start.
    void press(Qt::Key k)
    {
        const quint64 stamp = 86'400'000 + quint64(clock.nowMs);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
            event.setTimestamp(stamp);
            QCoreApplication::sendEvent(window(), &event);
        }
    }
    forms::Label *focused() const { return form1->keyboard().focused(); }
    QString shownTitle() const { return chooser().title().visible() ? chooser().title().caption() : QString(); }
    QSet<QString> chooserShown() const
    {
        return visibleControls() & QSet<QString>(kChooserControls.begin(), kChooserControls.end());
    }
    // Two sets beside the animals: the choices 0, 1 and 2.
    void offerTwo()
    {
        ASSERT_EQ(chooser().offer(QStringLiteral("Los colores")), 1);
        ASSERT_EQ(chooser().offer(QStringLiteral("Las frutas")), 2);
    }
    static QPointingDevice *finger()
    {
        static QPointingDevice *screen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        return screen;
    }
    void tap(forms::Label &label)
    {
        const QPoint at = centreOf(label);
        QTest::touchEvent(window(), finger()).press(0, at, window());
        QTest::touchEvent(window(), finger()).release(0, at, window());
    }

    SoundRecorder recorder;
    HandClock clock;
    std::vector<int> told;
};

// The README's picture of the chooser: written where ONDILETA_CHOOSER_PICTURE names
// (tools/chooser-picture.sh), checked to show the chooser wherever it runs.
TEST_F(SetChooserTest, ThePictureOfTheChooser)
{
    const QImage before = shot();
    chooser().offer(QStringLiteral("Los colores"));
    click(chooser().forward());
    const QImage after = shot();
    EXPECT_NE(before, after);
    if (const QByteArray path = qgetenv("ONDILETA_CHOOSER_PICTURE"); !path.isEmpty()) {
        // Cut to the boat, as the window is on a desktop.
        QImage boat = after.convertToFormat(QImage::Format_ARGB32);
        const QRegion shape = top()->mask();
        ASSERT_FALSE(shape.isEmpty());
        const qreal ratio = boat.devicePixelRatio();
        for (int y = 0; y < boat.height(); ++y)
            for (int x = 0; x < boat.width(); ++x)
                if (!shape.contains(QPoint(int(x / ratio), int(y / ratio)))) boat.setPixel(x, y, 0);
        ASSERT_TRUE(boat.save(QString::fromLocal8Bit(path), "PNG")) << path.constData();
    }
}

// With the animals alone the title screen is today's: nothing of the chooser on it, the arrow
// keys doing nothing, Space and Enter starting, no scan; and a set offered and then withdrawn
// leaves it as it was, to the pixel.
TEST_F(SetChooserTest, WithTheAnimalsAloneTheTitleScreenIsAsEver)
{
    const QImage today = shot();
    EXPECT_TRUE(chooserShown().isEmpty());
    EXPECT_EQ(chooser().current(), 0);
    for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab}) key(k);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_EQ(shot(), today);
    EXPECT_TRUE(told.empty());

    const int colours = chooser().offer(QStringLiteral("Los colores"));
    EXPECT_NE(shot(), today);
    chooser().withdraw(colours);
    EXPECT_TRUE(chooserShown().isEmpty());
    EXPECT_EQ(shot(), today);
    key(Qt::Key_Right);
    EXPECT_TRUE(told.empty());
    key(Qt::Key_Space);
    EXPECT_TRUE(c().Label2->visible()) << "Space on the title opens the story";

    // With the scan on, nothing moves on the title, and the switch starts as ever.
    form1 = std::make_unique<game::Form1>();
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    scanEvery(kPeriod);
    EXPECT_FALSE(clock.running);
    key(Qt::Key_Return);
    EXPECT_TRUE(c().Label2->visible()) << "Enter on the title opens the story";
}

// A second choice brings the title and its arrows; the arrows step round the choices offered,
// for the mouse and for a finger, and onChanged hears each step.
TEST_F(SetChooserTest, TheArrowsStepRoundTheChoicesByMouseAndFinger)
{
    offerTwo();
    EXPECT_EQ(chooserShown(), QSet<QString>(kChooserControls.begin(), kChooserControls.end()));
    EXPECT_EQ(shownTitle(), "Los animales");
    for (forms::Label *arrow : {&chooser().back(), &chooser().forward()}) {
        const QWidget *w = top()->findChild<QWidget *>(arrow == &chooser().back() ? "SetBack" : "SetForward");
        EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor) << "the hand over " << arrow->caption().toStdString();
        EXPECT_FALSE(w->toolTip().trimmed().isEmpty());
    }
    const struct {
        const char *how;
        bool forward, finger;
        int then;
    } steps[] = {
        {"> clicked", true, false, 1},         {"> clicked", true, false, 2}, {"> clicked, round", true, false, 0},
        {"< clicked, round", false, false, 2}, {"> tapped", true, true, 0},   {"< tapped", false, true, 2},
    };
    const QStringList titles{"Los animales", "Los colores", "Las frutas"};
    std::vector<int> expected;
    for (const auto &s : steps) {
        SCOPED_TRACE(s.how);
        forms::Label &arrow = s.forward ? chooser().forward() : chooser().back();
        if (s.finger) tap(arrow);
        else click(arrow);
        expected.push_back(s.then);
        EXPECT_EQ(chooser().current(), s.then);
        EXPECT_EQ(shownTitle(), titles[s.then]);
        EXPECT_EQ(told, expected);
    }
    // A choice withdrawn is stepped over; the one shown withdrawn gives the animals back.
    chooser().withdraw(1);
    EXPECT_EQ(chooser().current(), 2);
    click(chooser().forward());
    EXPECT_EQ(chooser().current(), 0);
    click(chooser().forward());
    EXPECT_EQ(chooser().current(), 2);
    told.clear();
    chooser().withdraw(2);
    EXPECT_EQ(chooser().current(), 0);
    EXPECT_EQ(told, std::vector<int>{0});
    EXPECT_TRUE(chooserShown().isEmpty()) << "the animals alone again";
    EXPECT_EQ(top()->findChild<QWidget *>("SetForward")->cursor().shape(), Qt::ArrowCursor);
}

// J U G A R takes the chooser off the screen with the title, keeping the choice; a set found
// later brings nothing back.
TEST_F(SetChooserTest, JugarTakesTheChooserAwayWithTheTitle)
{
    offerTwo();
    click(chooser().forward());
    click(*c().Label4);
    ASSERT_TRUE(c().Label2->visible());
    EXPECT_TRUE(chooserShown().isEmpty());
    chooser().offer(QStringLiteral("Los meses"));
    EXPECT_TRUE(chooserShown().isEmpty());
    EXPECT_EQ(chooser().current(), 1);
    click(*c().Label2);
    EXPECT_TRUE(c().r1->visible());
    EXPECT_TRUE(chooserShown().isEmpty());
}

// A lab's fixed set: its title on the sail, no arrows, and the keys start as ever.
TEST_F(SetChooserTest, AFixedSetShowsItsTitleWithoutArrows)
{
    offerTwo();
    chooser().choose(2);
    EXPECT_EQ(chooserShown(), QSet<QString>{"SetTitle"});
    EXPECT_EQ(shownTitle(), "Las frutas");
    key(Qt::Key_Right);
    key(Qt::Key_Tab);
    EXPECT_EQ(chooser().current(), 2);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_TRUE(told.empty());
    key(Qt::Key_Space);
    EXPECT_TRUE(c().Label2->visible());
}

// The keys: Left and Up step back, Right and Down forward, as the keys step among the names;
// Enter starts with the choice made.
TEST_F(SetChooserTest, TheArrowKeysStepAndEnterStarts)
{
    offerTwo();
    const struct {
        Qt::Key k;
        int then;
    } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_Right, 0}, {Qt::Key_Left, 2}, {Qt::Key_Up, 1}};
    std::vector<int> expected;
    for (const auto &s : steps) {
        key(s.k);
        expected.push_back(s.then);
        EXPECT_EQ(chooser().current(), s.then) << int(s.k);
    }
    EXPECT_EQ(told, expected);
    EXPECT_EQ(focused(), nullptr) << "the arrow keys step the choice, not the focus";
    EXPECT_TRUE(recorder.plays.empty()) << "the title screen is silent";
    key(Qt::Key_Return);
    EXPECT_TRUE(c().Label2->visible()) << "Enter starts, with no focus";
    EXPECT_EQ(chooser().current(), 1);
}

// Two switches, Space and Enter: Space moves the ring over the arrows and J U G A R, as Tab does,
// and Enter clicks what the ring is on.
TEST_F(SetChooserTest, TwoSwitchesMoveTheRingAndChoose)
{
    offerTwo();
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), &chooser().back());
    EXPECT_TRUE(chooser().back().marked());
    EXPECT_FALSE(c().Label2->visible()) << "Space moves the ring once the title has a choice";
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), &chooser().forward());
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(chooser().current(), 2);
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
    EXPECT_EQ(focused(), &chooser().forward()) << "the ring stays on the arrow";
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), &chooser().back());
    key(Qt::Key_Return);
    EXPECT_EQ(chooser().current(), 1);
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), c().Label4);
    EXPECT_TRUE(c().Label4->marked());
    key(Qt::Key_Space);
    EXPECT_EQ(focused(), &chooser().back()) << "the ring goes round";
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Return);
    ASSERT_TRUE(c().Label2->visible()) << "Enter on J U G A R starts";
    EXPECT_EQ(chooser().current(), 1);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_FALSE(c().Label4->marked());
    EXPECT_TRUE(recorder.plays.empty());
    key(Qt::Key_Space);
    EXPECT_TRUE(c().r1->visible()) << "Space on the story opens the quiz as ever";
}

// The mark on J U G A R shows on the screen, though its hot area has no caption.
TEST_F(SetChooserTest, TheRingOnJugarIsDrawn)
{
    offerTwo();
    const QImage unmarked = shot();
    for (int i = 0; i < 3; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focused(), c().Label4);
    const QImage marked = shot();
    const qreal ratio = marked.devicePixelRatio();
    const QRect area = top()->findChild<QWidget *>("Label4")->geometry();
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != unmarked.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(area.contains(QPoint(int(x / ratio), int(y / ratio)))) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
}

// One switch: the ring moves by itself over the arrows and J U G A R, silent; the switch chooses
// what it is on, an arrow keeping the ring for a whole period; before the first step the switch
// starts as ever.
TEST_F(SetChooserTest, OneSwitchScansTheArrowsAndJugar)
{
    for (const bool scanFirst : {true, false}) {
        SCOPED_TRACE(scanFirst ? "the scan set before the sets came" : "the sets came first");
        form1 = std::make_unique<game::Form1>();
        form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        form1->sounds().setOutput(&recorder);
        told.clear();
        chooser().onChanged = [this](int index) { told.push_back(index); };
        if (scanFirst) scanEvery(kPeriod);
        offerTwo();
        if (!scanFirst) scanEvery(kPeriod);
        ASSERT_TRUE(clock.running);
        clock.advance(kPeriod - 1);
        EXPECT_EQ(focused(), nullptr);
        clock.advance(1);
        EXPECT_EQ(focused(), &chooser().back());
        clock.advance(kPeriod);
        EXPECT_EQ(focused(), &chooser().forward());
        clock.advance(kPeriod / 2);
        press(Qt::Key_Space);
        EXPECT_EQ(chooser().current(), 1);
        clock.advance(kPeriod - 1);
        EXPECT_EQ(focused(), &chooser().forward()) << "a whole period on the arrow chosen";
        press(Qt::Key_Return);
        EXPECT_EQ(chooser().current(), 2);
        clock.advance(kPeriod);
        EXPECT_EQ(focused(), c().Label4);
        clock.advance(kPeriod);
        EXPECT_EQ(focused(), &chooser().back());
        press(Qt::Key_Space);
        EXPECT_EQ(chooser().current(), 1);
        EXPECT_EQ(told, (std::vector<int>{1, 2, 1}));
        clock.advance(2 * kPeriod);
        ASSERT_EQ(focused(), c().Label4);
        press(Qt::Key_Space);
        ASSERT_TRUE(c().Label2->visible()) << "the switch on J U G A R starts";
        EXPECT_FALSE(clock.running) << "no scan on the story";
        EXPECT_EQ(chooser().current(), 1);
        EXPECT_TRUE(recorder.plays.empty()) << "the title screen is silent";
        press(Qt::Key_Space);
        EXPECT_TRUE(c().r1->visible());
        EXPECT_TRUE(clock.running) << "the quiz's scan as ever";
    }
    // Before the first step the switch starts, as on a title with no choice.
    form1 = std::make_unique<game::Form1>();
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    scanEvery(kPeriod);
    offerTwo();
    clock.advance(kPeriod / 2);
    press(Qt::Key_Space);
    EXPECT_TRUE(c().Label2->visible());
    EXPECT_EQ(chooser().current(), 0);
}

// The mouse beside the scan: the ring goes, and comes back one period on where it was.
TEST_F(SetChooserTest, TheMouseHoldsTheScanOnTheTitle)
{
    scanEvery(kPeriod);
    offerTwo();
    clock.advance(2 * kPeriod);
    ASSERT_EQ(focused(), &chooser().forward());
    clock.advance(kPeriod / 2);
    QTest::mouseMove(window(), QPoint(100, 360));
    EXPECT_EQ(focused(), nullptr);
    clock.advance(kPeriod - 1);
    EXPECT_EQ(focused(), nullptr);
    clock.advance(1);
    EXPECT_EQ(focused(), c().Label4);
}

std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The bounding rectangle of the pixels that differ between two pictures of the window, in the
// window's pixels.
QRect changed(const QImage &a, const QImage &b)
{
    QRect r;
    const qreal ratio = a.devicePixelRatio();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) r |= QRect(int(x / ratio), int(y / ratio), 1, 1);
    return r;
}

// The title, however long, and the arrows lie clear of what "Ondileta", the credit line and the
// letters draw, each measured from the pixels it changes.
TEST_F(SetChooserTest, TheTitleNeverLiesOverTheTitleOrTheLetters)
{
    const QImage today = shot();
    std::vector<std::pair<QString, QRect>> drawn;
    std::vector<forms::Label *> others{c().Label1, c().Label11};
    for (forms::Label *letter : c().Label3) others.push_back(letter);
    for (forms::Label *other : others) {
        other->setVisible(false);
        drawn.push_back({other->caption(), changed(today, shot())});
        other->setVisible(true);
        ASSERT_FALSE(drawn.back().second.isEmpty()) << drawn.back().first.toStdString();
    }
    int n = 0;
    for (const QString &title : {QStringLiteral("Los colores"), QStringLiteral("Mi familia y mis amigos del cole"),
                                 QString(40, QChar(u'W')), QStringLiteral("WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW")}) {
        SCOPED_TRACE(title.toStdString());
        const int index = chooser().offer(title);
        while (chooser().current() != index) click(chooser().forward());
        const QRect chooserDrawn = changed(today, shot());
        ASSERT_FALSE(chooserDrawn.isEmpty());
        for (const auto &[what, rect] : drawn)
            EXPECT_FALSE(chooserDrawn.intersects(rect))
                << what.toStdString() << " at " << text(rect) << ", the chooser at " << text(chooserDrawn);
        ++n;
    }
    EXPECT_EQ(n, 4);
}

}  // namespace
