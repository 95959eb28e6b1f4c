// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The outline tables, the region built from them, and the window cut to it.
#include "printers.h"
#include "formfixture.h"
#include "forms/picture.h"
#include "forms/regions.h"
#include "window/outlines.h"
#include "window/windowshape.h"
#include <QFile>
#include <QPolygon>
#include <vector>

namespace {

using Lookup = std::int16_t (*)(std::int16_t);
// Joins a table's two lookups with its number of points, so that one test can walk any of the
// three. Valid indexes run from 0 to count - 1.
struct Outline {
    const char *name;
    Lookup x, y;
    int count;
};
const Outline kSilhouette{"silhouette", window::OutlineX, window::OutlineY, window::kOutlinePoints};
const Outline kSailGap{"sail gap", window::SailGapX, window::SailGapY, window::kSailGapPoints};
const Outline kDeckGap{"deck gap", window::DeckGapX, window::DeckGapY, window::kDeckGapPoints};

// The first point is not repeated at the end. Code that walks the edges closes the figure itself,
// by taking the next index modulo the size.
QPolygon polygonOf(const Outline &o)
{
    QPolygon p(o.count);
    for (int i = 0; i < o.count; ++i)
        p.setPoint(i, o.x(static_cast<std::int16_t>(i)), o.y(static_cast<std::int16_t>(i)));
    return p;
}

// Tries the first index past the end, -1 and the ends of the 16-bit range. A zero from beyond the
// table looks the same as a real one, such as OutlineY(0), so callers must go by the count.
TEST(Outlines, AnswerTheirRangeAndZeroBeyondIt)
{
    const struct {
        Lookup f;
        int index, value;
        const char *what;
    } cases[] = {
        {window::OutlineX, 523, 0, "OutlineX(523)"},    {window::OutlineY, -1, 0, "OutlineY(-1)"},
        {window::SailGapX, 122, 0, "SailGapX(122)"},    {window::DeckGapY, 90, 0, "DeckGapY(90)"},
        {window::OutlineX, -32768, 0, "OutlineX(min)"}, {window::DeckGapX, 32767, 0, "DeckGapX(max)"},
        {window::OutlineX, 0, 203, "OutlineX(0)"},      {window::OutlineY, 0, 0, "OutlineY(0)"},
        {window::DeckGapX, 89, 320, "DeckGapX(89)"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.f(static_cast<std::int16_t>(c.index)), c.value) << c.what;
}

TEST(Outlines, PassThroughTheirCharacteristicPoints)
{
    const struct {
        const Outline *o;
        int index, x, y;
    } points[] = {
        {&kSilhouette, 0, 203, 0},     {&kSilhouette, 1, 215, 0},     {&kSilhouette, 200, 610, 441},
        {&kSilhouette, 201, 610, 444}, {&kSilhouette, 276, 460, 504}, {&kSilhouette, 277, 444, 504},
        {&kSilhouette, 312, 207, 498}, {&kSilhouette, 414, 0, 339},   {&kSilhouette, 415, 0, 314},
        {&kSilhouette, 522, 200, 1},   {&kSailGap, 0, 217, 28},       {&kSailGap, 1, 219, 28},
        {&kSailGap, 9, 227, 55},       {&kSailGap, 10, 227, 97},      {&kSailGap, 61, 170, 280},
        {&kSailGap, 62, 169, 280},     {&kSailGap, 65, 166, 271},     {&kSailGap, 66, 166, 239},
        {&kSailGap, 121, 214, 31},     {&kDeckGap, 0, 228, 290},      {&kDeckGap, 8, 171, 293},
        {&kDeckGap, 43, 384, 342},     {&kDeckGap, 44, 436, 342},     {&kDeckGap, 61, 495, 320},
        {&kDeckGap, 62, 495, 319},     {&kDeckGap, 89, 320, 290},
    };
    for (const auto &p : points) {
        EXPECT_EQ(p.o->x(static_cast<std::int16_t>(p.index)), p.x) << p.o->name << " " << p.index;
        EXPECT_EQ(p.o->y(static_cast<std::int16_t>(p.index)), p.y) << p.o->name << " " << p.index;
    }
    const struct {
        const Outline *o;
        // A QRect made from two corners includes both, so the silhouette's box is 611 wide and 505
        // high.
        QRect box;
    } boxes[] = {
        {&kSilhouette, QRect(QPoint(0, 0), QPoint(610, 504))},
        {&kSailGap, QRect(QPoint(166, 28), QPoint(227, 280))},
        {&kDeckGap, QRect(QPoint(171, 290), QPoint(495, 342))},
    };
    for (const auto &b : boxes) EXPECT_EQ(polygonOf(*b.o).boundingRect(), b.box) << b.o->name;
}

// Orientation of three points, and whether two segments meet (touching counts).
long long cross(QPoint a, QPoint b, QPoint c)
{
    // Positive when the turn from a through b to c is clockwise on screen: (0,0), (1,0), (0,1)
    // gives 1. The 1LL widens each product before it is formed.
    return 1LL * (b.x() - a.x()) * (c.y() - a.y()) - 1LL * (b.y() - a.y()) * (c.x() - a.x());
}
// Looks only at the box around a and b, so it answers rightly only for a point already known to
// lie on their line. meet checks for a zero cross product first.
bool onSegment(QPoint a, QPoint b, QPoint p)
{
    return std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) && std::min(a.y(), b.y()) <= p.y() &&
           p.y() <= std::max(a.y(), b.y());
}
bool meet(QPoint a, QPoint b, QPoint c, QPoint d)
{
    // d1 and d2 tell on which side of the line cd the points a and b lie; d3 and d4 do the same
    // for c and d against ab.
    const long long d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // A true crossing: each segment has its ends strictly on opposite sides of the other.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A zero means an end on the other's line, which counts if it is within the segment.
    // (0,0)-(2,0) and (1,0)-(1,3) touch at (1,0): d3 is 0 and the point lies between the ends.
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

// Sums the cross products of neighbouring points as seen from the origin. Leaving out the halving
// keeps whole numbers, and only the sign is used. The square (0,0), (1,0), (1,1), (0,1) gives 2,
// which is clockwise on screen.
long long twiceSignedArea(const QPolygon &p)
{
    long long sum = 0;
    for (int i = 0; i < p.size(); ++i) sum += cross(QPoint(0, 0), p[i], p[(i + 1) % p.size()]);
    return sum;
}

TEST(Outlines, AreSimplePolygonsInTheirDirection)
{
    // On screen, with y downwards, a positive signed area runs clockwise.
    const struct {
        const Outline *o;
        bool clockwise;
    } cases[] = {{&kSilhouette, true}, {&kSailGap, true}, {&kDeckGap, false}};
    for (const auto &c : cases) {
        const QPolygon p = polygonOf(*c.o);
        const int n = p.size();
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                // Neighbouring edges share a point and would always meet, so for them only a
                // repeated point is looked for. The last edge ends at point 0, which makes it a
                // neighbour of the first.
                if (j == i + 1 || (i == 0 && j == n - 1)) {
                    ASSERT_NE(p[i], p[j]) << c.o->name << " repeats a point at " << i;
                    continue;
                }
                ASSERT_FALSE(meet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                    << c.o->name << " edges " << i << " and " << j;
            }
        EXPECT_EQ(twiceSignedArea(p) > 0, c.clockwise) << c.o->name;
    }
}

TEST(Outlines, GapsLieInsideTheSilhouetteTouchingNothing)
{
    const QPolygon outer = polygonOf(kSilhouette), sail = polygonOf(kSailGap), deck = polygonOf(kDeckGap);
    // Compares every edge of one outline with every edge of the other; a mere touch is enough to
    // fail.
    auto apart = [](const QPolygon &a, const QPolygon &b) {
        for (int i = 0; i < a.size(); ++i)
            for (int j = 0; j < b.size(); ++j)
                if (meet(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return false;
        return true;
    };
    EXPECT_TRUE(apart(outer, sail));
    EXPECT_TRUE(apart(outer, deck));
    EXPECT_TRUE(apart(sail, deck));
    for (const QPolygon *gap : {&sail, &deck})
        for (QPoint p : *gap) EXPECT_TRUE(outer.containsPoint(p, Qt::OddEvenFill)) << p.x() << "," << p.y();
    // The outlines do not touch, so one point of each is enough to show that neither gap lies
    // within the other.
    EXPECT_FALSE(sail.containsPoint(deck[0], Qt::OddEvenFill));
    EXPECT_FALSE(deck.containsPoint(sail[0], Qt::OddEvenFill));
}

TEST(PointConversion, ScalesThroughTwipsAndRoundsHalvesToEven)
{
    // The expected numbers are value x 15 / tpp, rounded, plus the offset. At 12, 2 gives 2.5 and
    // goes down to 2, 6 gives 7.5 and goes up to 8, and 610 gives 762.5 and goes down to 762: a
    // half goes to the even neighbour.
    const struct {
        int value;
        float tpp;
        int offset, expected;
    } cases[] = {
        {2, 15, 0, 2},     {203, 15, 0, 203}, {610, 15, 0, 610}, {504, 15, 0, 504}, {2, 12, 0, 2},   {6, 12, 0, 8},
        {203, 12, 0, 254}, {610, 12, 0, 762}, {2, 12, 10, 12},   {2, 15, 10, 12},   {0, 12, -3, -3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            window::devicePixel(static_cast<std::int16_t>(c.value), 1.0f, c.tpp, static_cast<std::int16_t>(c.offset)),
            c.expected)
            << c.value << " at " << c.tpp << " + " << c.offset;
    // A scale of 2 with 15 twips to a pixel doubles the value.
    EXPECT_EQ(window::devicePixel(100, 2.0f, 15, 0), 200);
}

// The built region, as a window would be cut to it.
class Region : public ::testing::Test {
protected:
    // The live regions are counted before the building, so a test can tell what the building left
    // behind. The handle is filled in by the call and must be deleted in TearDown, or it would
    // upset the counts of later tests.
    void SetUp() override
    {
        before = forms::liveRegions();
        window::BuildWindowRegion(1, 1, 0, 0, handle);
        area = forms::regionArea(handle);
    }
    void TearDown() override { forms::DeleteObject(handle); }
    int before = 0;
    std::int32_t handle = 0;
    QRegion area;
};

TEST_F(Region, KeepsTheBoatAndLeavesOutTheCornerAndBothGaps)
{
    EXPECT_EQ(forms::liveRegions(), before + 1) << "five made, four freed";
    EXPECT_NE(handle, 0);
    // The first list lies on the boat. In the second, (5,5) is in the corner, (200,150) in the
    // sail gap and (300,310) in the deck gap.
    for (QPoint in : {QPoint(350, 150), QPoint(300, 400), QPoint(215, 10)}) EXPECT_TRUE(area.contains(in)) << in.x();
    for (QPoint out : {QPoint(5, 5), QPoint(200, 150), QPoint(300, 310)}) EXPECT_FALSE(area.contains(out)) << out.x();
    // The X server takes a shape as a list of rectangles in one request.
    EXPECT_LT(area.rectCount(), 8000);
}

TEST_F(Region, HoldsEveryDrawnPixelAndNoPixelOfTheGaps)
{
    QFile file(":/pictures/background.gif");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage picture = forms::decodeFirstGifFrame(file.readAll());
    // Qt builds these two straight from the tables, so the gaps are checked against something
    // other than the region under test.
    const QRegion sail(polygonOf(kSailGap), Qt::OddEvenFill), deck(polygonOf(kDeckGap), Qt::OddEvenFill);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The mask drops the alpha byte: any colour but pure black counts as drawn.
            const bool drawn = (picture.pixel(x, y) & 0xFFFFFF) != 0;
            if (drawn) {
                ASSERT_TRUE(area.contains(QPoint(x, y))) << "drawn pixel left out at " << x << "," << y;
            }
            // Inside a gap two things must hold: the region leaves the pixel out, and the picture
            // has nothing there to lose.
            if (sail.contains(QPoint(x, y)) || deck.contains(QPoint(x, y))) {
                ASSERT_FALSE(area.contains(QPoint(x, y))) << x << "," << y;
                ASSERT_FALSE(drawn) << "a gap covers a drawn pixel at " << x << "," << y;
            }
        }
}

// Screens with two device pixels to a pixel draw the @2x render under the same region,
// each of its pixels made a 2 x 2 block of device pixels.
TEST_F(Region, HoldsEveryDrawnPixelOfTheTwiceSizedRender)
{
    QFile file(":/pictures/background@2x.gif");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage picture = forms::decodeFirstGifFrame(file.readAll());
    ASSERT_EQ(picture.size(), QSize(1220, 1008));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0) {
                // Whole-number halving sends both pixels of a pair to the same place: 1218 and
                // 1219 go to 609, the last column of the single-sized picture.
                ASSERT_TRUE(area.contains(QPoint(x / 2, y / 2))) << "drawn device pixel left out at " << x << "," << y;
            }
}

TEST_F(FormTest, TheWindowIsCutToItsOneRegionAtStartUp)
{
    ASSERT_NE(form1->WindowRegion, 0);
    // Exactly one, so nothing used in building the region is still alive once the window has it.
    EXPECT_EQ(forms::liveRegions(), 1);
    EXPECT_EQ(top()->mask(), forms::regionArea(form1->WindowRegion));
    // Deleting must be refused while the window has the region, or the region would be gone before
    // the window.
    EXPECT_FALSE(forms::DeleteObject(form1->WindowRegion)) << "the window owns its region";
    const int live = forms::liveRegions();
    form1.reset();
    EXPECT_EQ(forms::liveRegions(), live - 1) << "the region goes with the window";
    // Leaves form1 holding a window again, not null, when the test ends.
    form1 = std::make_unique<game::Form1>();
}

}  // namespace
