// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// outline: traces the window's three outlines from the background picture and writes them as
// the game's lookup tables.
//
// usage: outline BACKGROUND.gif OUTLINES.cpp [--sheet CHECK.png]
// (BACKGROUND@2x.gif, beside it, is checked against the same outlines)
//
// The silhouette is the outer edge of the drawing grown by a few pixels; the two gaps are the
// black lens between mast and sail and the black band between sail and deck, each shrunk so
// that every pixel the window system fills for them is black. Each outline is fitted to its
// number of points with its fixed points in place, and every check must pass before the
// tables are written.
#include "checks.h"
#include "fit.h"
#include "mask.h"
#include "sheet.h"
#include "window/outlines.h"
#include "writer.h"
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <stdexcept>

using namespace outline;

namespace {

constexpr char kCommand[] = "build/tools/outline build/pictures/background.gif src/window/outlines.cpp";

using window::kDeckGapPoints, window::kOutlinePoints, window::kSailGapPoints;
constexpr double kGrowth = 3.0;  // how far the silhouette stands off the drawing
constexpr double kMaxPinGap = 4.0;

const std::vector<Pin> kOutlinePins = {
    {0, {203, 0}, "top of the knob, first point"},
    {1, {215, 0}, "top of the knob"},
    {200, {610, 441}, "tip of the hanging cloth"},
    {201, {610, 444}, "tip of the hanging cloth"},
    {276, {460, 504}, "under the rear wheel"},
    {277, {444, 504}, "under the rear wheel"},
    {312, {207, 498}, "under the front wheel"},
    {414, {0, 339}, "tip of the bow"},
    {415, {0, 314}, "tip of the bow"},
    {522, {200, 1}, "beside the first point"},
};
const std::vector<Pin> kSailGapPins = {
    {0, {217, 28}, "upper tip"},
    {1, {219, 28}, "upper tip"},
    {9, {227, 55}, "right-most, on the sail's edge"},
    {10, {227, 97}, "right-most, on the sail's edge"},
    {61, {170, 280}, "lower tip"},
    {62, {169, 280}, "lower tip"},
    {65, {166, 271}, "left-most, on the mast"},
    {66, {166, 239}, "left-most, on the mast"},
    {121, {214, 31}, "last point"},
};
const std::vector<Pin> kDeckGapPins = {
    {0, {228, 290}, "on the foot of the sail near the mast, first point"},
    {8, {171, 293}, "left-most, at the mast"},
    {43, {384, 342}, "lowest, on the deck"},
    {44, {436, 342}, "lowest, on the deck"},
    {61, {495, 320}, "right-most, at the puppy"},
    {62, {495, 319}, "right-most, at the puppy"},
    {89, {320, 290}, "last point"},
};

// The pins of an outline that runs against its trace, at the indexes of the traced direction.
std::vector<Pin> mirrored(const std::vector<Pin> &pins, int count)
{
    std::vector<Pin> out;
    for (const Pin &p : pins) out.push_back({(count - p.index) % count, p.at, p.what});
    std::sort(out.begin(), out.end(), [](const Pin &a, const Pin &b) { return a.index < b.index; });
    return out;
}

std::vector<QPoint> reversedFromFirst(const std::vector<QPoint> &p)
{
    std::vector<QPoint> out(p.size());
    for (size_t i = 0; i < p.size(); ++i) out[i] = p[(p.size() - i) % p.size()];
    return out;
}

// A gap: the black pixels round `seed`, cut to the cells with four black corners.
std::vector<QPoint> traceGap(const Mask &drawn, QPoint seed)
{
    const Mask black = component(inverted(drawn), seed);
    const Mask cells = component(cornerCells(black), seed);
    if (cells.count() == 0) throw std::runtime_error("no black gap round the seed point");
    return traceBoundary(cells);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--sheet")) {
        std::fprintf(stderr, "usage: %s BACKGROUND.gif OUTLINES.cpp [--sheet CHECK.png]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // for the sheet's lettering

    const QImage background(QString::fromLocal8Bit(argv[1]));
    if (background.isNull()) {
        std::fprintf(stderr, "outline: cannot read %s\n", argv[1]);
        return 1;
    }
    const Mask drawn = drawnPixels(background);
    std::vector<Outline> outlines;
    try {
        // The silhouette: the outer edge of the drawing, grown.
        const std::vector<QPoint> outer = traceBoundary(dilated(drawn, kGrowth));
        outlines.push_back({"silhouette", fitPolygon(outer, kOutlinePins, kOutlinePoints, {2.0, 1.5}, kMaxPinGap), true,
                            QRect(QPoint(0, 0), QPoint(610, 504)), kOutlinePins});

        const std::vector<QPoint> sail = traceGap(drawn, {200, 150});
        outlines.push_back({"sail gap", fitPolygon(sail, kSailGapPins, kSailGapPoints, {0.0, 1.5}, kMaxPinGap), true,
                            QRect(QPoint(166, 28), QPoint(227, 280)), kSailGapPins});

        // The deck gap runs counter-clockwise: fitted along the trace, then turned round.
        const std::vector<QPoint> deck = traceGap(drawn, {300, 310});
        const std::vector<QPoint> fitted =
            fitPolygon(deck, mirrored(kDeckGapPins, kDeckGapPoints), kDeckGapPoints, {0.0, 1.5}, kMaxPinGap);
        outlines.push_back(
            {"deck gap", reversedFromFirst(fitted), false, QRect(QPoint(171, 290), QPoint(495, 342)), kDeckGapPins});
    } catch (const std::exception &e) {
        std::fprintf(stderr, "outline: %s\n", e.what());
        return 1;
    }

    std::vector<std::string> faults = checkOutlines(outlines, drawn);
    // Screens with two device pixels to a pixel show the @2x render under the same region, enlarged.
    const QFileInfo info(QString::fromLocal8Bit(argv[1]));
    const QString path2x = info.dir().filePath(info.completeBaseName() + "@2x." + info.suffix());
    const QImage background2x(path2x);
    if (background2x.size() != background.size() * 2)
        faults.push_back("the @2x render " + path2x.toStdString() + " is missing or not twice the size");
    else
        for (const std::string &f : checkRender(outlines, drawnPixels(background2x), 2)) faults.push_back(f);
    if (argc == 5) {
        if (!checkSheet(background, outlines).save(QString::fromLocal8Bit(argv[4])))
            std::fprintf(stderr, "outline: cannot write %s\n", argv[4]);
    }
    for (const std::string &f : faults) std::fprintf(stderr, "outline: FAULT: %s\n", f.c_str());
    if (!faults.empty()) {
        std::fprintf(stderr, "outline: %zu faults; %s not written\n", faults.size(), argv[2]);
        return 1;
    }

    const std::string text = outlinesSource({{"Outline", "kOutlinePoints", outlines[0].points},
                                             {"SailGap", "kSailGapPoints", outlines[1].points},
                                             {"DeckGap", "kDeckGapPoints", outlines[2].points}},
                                            kCommand);
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "outline: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("outline: all checks pass; wrote %s\n", argv[2]);
    return 0;
}
