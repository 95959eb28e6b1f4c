// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// setpack: packs a word set's set.json with the pictures and sounds it names into a .ondileta file.
//   setpack [--raster SIDE] OUT.ondileta SET.JSON FOLDER...
//       each entry set.json names is taken from the first FOLDER that holds a file of that relative
//       path; with --raster, each SVG picture is drawn as a PNG as large as fits SIDE pixels a side
//       and set.json names the PNG: for a game built without an SVG renderer (Windows)
// The same inputs always make the same bytes (wordmaker::zipArchive, which the word maker shares),
// so that a package built twice, or on two machines, is the same.
#include "wordmaker/zipwriting.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>
#include <map>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "setpack: %s\n", qPrintable(message));
    return 1;
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

// Only names that stay inside the archive: the readers refuse any other, so a set that holds one
// would be made only to be refused.
bool isPlainEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':')) return false;
    const QStringList parts = name.split(u'/');
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral(".")) && !parts.contains(QString());
}

// The SVG drawn as a PNG as large as fits `side` pixels a side, its proportions kept.
QByteArray rasterised(const QByteArray &svg, int side, bool *ok)
{
    QSvgRenderer renderer(svg);
    *ok = renderer.isValid() && !renderer.defaultSize().isEmpty();
    if (!*ok) return {};
    QImage image(renderer.defaultSize().scaled(side, side, Qt::KeepAspectRatio), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    QByteArray png;
    QBuffer buffer(&png);
    *ok = buffer.open(QIODevice::WriteOnly) && image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return png;
}

}  // namespace

int main(int argc, char **argv)
{
    int first = 1, raster = 0;
    if (argc > 2 && qstrcmp(argv[1], "--raster") == 0) {
        raster = QByteArray(argv[2]).toInt();
        first = 3;
    }
    if (argc - first < 3 || (first == 3 && raster <= 0)) {
        std::fprintf(stderr, "usage: setpack [--raster SIDE] OUT.ondileta SET.JSON FOLDER...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[first]), descriptionPath = QString::fromLocal8Bit(argv[first + 1]);
    QStringList folders;
    for (int i = first + 2; i < argc; ++i) folders << QString::fromLocal8Bit(argv[i]);

    bool ok = false;
    const QByteArray description = readAll(descriptionPath, &ok);
    if (!ok) return fail(QStringLiteral("cannot read %1").arg(descriptionPath));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(description, &error);
    if (!document.isObject())
        return fail(QStringLiteral("%1 is not a JSON object: %2").arg(descriptionPath, error.errorString()));

    // Entry name to its bytes; a std::map keeps them sorted by name.
    std::map<QString, QByteArray> entries{{QStringLiteral("set.json"), description}};
    const QJsonArray words = document.object().value(QStringLiteral("words")).toArray();
    if (words.isEmpty()) return fail(QStringLiteral("%1 has no words").arg(descriptionPath));
    for (const QJsonValue &word : words) {
        for (const char *field : {"picture", "sound"}) {
            const QString name = word.toObject().value(QLatin1String(field)).toString();
            if (name.isEmpty() || entries.count(name)) continue;
            if (!isPlainEntryName(name))
                return fail(QStringLiteral("the entry name \"%1\" leaves the archive").arg(name));
            QString found;
            for (const QString &folder : folders) {
                const QString path = QDir(folder).filePath(name);
                if (QFileInfo(path).isFile()) {
                    found = path;
                    break;
                }
            }
            if (found.isEmpty()) return fail(QStringLiteral("%1 is in none of %2").arg(name, folders.join(u' ')));
            entries[name] = readAll(found, &ok);
            if (!ok) return fail(QStringLiteral("cannot read %1").arg(found));
        }
    }

    if (raster > 0) {
        QJsonObject object = document.object();
        QJsonArray drawn;
        for (const QJsonValue &value : words) {
            QJsonObject word = value.toObject();
            const QString svg = word.value(QStringLiteral("picture")).toString();
            if (svg.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
                const QString png = svg.left(svg.size() - 4) + QStringLiteral(".png");
                if (!entries.count(png)) {
                    entries[png] = rasterised(entries[svg], raster, &ok);
                    if (!ok) return fail(QStringLiteral("cannot draw %1").arg(svg));
                }
                word[QStringLiteral("picture")] = png;
            }
            drawn.append(word);
        }
        for (const QJsonValue &value : words) {
            const QString picture = value.toObject().value(QStringLiteral("picture")).toString();
            if (picture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) entries.erase(picture);
        }
        object[QStringLiteral("words")] = drawn;
        entries[QStringLiteral("set.json")] = QJsonDocument(object).toJson();
    }

    QString why;
    const QByteArray archive = wordmaker::zipArchive(entries, &why);
    if (archive.isEmpty()) return fail(QStringLiteral("cannot make %1: %2").arg(out, why));
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(archive) != archive.size() ||
        !file.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(out, file.errorString()));
    return 0;
}
