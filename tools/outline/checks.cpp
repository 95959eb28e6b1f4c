// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks.h"
#include <sstream>

namespace outline {

namespace {

using Faults = std::vector<std::string>;

// Checks hand-made outlines against each other and against a drawn picture, and returns the faults
// as sentences. The first outline is the silhouette and the rest are gaps cut out of it.
// checkOutlines first tests each polygon alone with exact integer geometry, then each gap against
// the outlines before it, and finally turns them into pixel regions to compare with the drawing.
// checkRender does only the last comparison and can be used on an enlarged render. Both need at
// least one outline, and each outline needs at least one point.
std::string str(QPoint p) { return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")"; }

// Twice the signed area of the triangle o, a, b. With y running down, a positive result means a
// clockwise turn on screen: (0, 0), (10, 0), (0, 5) gives 50. Zero means the three lie on one
// line. The products are taken in 64 bits so that large coordinates do not overflow.
long long cross(QPoint o, QPoint a, QPoint b)
{
    return (long long)(a.x() - o.x()) * (b.y() - o.y()) - (long long)(a.y() - o.y()) * (b.x() - o.x());
}

// A point on the line through a and b is on the segment when it also lies in the box the two ends
// span; the ends count.
bool onSegment(QPoint a, QPoint b, QPoint p)
{
    return cross(a, b, p) == 0 && std::min(a.x(), b.x()) <= p.x() && p.x() <= std::max(a.x(), b.x()) &&
           std::min(a.y(), b.y()) <= p.y() && p.y() <= std::max(a.y(), b.y());
}

// Whether the closed segments a-b and c-d share any point.
bool segmentsMeet(QPoint a, QPoint b, QPoint c, QPoint d)
{
    // Two segments cross properly when each has its ends on opposite sides of the other. Touching
    // ends and overlaps along one line give a zero and fail that test, so the onSegment calls
    // catch them: (0, 0)-(10, 0) and (5, 0)-(5, 8) meet only that way.
    const long long d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return onSegment(c, d, a) || onSegment(c, d, b) || onSegment(a, b, c) || onSegment(a, b, d);
}

void checkSimple(const Outline &o, Faults &faults)
{
    const auto &p = o.points;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (p[i] == p[j])
                faults.push_back(o.name + ": points " + std::to_string(i) + " and " + std::to_string(j) + " are both " +
                                 str(p[i]));
    for (size_t i = 0; i < n; ++i) {
        // Three points on one line are fine while the path goes on in the same direction. A
        // negative dot product means it turns back: (0, 0), (10, 0), (4, 0) gives 10 * -6 = -60,
        // while ending at (20, 0) gives 100 and passes.
        const QPoint a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        // neighbouring edges may share only their common point
        if (cross(a, b, c) == 0 &&
            (long long)(b.x() - a.x()) * (c.x() - b.x()) + (long long)(b.y() - a.y()) * (c.y() - b.y()) < 0)
            faults.push_back(o.name + ": the edges at point " + std::to_string((i + 1) % n) +
                             " fold back on each other");
        // Starting two edges on skips the next edge, which shares a point by design, and visits
        // each pair once.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsMeet(a, b, p[j], p[(j + 1) % n]))
                faults.push_back(o.name + ": edge " + std::to_string(i) + "-" + std::to_string((i + 1) % n) +
                                 " meets edge " + std::to_string(j) + "-" + std::to_string((j + 1) % n));
        }
    }
}

// Counts how many edges a ray running right from q crosses; an odd count means inside. A point
// exactly on an edge may come out either way, so checkOutlines tests contact between edges
// separately.
bool strictlyInside(const std::vector<QPoint> &poly, QPoint q)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPoint a = poly[i], b = poly[j];
        // Counting only one end of each edge as below the ray makes a corner at the ray's height
        // count once where the path passes through it. It also skips level edges, so the division
        // below never has a zero divisor.
        if ((a.y() > q.y()) != (b.y() > q.y())) {
            const double x = a.x() + double(q.y() - a.y()) * (b.x() - a.x()) / double(b.y() - a.y());
            if (q.x() < x) in = !in;
        }
    }
    return in;
}

void checkShape(const Outline &o, Faults &faults)
{
    const auto &p = o.points;
    // Each point is taken as a 1 x 1 rectangle, so right and bottom are the last coordinates
    // themselves: points from 0 to 10 give a box 11 wide. The expected bounds have to be stated
    // the same way.
    QRect box(p.front(), p.front());
    for (const QPoint &q : p) box = box.united(QRect(q, q));
    if (box != o.bounds)
        faults.push_back(o.name + ": spans x " + std::to_string(box.left()) + ".." + std::to_string(box.right()) +
                         ", y " + std::to_string(box.top()) + ".." + std::to_string(box.bottom()) + ", not x " +
                         std::to_string(o.bounds.left()) + ".." + std::to_string(o.bounds.right()) + ", y " +
                         std::to_string(o.bounds.top()) + ".." + std::to_string(o.bounds.bottom()));
    const long long area = twiceSignedArea(p);
    // An area of zero counts as counter-clockwise here.
    if ((area > 0) != o.clockwise)
        faults.push_back(o.name + ": runs " + (area > 0 ? "clockwise" : "counter-clockwise") + ", not " +
                         (o.clockwise ? "clockwise" : "counter-clockwise"));
    // The index is tested before the point is read, so a pin beyond the end gives a fault and no
    // stray access.
    for (const Pin &pin : o.pins)
        if (pin.index < 0 || size_t(pin.index) >= p.size() || p[size_t(pin.index)] != pin.at)
            faults.push_back(o.name + ": point " + std::to_string(pin.index) + " (" + pin.what + ") is not " +
                             str(pin.at));
    checkSimple(o, faults);
}

}  // namespace

// Sums a cross product per edge, including the closing one. The square (0, 0), (10, 0), (10, 10),
// (0, 10) gives 200, positive because it runs clockwise with y down.
long long twiceSignedArea(const std::vector<QPoint> &p)
{
    long long sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const QPoint a = p[i], b = p[(i + 1) % p.size()];
        sum += (long long)a.x() * b.y() - (long long)b.x() * a.y();
    }
    return sum;
}

// Odd-even filling follows the same rule as strictlyInside, whichever way the points run.
QRegion regionOf(const std::vector<QPoint> &p)
{
    QPolygon polygon(int(p.size()));
    for (size_t i = 0; i < p.size(); ++i) polygon.setPoint(int(i), p[i]);
    return QRegion(polygon, Qt::OddEvenFill);
}

// Parts of the region outside the mask are dropped without notice, so overreach has to be looked
// for on the region itself.
Mask maskOf(const QRegion &region, int width, int height)
{
    Mask m(width, height);
    for (const QRect &r : region)
        for (int y = std::max(0, r.top()); y <= std::min(height - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(width - 1, r.right()); ++x) m.set(x, y);
    return m;
}

std::vector<std::string> checkRender(const std::vector<Outline> &outlines, const Mask &drawn, int scale)
{
    Faults faults;
    // The render's sides must be whole multiples of `scale`. At scale 2 a width of 101 gives w =
    // 50, and the last column would ask for 50, one past the mask's end.
    const int w = drawn.width() / scale, h = drawn.height() / scale;
    const std::string where = scale == 1 ? "" : " of the @" + std::to_string(scale) + "x render";
    // The window system enlarges the region pixel by pixel: device pixel (x, y) lies in it
    // where pixel (x / scale, y / scale) does.
    auto count = [&](const Mask &area, bool inside, QPoint &first) {
        // Pixels are visited row by row, so `first` is the leftmost hit in the topmost row that
        // has one. It is set only when the count is not zero.
        int n = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.at(x, y) && area.at(x / scale, y / scale) == inside && n++ == 0) first = QPoint(x, y);
        return n;
    };
    QRegion window = regionOf(outlines.front().points);
    for (size_t g = 1; g < outlines.size(); ++g) {
        const QRegion gap = regionOf(outlines[g].points);
        QPoint first;
        if (const int n = count(maskOf(gap, w, h), true, first))
            faults.push_back(outlines[g].name + ": " + std::to_string(n) + " drawn pixels" + where + " inside, first " +
                             str(first));
        // For a gap inside the window, xor cuts it out. A drawn pixel in a gap is therefore
        // reported twice: for the gap here, and as left out by the window below.
        window = window.xored(gap);
    }
    QPoint first;
    if (const int n = count(maskOf(window, w, h), false, first))
        faults.push_back("the window leaves out " + std::to_string(n) + " drawn pixels" + where + ", first " +
                         str(first));
    return faults;
}

std::vector<std::string> checkOutlines(const std::vector<Outline> &outlines, const Mask &drawn)
{
    Faults faults;
    for (const Outline &o : outlines) checkShape(o, faults);

    const Outline &silhouette = outlines.front();
    // The gaps lie wholly inside the silhouette, clear of its edge and of each other.
    for (size_t g = 1; g < outlines.size(); ++g) {
        const Outline &gap = outlines[g];
        for (size_t h = 0; h < g; ++h) {
            const Outline &other = outlines[h];
            bool met = false;
            // Both loops stop at the first contact, so a pair gives one such fault however often
            // its edges meet.
            for (size_t i = 0; i < gap.points.size() && !met; ++i)
                for (size_t j = 0; j < other.points.size() && !met; ++j)
                    met = segmentsMeet(gap.points[i], gap.points[(i + 1) % gap.points.size()], other.points[j],
                                       other.points[(j + 1) % other.points.size()]);
            if (met) faults.push_back(gap.name + " meets the edge of the " + other.name);
            // One point is enough: when the edges do not meet, the whole gap lies on one side of
            // the other outline. Between two gaps the test runs both ways, since either may
            // enclose the other.
            const bool inside = strictlyInside(other.points, gap.points.front());
            if (h == 0 && !inside) faults.push_back(gap.name + " lies outside the " + other.name);
            if (h > 0 && (inside || strictlyInside(gap.points, other.points.front())))
                faults.push_back(gap.name + " and " + other.name + " overlap");
        }
    }

    // The window's region, made as the game makes it.
    const int w = drawn.width(), h = drawn.height();
    const QRegion whole = regionOf(silhouette.points);
    QRegion window = whole;
    for (size_t g = 1; g < outlines.size(); ++g) {
        const QRegion gap = regionOf(outlines[g].points);
        // The part inside the silhouette, xored with the gap, leaves exactly the pixels that lie
        // outside. The polygons were compared above; this compares the pixels they fill.
        if (!whole.intersected(gap).xored(gap).isEmpty())
            faults.push_back(outlines[g].name + " region reaches outside the silhouette's");
        for (size_t k = 1; k < g; ++k)
            if (!gap.intersected(regionOf(outlines[k].points)).isEmpty())
                faults.push_back(outlines[g].name + " region overlaps the " + outlines[k].name + "'s");
        if (!gap.boundingRect().intersected(QRect(0, 0, w, h)).isValid() ||
            gap.boundingRect() != gap.boundingRect().intersected(QRect(0, 0, w, h)))
            faults.push_back(outlines[g].name + " region reaches outside the picture");
        window = window.xored(gap);
    }
    const Faults cut = checkRender(outlines, drawn, 1);
    faults.insert(faults.end(), cut.begin(), cut.end());
    const Mask inWindow = maskOf(window, w, h);

    // Little black between the drawing and the window's edge.
    constexpr int kMargin = 8;
    const std::vector<double> nearDrawn = distanceTo(drawn, kMargin + 1);
    int far = 0;
    QPoint firstFar;
    // Only pixels of the window count, and one exactly kMargin away still passes.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inWindow.at(x, y) && nearDrawn[size_t(y) * w + x] > kMargin && far++ == 0) firstFar = QPoint(x, y);
    if (far)
        faults.push_back("the window has " + std::to_string(far) + " pixels more than " + std::to_string(kMargin) +
                         " px from the drawing, first " + str(firstFar));
    // inWindow was already clipped to the picture, so this asks the region's own box.
    const QRect windowBox = window.boundingRect();
    if (windowBox != windowBox.intersected(QRect(0, 0, w, h)))
        faults.push_back("the window reaches outside the picture");

    // Fixed points, in pixels of the unscaled picture, that tie the region to the drawing's parts.
    // They have to move along when the outline is redrawn.
    const struct {
        QPoint at;
        bool in;
        const char *what;
    } probes[] = {
        {{350, 150}, true, "middle of the sail"},   {{300, 400}, true, "middle of the hull"},
        {{215, 10}, true, "mast-head knob"},        {{5, 5}, false, "top-left ground"},
        {{200, 150}, false, "inside the sail gap"}, {{300, 310}, false, "inside the deck gap"},
    };
    for (const auto &probe : probes)
        if (window.contains(probe.at) != probe.in)
            faults.push_back(std::string("the window ") + (probe.in ? "leaves out " : "takes in ") + str(probe.at) +
                             ", " + probe.what);
    return faults;
}

}  // namespace outline
