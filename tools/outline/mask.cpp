// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mask.h"
#include <cmath>
#include <deque>
#include <stdexcept>

namespace outline {

int Mask::count() const
{
    int n = 0;
    // Mask::set stores only 1 or 0, so the sum of the bytes is the number of set pixels.
    for (unsigned char b : bits_) n += b;
    return n;
}

Mask drawnPixels(const QImage &picture)
{
    // With one fixed format, a palette picture such as a GIF is compared by its colours. pixel()
    // returns opaque alpha in the top byte, so the test below masks it off; otherwise black,
    // 0xFF000000, would count as drawn.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    Mask m(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFFu) != 0) m.set(x, y);
    return m;
}

Mask inverted(const Mask &m)
{
    Mask out(m.width(), m.height());
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) out.set(x, y, !m.at(x, y));
    return out;
}

Mask dilated(const Mask &m, double radius)
{
    const int r = int(std::floor(radius));
    const double r2 = radius * radius;
    std::vector<QPoint> disc;
    // The disc is worked out once as offsets. For radius 3, (2, 2) is in since 8 <= 9, but (3, 1)
    // is out since 10 > 9.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r2) disc.emplace_back(dx, dy);
    Mask out(m.width(), m.height());
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            if (!m.at(x, y)) continue;
            for (const QPoint &d : disc) {
                const int nx = x + d.x(), ny = y + d.y();
                // Mask::set does no bounds check, so offsets past the edge must be dropped here;
                // growth stops at the picture's border.
                if (nx >= 0 && ny >= 0 && nx < m.width() && ny < m.height()) out.set(nx, ny);
            }
        }
    return out;
}

Mask cornerCells(const Mask &m)
{
    Mask out(m.width(), m.height());
    // Pixels outside read as unset, so the last column and the last row never come out set.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            out.set(x, y, m.at(x, y) && m.at(x + 1, y) && m.at(x, y + 1) && m.at(x + 1, y + 1));
    return out;
}

Mask component(const Mask &m, QPoint seed)
{
    Mask out(m.width(), m.height());
    // A seed outside the mask also reads as unset and returns here, before the unchecked set
    // below.
    if (!m.at(seed.x(), seed.y())) return out;
    std::deque<QPoint> queue{seed};
    out.set(seed.x(), seed.y());
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        const QPoint next[] = {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)};
        for (const QPoint &q : next)
            if (m.at(q.x(), q.y()) && !out.at(q.x(), q.y())) {
                // Marked when queued, not when taken out, so that no pixel enters the queue twice.
                out.set(q.x(), q.y());
                queue.push_back(q);
            }
    }
    return out;
}

std::vector<double> distanceTo(const Mask &m, int cap)
{
    std::vector<double> d(size_t(m.width()) * m.height(), double(cap));
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            double best = cap;
            // A pixel that is itself set has distance 0, which nothing can beat, so the search
            // ends after that row. Corners of the square lie further off than cap, but best starts
            // at cap and can only fall.
            for (int dy = -cap; dy <= cap && best > 0; ++dy)
                for (int dx = -cap; dx <= cap; ++dx)
                    if (m.at(x + dx, y + dy)) best = std::min(best, std::hypot(double(dx), double(dy)));
            d[size_t(y) * m.width() + x] = best;
        }
    return d;
}

std::vector<QPoint> traceBoundary(const Mask &m)
{
    QPoint start(-1, -1);
    // Scanning row by row means the pixel above the start is unset, so the edge going right from
    // its top-left corner is a boundary edge and d can begin at 0.
    for (int y = 0; y < m.height() && start.x() < 0; ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.at(x, y)) {
                start = QPoint(x, y);
                break;
            }
    if (start.x() < 0) throw std::runtime_error("nothing to trace: the mask is empty");

    // Directions in clockwise order on screen: right, down, left, up.
    static const QPoint step[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // The pixel on the right and on the left of the unit edge leaving corner c in direction d.
    auto rightPixel = [](QPoint c, int d) {
        switch (d) {
        // Corner (x, y) is the top-left corner of pixel (x, y). Leaving (5, 2) rightwards, the
        // right-hand pixel is (5, 2) and the left-hand one (5, 1).
        case 0: return QPoint(c.x(), c.y());
        case 1: return QPoint(c.x() - 1, c.y());
        case 2: return QPoint(c.x() - 1, c.y() - 1);
        default: return QPoint(c.x(), c.y() - 1);
        }
    };
    auto leftPixel = [](QPoint c, int d) {
        switch (d) {
        case 0: return QPoint(c.x(), c.y() - 1);
        case 1: return QPoint(c.x(), c.y());
        case 2: return QPoint(c.x() - 1, c.y());
        default: return QPoint(c.x() - 1, c.y() - 1);
        }
    };
    auto isBoundary = [&](QPoint c, int d) {
        const QPoint r = rightPixel(c, d), l = leftPixel(c, d);
        return m.at(r.x(), r.y()) && !m.at(l.x(), l.y());
    };

    std::vector<QPoint> corners;
    QPoint c = start;
    int d = 0;
    // Four directions at each lattice corner: a longer trace must have repeated an edge.
    const size_t limit = size_t(4) * (m.width() + 1) * (m.height() + 1);
    do {
        corners.push_back(c);
        c += step[d];
        // Prefer turning right, then straight on, then left: the inside stays 4-connected.
        const int tries[3] = {(d + 1) % 4, d, (d + 3) % 4};
        bool found = false;
        for (int nd : tries)
            if (isBoundary(c, nd)) {
                d = nd;
                found = true;
                break;
            }
        if (!found) throw std::runtime_error("boundary trace lost its way");
        if (corners.size() > limit) throw std::runtime_error("boundary trace does not close");
    } while (!(c == start && d == 0));
    return corners;
}

}  // namespace outline
