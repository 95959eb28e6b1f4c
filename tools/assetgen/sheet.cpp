// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Lays the pictures out in rows on a sail-red sheet.
#include "sheet.h"
#include "pipeline.h"
#include "render.h"
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <stdexcept>

// Prepares each picture through the same steps as an animal file, puts it with its label in a cell
// of a fixed grid, and saves the enlarged grid. All pictures are prepared before the sheet is
// made, because their number sets its height.
void writeSheet(const QString &outPath, int scale, const QStringList &items)
{
    struct Cell {
        QImage image;
        QString label;
    };
    std::vector<Cell> cells;
    for (const QString &item : items) {
        const QStringList parts = item.split(':');
        const QString path = parts.front();
        // The picture is prepared at the SVG's own size; a box after the colon stretches the
        // finished result, not the drawing.
        const QSize size = QSvgRenderer(path).defaultSize();
        QImage image = toImage(preparePicture(path, PictureKind::Animal, size.width(), size.height()));
        if (parts.size() > 1) {
            const QStringList box = parts[1].split('x');
            image = image.scaled(box.value(0).toInt(), box.value(1).toInt(), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        }
        // A file named image12.svg is labelled 12.
        cells.push_back({image, QFileInfo(path).baseName().remove("image")});
    }
    const int columns = 7, cellW = 200, cellH = 230;
    // Rounds up, so 15 pictures take (15 + 6) / 7 = 3 rows.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
    sheet.fill(kSailColour);
    QPainter p(&sheet);
    p.setPen(Qt::white);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells fill from left to right: the picture at index 9 goes to column 2 of row 1, at
        // (400, 230).
        const int cx = static_cast<int>(i % columns) * cellW, cy = static_cast<int>(i / columns) * cellH;
        p.drawText(cx + 4, cy + 14, cells[i].label);
        p.drawImage(cx + (cellW - cells[i].image.width()) / 2, cy + 20, cells[i].image);
    }
    p.end();
    // Fast scaling repeats pixels without blending, which keeps them square.
    const QImage out = sheet.scaled(sheet.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!out.save(outPath)) throw std::runtime_error("cannot write " + outPath.toStdString());
}
