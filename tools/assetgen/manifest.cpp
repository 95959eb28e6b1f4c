// Parses the whitespace-separated picture manifest.
#include "manifest.h"
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <stdexcept>

static PictureKind kindFromName(const QString &name)
{
    if (name == "animal") return PictureKind::Animal;
    if (name == "background") return PictureKind::Background;
    if (name == "icon16") return PictureKind::Icon16;
    if (name == "hand256") return PictureKind::Hand256;
    throw std::runtime_error("unknown picture kind: " + name.toStdString());
}

std::vector<PictureRow> readManifest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    std::vector<PictureRow> rows;
    QTextStream in(&file);
    static const QRegularExpression blanks("\\s+");
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split(blanks);
        if (f.size() != 8) throw std::runtime_error("bad manifest row: " + line.toStdString());
        PictureRow row{f[0], f[1], kindFromName(f[2]), f[3].toInt(), f[4].toInt(), f[5].toInt(),
                       f[6].toInt(), f[7].toInt()};
        if (row.canvasWidth == 0) row.canvasWidth = row.width;
        if (row.canvasHeight == 0) row.canvasHeight = row.height;
        if (row.width <= 0 || row.height <= 0 || row.frames <= 0)
            throw std::runtime_error("bad size in manifest row: " + line.toStdString());
        rows.push_back(row);
    }
    return rows;
}
