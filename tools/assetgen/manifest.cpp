// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Parses the whitespace-separated picture manifest and finds every fault in it up front, so
// that a bad row stops the build before a single file is written.
#include "manifest.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <optional>
#include <stdexcept>

namespace {

// Turns manifest text into checked rows and collects every complaint instead of stopping at the
// first. readManifest walks the file line by line and hands the split fields to rowFaults, which
// fills in a row and returns what is wrong with it. A row reaches the result only when that list
// is empty; otherwise its faults are stored with file and line number. Faults are returned to the
// caller as data, and only an unreadable file throws, so the caller has to look at the fault list
// before it builds from the rows.
constexpr int kFields = 8;
constexpr int kIconLimit = 256;  // an icon directory entry holds each side in one byte

std::optional<PictureKind> kindFromName(const QString &name)
{
    if (name == "animal") return PictureKind::Animal;
    if (name == "background") return PictureKind::Background;
    if (name == "icon16") return PictureKind::Icon16;
    if (name == "hand256") return PictureKind::Hand256;
    return std::nullopt;
}

QString size(int w, int h) { return QString("%1 x %2").arg(w).arg(h); }

// What is wrong with one parsed row; empty when nothing is.
QStringList rowFaults(const QStringList &f, const QString &assetDir, int scale, PictureRow &row)
{
    // This returns at once because the code below indexes fields 2 to 7 without a further check.
    if (f.size() != kFields)
        return {
            QString("%1 fields, not %2 (source output kind w h frames canvas_w canvas_h)").arg(f.size()).arg(kFields)};
    QStringList faults;
    const std::optional<PictureKind> kind = kindFromName(f[2]);
    if (!kind) faults << QString("unknown kind \"%1\" (animal, background, icon16 or hand256)").arg(f[2]);
    static const char *const names[] = {"w", "h", "frames", "canvas_w", "canvas_h"};
    int numbers[5] = {};
    // All five numbers are tried before returning, so one run reports every bad field of the row.
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        numbers[i] = f[3 + i].toInt(&ok);
        if (!ok) faults << QString("%1 \"%2\" is not a whole number").arg(names[i], f[3 + i]);
    }
    // Past this point the kind is known to be set, so it can be dereferenced. A row that fails
    // here is left as the caller made it.
    if (!faults.isEmpty()) return faults;
    // The line number is 0 for now; readManifest sets it.
    row = {f[0], f[1], *kind, numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], 0};

    if (row.width <= 0 || row.height <= 0) faults << "frame size " + size(row.width, row.height) + " is not positive";
    if (row.frames <= 0) faults << QString("frame count %1 is not positive").arg(row.frames);
    if (row.canvasWidth < 0 || row.canvasHeight < 0)
        faults << "canvas " + size(row.canvasWidth, row.canvasHeight) + " is negative";
    // A canvas side of 0 means the frame's own side. This has to come before the comparisons
    // below, or 0 would be reported as smaller than the frame.
    if (row.canvasWidth == 0) row.canvasWidth = row.width;
    if (row.canvasHeight == 0) row.canvasHeight = row.height;
    if (row.canvasWidth < row.width || row.canvasHeight < row.height)
        faults << "canvas " + size(row.canvasWidth, row.canvasHeight) + " is smaller than the frame " +
                      size(row.width, row.height);
    if (row.kind != PictureKind::Animal) {
        // Only animals are written as frame sequences; the others would silently lose the rest.
        if (row.frames > 1) faults << QString("a %1 has one frame, not %2").arg(f[2]).arg(row.frames);
        if (row.canvasWidth != row.width || row.canvasHeight != row.height)
            faults << QString("a %1 has no canvas of its own (0 0)").arg(f[2]);
    }
    const bool icon = row.kind == PictureKind::Icon16 || row.kind == PictureKind::Hand256;
    // The limit applies to the enlarged size: a hand256 row of 128 x 128 passes at scale 2 with
    // 256 a side and fails at scale 3 with 384.
    const int iconScale = row.kind == PictureKind::Icon16 ? 1 : scale;  // the window icon is never enlarged
    if (icon && (row.width * iconScale > kIconLimit || row.height * iconScale > kIconLimit))
        faults << QString("an icon is at most %1 pixels a side, not %2")
                      .arg(kIconLimit)
                      .arg(size(row.width * iconScale, row.height * iconScale));
    const QString suffix = icon ? ".ico" : ".gif";
    // A slash is refused because the name is joined to the output folder as it stands.
    if (row.output.contains('/') || !row.output.endsWith(suffix))
        faults << QString("output \"%1\" is not a plain file name ending in %2").arg(row.output, suffix);
    if (!QFileInfo(assetDir + '/' + row.source).isFile()) faults << QString("source \"%1\" is missing").arg(row.source);
    return faults;
}

}  // namespace

Manifest readManifest(const QString &path, const QString &assetDir, int scale)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    Manifest manifest;
    QSet<QString> outputs;
    QTextStream in(&file);
    static const QRegularExpression blanks("\\s+");
    // Blank and comment lines are counted too, so the number in a message matches what an editor
    // shows.
    for (int line = 1; !in.atEnd(); ++line) {
        const QString text = in.readLine().trimmed();
        if (text.isEmpty() || text.startsWith('#')) continue;
        PictureRow row{};
        // Any run of blanks separates fields, so a path containing a space splits in two and fails
        // the field count.
        QStringList faults = rowFaults(text.split(blanks), assetDir, scale, row);
        if (faults.isEmpty() && outputs.contains(row.output))
            faults << QString("output \"%1\" is written by an earlier row").arg(row.output);
        // The name is remembered even when the row has other faults, so a later row reusing it is
        // still reported.
        outputs.insert(row.output);
        for (const QString &fault : faults)
            manifest.faults.push_back(QString("%1:%2: %3").arg(path).arg(line).arg(fault).toStdString());
        row.line = line;
        if (faults.isEmpty()) manifest.rows.push_back(row);
    }
    return manifest;
}
