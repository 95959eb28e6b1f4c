// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The built picture files: formats, sizes, frames and transparency, and the background's parts
// at the places the window's controls stand on.
#include "printers.h"
#include "forms/labelfont.h"
#include "forms/picture.h"
#include "forms/twips.h"
#include "game/inventory.h"
#include "giffile.h"
#include "quiz/questions.h"
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks the built picture files as bytes, as GIF structure and as decoded pixels. Each test loads
// its files from the Qt resources through one reader, then compares them with a fixed table of
// sizes, with the window's inventory or with known points of the background. Places in the
// inventory are in twips and are divided by 15 to reach pixels. The background tests share one
// decoded image, loaded before the first of them runs and only read afterwards.
QByteArray resource(const QString &name)
{
    QFile file(":/pictures/" + name);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. After a failed open the reading goes on, so callers must check the bytes before they
    // index them.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The size is that of the first frame in pixels, which can be narrower than the GIF's canvas.
struct AnimalCase {
    int n, width, height, frames;
};
const AnimalCase kAnimals[] = {
    {1, 111, 87, 1},   {2, 100, 76, 1},   {3, 88, 82, 1},    {4, 121, 89, 1},    {5, 100, 66, 1},   {6, 111, 69, 1},
    {7, 100, 100, 1},  {8, 84, 113, 6},   {9, 112, 103, 1},  {10, 100, 80, 1},   {11, 193, 65, 2},  {12, 122, 93, 1},
    {13, 147, 112, 1}, {14, 68, 50, 3},   {15, 91, 65, 1},   {16, 95, 79, 1},    {17, 108, 141, 1}, {18, 143, 99, 6},
    {19, 65, 116, 6},  {20, 141, 193, 1}, {21, 117, 64, 7},  {22, 93, 111, 2},   {23, 67, 151, 6},  {24, 161, 151, 2},
    {25, 144, 89, 1},  {26, 89, 79, 8},   {27, 160, 120, 1}, {28, 160, 213, 10}, {29, 94, 58, 32},  {30, 98, 122, 1},
    {31, 158, 121, 5}, {32, 120, 91, 1},  {33, 62, 85, 2},   {34, 100, 115, 1},  {35, 79, 65, 1},
};

// The number is padded to two digits, so 7 gives image07.gif.
QString animalFile(int n) { return QStringLiteral("image%1.gif").arg(n, 2, 10, QLatin1Char('0')); }

TEST(AnimalPictures, AreGif89aWithOneTransparentColourAndTheirFrames)
{
    for (const AnimalCase &a : kAnimals) {
        SCOPED_TRACE(a.n);
        const QByteArray bytes = resource(animalFile(a.n));
        EXPECT_TRUE(bytes.startsWith("GIF89a"));
        Gif gif(bytes);
        ASSERT_TRUE(gif.ok);
        EXPECT_EQ(gif.gif->ImageCount, a.frames);
        EXPECT_EQ(gif.gif->SavedImages[0].ImageDesc.Width, a.width);
        EXPECT_EQ(gif.gif->SavedImages[0].ImageDesc.Height, a.height);
        // Picture 14 alone has a canvas wider than its first frame: 70 pixels against 68.
        EXPECT_EQ(gif.gif->SWidth, a.n == 14 ? 70 : a.width);
        EXPECT_EQ(gif.gif->SHeight, a.height);
        EXPECT_NE(gif.transparentOfFirstFrame(), NO_TRANSPARENT_COLOR);
        const QImage first = forms::decodeFirstGifFrame(bytes);
        // The decoder gives the frame and not the canvas, so picture 14 comes out 68 wide.
        EXPECT_EQ(first.size(), QSize(a.width, a.height));
        EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0) << "the ground shows the sail";
        int opaque = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x) opaque += qAlpha(first.pixel(x, y)) == 255;
        // More than an eighth of the frame must be fully opaque: for picture 14, over 68 * 50 / 8
        // = 425 pixels.
        EXPECT_GT(opaque, a.width * a.height / 8) << "the animal is drawn";
    }
}

// A picture box that does not stretch takes the size of its picture.
TEST(AnimalPictures, FillTheirBoxesAtFifteenTwipsPerPixel)
{
    for (const game::ControlRow &row : game::inventory()) {
        if (row.kind != game::ControlKind::Picture || row.stretch) continue;
        // The picture's number is what follows the first five letters of the control's name. A
        // name without a number there would give 0, and so a file that is not in the table.
        const int n = QString(row.name).mid(5).toInt();
        const QImage first = forms::decodeFirstGifFrame(resource(animalFile(n)));
        EXPECT_EQ(first.width() * 15, row.width) << row.name;
        EXPECT_EQ(first.height() * 15, row.height) << row.name;
    }
}

// Twice the pixels of the same drawing, for screens with two device pixels per pixel.
TEST(AnimalPictures, HaveDoubleSizeRenders)
{
    for (const AnimalCase &a : kAnimals) {
        const QImage hi =
            forms::decodeFirstGifFrame(resource(QStringLiteral("image%1@2x.gif").arg(a.n, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(hi.size(), QSize(a.width * 2, a.height * 2)) << a.n;
    }
    EXPECT_EQ(forms::decodeFirstGifFrame(resource("background@2x.gif")).size(), QSize(1220, 1008));
}

class Background : public ::testing::Test {
protected:
    static void SetUpTestSuite() { picture = forms::decodeFirstGifFrame(resource("background.gif")); }
    static QImage picture;
    // The alpha byte is masked off, so a pixel compares equal to a plain 0xRRGGBB value.
    static QRgb at(int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; }
};
QImage Background::picture;

TEST_F(Background, IsOneGif87aFrameWithAFullPaletteAndNoTransparency)
{
    const QByteArray bytes = resource("background.gif");
    EXPECT_TRUE(bytes.startsWith("GIF87a"));
    Gif gif(bytes);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.gif->ImageCount, 1);
    EXPECT_EQ(gif.gif->SWidth, 610);
    EXPECT_EQ(gif.gif->SHeight, 504);
    ASSERT_NE(gif.gif->SColorMap, nullptr);
    EXPECT_EQ(gif.gif->SColorMap->ColorCount, 256);
    // Transparency is stored in an extension block, so a frame without any cannot carry it.
    EXPECT_EQ(gif.gif->SavedImages[0].ExtensionBlockCount, 0);
    EXPECT_EQ(gif.transparentOfFirstFrame(), NO_TRANSPARENT_COLOR);
}

TEST_F(Background, HasItsPartsAtTheirPlaces)
{
    const struct {
        int x, y;
        QRgb colour;
        const char *what;
    } points[] = {
        {350, 150, 0x9C0000, "sail"},     {555, 400, 0xCE9C31, "cloth"},    {201, 445, 0x7B7B7B, "front hub"},
        {461, 453, 0x7B7B7B, "rear hub"}, {531, 306, 0xFFFFFF, "puppy"},    {5, 5, 0x000000, "corner"},
        {200, 150, 0x000000, "sail gap"}, {300, 310, 0x000000, "deck gap"}, {20, 100, 0x000000, "corner"},
    };
    for (const auto &p : points) EXPECT_EQ(at(p.x, p.y), p.colour) << p.what;
    // Nothing is drawn beyond x 4..603, y 3..498, and the hidden controls' corner is black.
    for (int y = 0; y < 504; ++y)
        for (int x = 0; x < 610; ++x)
            if (x < 4 || x > 603 || y < 3 || y > 498 || (x >= 8 && x <= 25 && y >= 8 && y <= 145)) {
                // The fatal assertion ends the test at the first stray pixel, where EXPECT could
                // print thousands of failures.
                ASSERT_EQ(at(x, y), 0u) << x << "," << y;
            }
}

// Every text and picture of the game stands on plain sail red, at 15 twips per pixel.
TEST_F(Background, EveryControlOnTheSailStandsOnPlainRed)
{
    // The right and bottom edges are left out: top 3000 and height 465 check rows 200 to 230. A
    // failed ASSERT leaves only this lambda, so the later controls are still checked and each
    // reports its own first bad pixel.
    auto plainRed = [&](const char *what, int left, int top, int width, int height) {
        for (int y = top / 15; y < (top + height) / 15; ++y)
            for (int x = left / 15; x < (left + width) / 15; ++x)
                ASSERT_EQ(at(x, y), 0x9C0000u) << what << " at " << x << "," << y;
    };
    const QSet<QString> onSail{"Label1", "Label5", "Label10", "Label11"};
    for (const game::ControlRow &row : game::inventory()) {
        if (!onSail.contains(row.name)) continue;
        // Label1 and Label10 are checked at these tops, pixel rows 96 and 144, and not at the
        // inventory's.
        const int top = QString(row.name) == "Label1" ? 1440 : QString(row.name) == "Label10" ? 2160 : row.top;
        plainRed(row.name, row.left, top, row.width, row.height);
    }
    // The width is measured in the labels' own font, so this rectangle follows the font the test
    // runs with.
    const int hippopotamus =
        forms::pixelsToTwipsX(QFontMetrics(forms::labelFont({15.75f, false})).horizontalAdvance("Hippopotamus"));
    const struct {
        int top, left, width;
    } places[] = {{3000, 3210, 1515}, {2640, 5520, 1515}, {3600, 4680, 1515},        {3000, 3210, 1320},
                  {2640, 5520, 1320}, {3600, 4680, 1320}, {3000, 3700, hippopotamus}};
    for (const auto &s : places) plainRed("answer", s.left, s.top, s.width, 465);

    // Where a picture draws, at its question's Top, the sail is red behind it.
    const auto table = quiz::questions();
    for (const game::ControlRow &row : game::inventory()) {
        if (row.kind != game::ControlKind::Picture) continue;
        // Numbers start at 1 and the table at 0, hence n - 1 below.
        const int n = QString(row.name).mid(5).toInt();
        const QImage image = forms::decodeFirstGifFrame(resource(animalFile(n)));
        const int x0 = row.left / 15, y0 = table[n - 1].pictureTop / 15, w = row.width / 15, h = row.height / 15;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A stretched picture is sampled at the nearest source pixel; as x stays below w,
                // the result stays inside the image. An unstretched one is read one to one, which
                // needs a box no larger than the picture.
                const QPoint source =
                    row.stretch ? QPoint(x * image.width() / w, y * image.height() / h) : QPoint(x, y);
                // Only drawn pixels need red behind them, so the clear part of a box may reach
                // past the sail.
                if (qAlpha(image.pixel(source)) == 0) continue;
                ASSERT_EQ(at(x0 + x, y0 + y), 0x9C0000u) << row.name << " at " << x0 + x << "," << y0 + y;
            }
    }
}

TEST_F(Background, TheClothAndTheHubsArePlainWhereTheirLabelsStand)
{
    for (int y = 352; y < 441; ++y)
        for (int x = 532; x < 583; ++x) ASSERT_EQ(at(x, y), 0xCE9C31u) << x << "," << y;
    const struct {
        int cx, cy;
    } hubs[] = {{201, 445}, {461, 453}};
    // Each hub is checked over 17 by 13 pixels around its centre: x 193 to 209 and y 439 to 451
    // for the first.
    for (const auto &h : hubs)
        for (int y = h.cy - 6; y <= h.cy + 6; ++y)
            for (int x = h.cx - 8; x <= h.cx + 8; ++x) ASSERT_EQ(at(x, y), 0x7B7B7Bu) << x << "," << y;
}

// The opaque point is one that the drawing must cover.
struct IconCase {
    const char *file;
    int bitsPerPixel, maxColours;
    QPoint opaque;
};

TEST(Icons, AreOne32By32ImageWithItsColoursAndMask)
{
    const IconCase cases[] = {{"icon.ico", 4, 16, {16, 20}}, {"hand.ico", 8, 256, {16, 16}}};
    for (const IconCase &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = resource(c.file);
        // An icon file starts with a 6-byte header and a 16-byte entry for each image, so 22 bytes
        // make the reads below valid.
        ASSERT_GE(bytes.size(), 22);
        // Little-endian. The casts keep a byte above 0x7F from being sign-extended where char is
        // signed.
        auto u16 = [&](int at) { return quint8(bytes[at]) | quint8(bytes[at + 1]) << 8; };
        EXPECT_EQ(u16(2), 1);  // an icon, not a cursor
        EXPECT_EQ(u16(4), 1);  // one image
        EXPECT_EQ(quint8(bytes[6]), 32);
        EXPECT_EQ(quint8(bytes[7]), 32);
        // The colour count is a single byte, so 256 is written as 0.
        EXPECT_EQ(quint8(bytes[8]), c.maxColours == 256 ? 0 : c.maxColours);
        EXPECT_EQ(u16(12), c.bitsPerPixel);
        const QImage image = QImage::fromData(bytes, "ICO");
        // Fatal, because an image that failed to decode has no pixels to read below.
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "masked corner";
        EXPECT_EQ(qAlpha(image.pixel(c.opaque)), 255);
        QSet<QRgb> colours;
        // Masked pixels are left out, so they do not count as a colour.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (qAlpha(image.pixel(x, y))) colours.insert(image.pixel(x, y));
        EXPECT_LE(colours.size(), c.maxColours);
        // A lower bound too, so that a blank or one-coloured icon fails.
        EXPECT_GE(colours.size(), 4);
    }
}

}  // namespace
