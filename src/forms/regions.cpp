// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Region handles over QRegion; a window's shape is its widget mask.
#include "forms/regions.h"
#include "forms/formwidget.h"
#include <QPolygon>
#include <QWidget>
#include <map>

namespace forms {

namespace {
// Keeps regions in one table from handle to area. A region made by one of the Create calls can be
// combined or deleted through its handle until SetWindowRgn() gives it to a window; from then on
// both are refused, and the entry goes when the widget is destroyed. Unknown handles get an error
// value or an empty area.
struct Entry {
    QRegion area;
    bool ownedByWindow = false;
};

std::map<HRGN, Entry> &table()
{
    static std::map<HRGN, Entry> regions;
    return regions;
}

HRGN add(const QRegion &area)
{
    static HRGN next = 0;
    // Counting up before use makes the first handle 1, which leaves 0 free to mean no region.
    table()[++next] = Entry{area};
    return next;
}

int kindOf(const QRegion &area)
{
    if (area.isEmpty()) return NULLREGION;
    return area.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // The right and bottom edges lie outside the region, while QRect's corner points lie inside,
    // hence the -1: 0, 0, 10, 5 covers 10 by 5 pixels.
    return add(QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized()));
}

HRGN CreatePolygonRgn(const POINT *points, int count, int fillMode)
{
    if (!points || count < 3 || fillMode != ALTERNATE) return 0;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
    return add(QRegion(polygon, Qt::OddEvenFill));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    auto &t = table();
    const auto d = t.find(dest), a = t.find(src1), b = t.find(src2);
    if (d == t.end() || a == t.end() || d->second.ownedByWindow) return REGION_ERROR;
    if (mode == RGN_COPY) {
        d->second.area = a->second.area;
    } else if (mode == RGN_XOR && b != t.end()) {
        // The result is complete before it is stored, so dest may also be one of the sources.
        d->second.area = a->second.area.xored(b->second.area);
    } else {
        return REGION_ERROR;
    }
    return kindOf(d->second.area);
}

bool DeleteObject(HRGN region)
{
    const auto it = table().find(region);
    if (it == table().end() || it->second.ownedByWindow) return false;
    table().erase(it);
    return true;
}

int SetWindowRgn(quintptr window, HRGN region, bool redraw)
{
    QWidget *widget = FormWidget::fromHandle(window);
    const auto it = table().find(region);
    if (!widget || it == table().end()) return 0;
    // Marked before anything else, so that DeleteObject() cannot free the entry and CombineRgn()
    // cannot change it while the window wears the shape.
    it->second.ownedByWindow = true;
    widget->setMask(it->second.area);
    QObject::connect(widget, &QObject::destroyed, [region] { table().erase(region); });
    if (redraw) widget->update();
    return 1;
}

int liveRegions() { return static_cast<int>(table().size()); }

QRegion regionArea(HRGN region)
{
    const auto it = table().find(region);
    return it == table().end() ? QRegion() : it->second.area;
}

}  // namespace forms
