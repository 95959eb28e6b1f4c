// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture manifest: one row per game picture, read from assets/pictures.tsv.
#pragma once
#include <QString>
#include <string>
#include <vector>

enum class PictureKind { Animal, Background, Icon16, Hand256 };

struct PictureRow {
    QString source;  // SVG path, relative to the assets folder
    QString output;  // file name in the output folder
    PictureKind kind;
    int width, height;  // first frame, in pixels
    int frames;
    int canvasWidth, canvasHeight;  // the GIF's logical screen
    int line;                       // where the row stands in the manifest, for messages
};

struct Manifest {
    std::vector<PictureRow> rows;     // the rows that passed every check
    std::vector<std::string> faults;  // "FILE:LINE: what is wrong", in the order of the rows
};

// Reads the manifest and checks every row against the sources in assetDir, for renders at
// `scale`, before anything is built from it. Throws std::runtime_error only when the file
// cannot be read.
Manifest readManifest(const QString &path, const QString &assetDir, int scale);
