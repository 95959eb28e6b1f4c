// The picture manifest: one row per game picture, read from assets/pictures.tsv.
#pragma once
#include <QString>
#include <vector>

enum class PictureKind { Animal, Background, Icon16, Hand256 };

struct PictureRow {
    QString source;   // SVG path, relative to the assets folder
    QString output;   // file name in the output folder
    PictureKind kind;
    int width, height;       // first frame, in pixels
    int frames;
    int canvasWidth, canvasHeight;  // the GIF's logical screen
};

// Reads the manifest; throws std::runtime_error on a malformed row.
std::vector<PictureRow> readManifest(const QString &path);
