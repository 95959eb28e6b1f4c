// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace outline {

namespace {

// Weight of each chord's squared length against its squared misses: spreads the points
// evenly along a stretch rather than spending them on the boundary's pixel steps.
constexpr double kEvenness = 0.05;

double dist(QPoint a, QPoint b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); }

// Signed distance of v from the chord a-b: positive on the inside (right on screen).
double deviation(QPoint a, QPoint b, QPoint v)
{
    const double ex = b.x() - a.x(), ey = b.y() - a.y();
    const double vx = v.x() - a.x(), vy = v.y() - a.y();
    const double len2 = ex * ex + ey * ey;
    if (len2 == 0) return -dist(a, v);  // a degenerate chord: count it as cutting in
    const double cross = ex * vy - ey * vx;
    const double t = (ex * vx + ey * vy) / len2;
    double d = std::abs(cross) / std::sqrt(len2);
    if (t < 0) d = dist(a, v);
    if (t > 1) d = dist(b, v);
    return cross > 0 ? d : -d;
}

// Enough points on a path for `segments` edges: lattice points put in along the longest edges.
void densify(std::vector<QPoint> &path, int segments)
{
    while (int(path.size()) - 1 < segments) {
        size_t longest = 0;
        for (size_t i = 1; i + 1 < path.size(); ++i)
            if (dist(path[i], path[i + 1]) > dist(path[longest], path[longest + 1])) longest = i;
        const QPoint a = path[longest], b = path[longest + 1];
        const QPoint mid(int(std::lround((a.x() + b.x()) / 2.0)), int(std::lround((a.y() + b.y()) / 2.0)));
        if (mid == a || mid == b) throw std::runtime_error("a stretch is too short for its points");
        path.insert(path.begin() + long(longest) + 1, mid);
    }
}

// The boundary's way at point k, over a few points either side.
QPoint wayAt(const std::vector<QPoint> &boundary, int k)
{
    const int m = int(boundary.size());
    return boundary[size_t((k + 3) % m)] - boundary[size_t((k - 3 + m) % m)];
}

bool against(QPoint move, QPoint way)
{
    const double dot = double(move.x()) * way.x() + double(move.y()) * way.y();
    const double len = std::hypot(double(move.x()), double(move.y())) * std::hypot(double(way.x()), double(way.y()));
    return len > 0 && dot < -0.1 * len;
}

// A pin off the boundary joins it where the boundary leads on, not by stepping back along it.
void joinSmoothly(std::vector<QPoint> &path, const std::vector<QPoint> &boundary, int ka, int kb)
{
    const int m = int(boundary.size());
    int k = ka;
    while (path.size() > 3 && against(path[1] - path[0], wayAt(boundary, k))) {
        path.erase(path.begin() + 1);
        k = (k + 1) % m;
    }
    k = kb;
    while (path.size() > 3 && against(path.back() - path[path.size() - 2], wayAt(boundary, k))) {
        path.erase(path.end() - 2);
        k = (k - 1 + m) % m;
    }
}

// Picks exactly `segments` chords over the path from its first point to its last.
std::vector<QPoint> fitStretch(std::vector<QPoint> path, int segments, Tolerance tol, const std::string &what)
{
    densify(path, segments);
    const int n = int(path.size());
    // Long chords are only needed where points are scarce.
    const int span = std::min(n - 1, std::max(40, 6 * (n - 1) / segments));
    const double inf = std::numeric_limits<double>::infinity();
    // chord[i][k] = cost of the chord from i to i + 1 + k, inf when it leaves the tolerance
    std::vector<std::vector<double>> chord(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j <= std::min(n - 1, i + span); ++j) {
            double cost = 0;
            bool ok = path[i] != path[j];
            for (int v = i + 1; v < j && ok; ++v) {
                const double d = deviation(path[i], path[j], path[v]);
                if (d > tol.outward || -d > tol.inward) ok = false;
                cost += d * d;
            }
            const double len = dist(path[i], path[j]);
            chord[i].push_back(ok ? cost + kEvenness * len * len : inf);
        }
    }
    // best[k][j]: least cost reaching point j with k chords
    std::vector<std::vector<double>> best(size_t(segments) + 1, std::vector<double>(size_t(n), inf));
    std::vector<std::vector<int>> from(size_t(segments) + 1, std::vector<int>(size_t(n), -1));
    best[0][0] = 0;
    for (int k = 1; k <= segments; ++k)
        for (int i = 0; i < n; ++i) {
            if (best[k - 1][i] == inf) continue;
            for (size_t s = 0; s < chord[i].size(); ++s) {
                const int j = i + 1 + int(s);
                const double c = best[k - 1][i] + chord[i][s];
                if (c < best[k][j]) {
                    best[k][j] = c;
                    from[k][j] = i;
                }
            }
        }
    if (best[segments][n - 1] == inf) {
        std::ostringstream msg;
        msg << what << ": cannot follow the boundary with " << segments << " edges within the tolerance";
        throw std::runtime_error(msg.str());
    }
    std::vector<QPoint> out;
    for (int k = segments, j = n - 1; k > 0; --k) {
        out.push_back(path[j]);
        j = from[k][j];
    }
    out.push_back(path[0]);
    std::reverse(out.begin(), out.end());
    return out;  // first and last are the stretch's pins
}

}  // namespace

std::vector<QPoint> fitPolygon(const std::vector<QPoint> &boundary, const std::vector<Pin> &pins, int count,
                               Tolerance tolerance, double maxPinGap)
{
    const int m = int(boundary.size());
    std::vector<int> nearest;
    for (const Pin &pin : pins) {
        int k = 0;
        for (int i = 1; i < m; ++i)
            if (dist(boundary[i], pin.at) < dist(boundary[k], pin.at)) k = i;
        const double gap = dist(boundary[k], pin.at);
        if (gap > maxPinGap) {
            std::ostringstream msg;
            msg << "point " << pin.index << " (" << pin.at.x() << ", " << pin.at.y() << "), " << pin.what << ", is "
                << gap << " px from the traced edge (" << boundary[k].x() << ", " << boundary[k].y()
                << "): the picture does not meet it";
            throw std::runtime_error(msg.str());
        }
        nearest.push_back(k);
    }
    // The pins must come along the boundary in their index order (one turn round).
    const int k0 = nearest.front();
    auto along = [&](int k) { return (k - k0 + m) % m; };
    for (size_t p = 1; p < pins.size(); ++p)
        if (along(nearest[p]) < along(nearest[p - 1]) || pins[p].index <= pins[p - 1].index)
            throw std::runtime_error("point " + std::to_string(pins[p].index) + " (" + pins[p].what +
                                     ") comes out of order along the traced edge");

    std::vector<QPoint> polygon(static_cast<size_t>(count));
    for (size_t p = 0; p < pins.size(); ++p) {
        const size_t q = (p + 1) % pins.size();
        const Pin &a = pins[p], &b = pins[q];
        const int segments = (b.index - a.index + count) % count == 0 ? count : (b.index - a.index + count) % count;
        std::vector<QPoint> path{a.at};
        if (segments > 1) {
            int ka = nearest[p], kb = nearest[q];
            if (q == 0 && kb == ka && pins.size() == 1) kb = (ka + m - 1) % m;
            for (int k = ka;; k = (k + 1) % m) {
                if (path.back() != boundary[k]) path.push_back(boundary[k]);
                if (k == kb) break;
            }
        }
        if (path.back() != b.at) path.push_back(b.at);
        if (segments > 1) joinSmoothly(path, boundary, nearest[p], nearest[q]);
        const std::vector<QPoint> fitted =
            segments == 1 ? std::vector<QPoint>{a.at, b.at}
                          : fitStretch(path, segments, tolerance,
                                       "points " + std::to_string(a.index) + " to " + std::to_string(b.index));
        for (int s = 0; s < segments; ++s) polygon[size_t((a.index + s) % count)] = fitted[size_t(s)];
    }
    return polygon;
}

}  // namespace outline
