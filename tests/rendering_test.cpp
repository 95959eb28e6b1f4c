// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it is drawn, read back from a grab of it: each question's picture is the first
// frame of its built file, at its box's place, stretched where the box stretches; the story
// lines stand aligned as designed.
#include "printers.h"
#include "formfixture.h"
#include "giffile.h"
#include "questiontable.h"
#include <QFile>
#include <QFontMetrics>

namespace {

class RenderTest : public FormTest {
protected:
    QImage shot() const { return top()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A rectangle in pixels as device pixels of the grab.
    static QRect device(QRect r, int ratio) { return {r.topLeft() * ratio, r.size() * ratio}; }
};

// The first frame of picture n as built for screens of `ratio` device pixels to a pixel.
QImage firstFrame(int n, int ratio)
{
    QFile file(QStringLiteral(":/pictures/image%1%2.gif").arg(n, 2, 10, QLatin1Char('0')).arg(ratio == 2 ? "@2x" : ""));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const Gif gif(file.readAll());
    EXPECT_TRUE(gif.ok);
    return gif.ok ? gif.frame(0) : QImage();
}

int farApart(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST_F(RenderTest, EachQuestionShowsTheFirstFrameOfItsPictureInItsBox)
{
    openQuiz();
    for (const expected::Question &q : expected::kQuestions) {
        SCOPED_TRACE(q.n);
        const QImage image = shot();
        const int ratio = qRound(image.devicePixelRatio());
        const QRect box =
            device(forms::twipsToPixelRect(q.pictureLeft, q.pictureTop, q.pictureWidth, q.pictureHeight), ratio);
        const QImage frame = firstFrame(q.n, ratio);
        ASSERT_FALSE(frame.isNull());
        // Unstretched, every drawn pixel as it is in the file; stretched, the picture scaled to
        // the whole box, smoothing aside.
        const QImage expected =
            q.stretch ? frame.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : frame;
        if (!q.stretch) {
            ASSERT_EQ(frame.size(), box.size()) << "the box takes its picture's size";
        }
        int drawn = 0, wrong = 0;
        QPoint firstWrong;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                if (qAlpha(expected.pixel(x, y)) != 255) continue;
                ++drawn;
                const QRgb seen = image.pixel(box.topLeft() + QPoint(x, y));
                if (farApart(seen, expected.pixel(x, y)) > (q.stretch ? 48 : 0) && wrong++ == 0) firstWrong = {x, y};
            }
        ASSERT_GT(drawn, 0);
        EXPECT_LE(wrong, q.stretch ? drawn / 20 : 0)
            << wrong << " of " << drawn << " pixels differ, the first at " << firstWrong.x() << "," << firstWrong.y();
        click(*c().r1);
    }
}

TEST_F(RenderTest, TheStoryLinesStandAlignedAsDesigned)
{
    click(*c().Label4);
    const QImage image = shot();
    const int ratio = qRound(image.devicePixelRatio());
    enum Align { Left, Centre, Right };
    const struct {
        int index;
        Align align;
    } lines[] = {{0, Right}, {1, Centre}, {2, Right}, {3, Centre}, {4, Left}};
    for (const auto &line : lines) {
        const QString name = QStringLiteral("Label5(%1)").arg(line.index);
        SCOPED_TRACE(name.toStdString());
        QWidget *label = top()->findChild<QWidget *>(name);
        ASSERT_TRUE(label && label->isVisible());
        const QRect rect = device(label->geometry(), ratio);
        // The letters are what differs from the plain sail they stand on.
        int first = rect.right() + 1, last = rect.left() - 1;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0x9C0000) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LE(first, last) << "no letters drawn";
        const int before = first - rect.left(), after = rect.right() - last;
        const int edge = 3 * ratio, apart = 10 * ratio;
        // A centred caption's trailing blank shifts its letters by half a blank.
        const int blank = QFontMetrics(label->font()).horizontalAdvance(' ') * ratio;
        switch (line.align) {
        case Left: EXPECT_TRUE(before <= edge && after > before + apart) << before << " | " << after; break;
        case Right: EXPECT_TRUE(after <= edge && before > after + apart) << before << " | " << after; break;
        case Centre:
            EXPECT_TRUE(std::abs(before - after) <= blank + edge && before > edge) << before << " | " << after;
            break;
        }
    }
}

// Qt's -reverse turns the desktop's direction right to left; the game's Spanish texts read left to
// right all the same, and every screen is drawn as it is without it.
TEST_F(RenderTest, ARightToLeftDesktopDrawsTheSameWindow)
{
    const auto screens = [this] {
        QList<QImage> shots{shot()};
        click(*c().Label4);
        shots.append(shot());
        click(*c().Label2);
        shots.append(shot());
        return shots;
    };
    const QList<QImage> leftToRight = screens();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    form1 = std::make_unique<game::Form1>();
    form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    const QList<QImage> rightToLeft = screens();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    const char *names[] = {"title", "story", "quiz"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(rightToLeft[i] == leftToRight[i]) << "the " << names[i] << " screen differs";
}

}  // namespace
