// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen: builds the game's picture files from their SVG sources, or draws a contact sheet.
#include "icowriter.h"
#include "manifest.h"
#include "pipeline.h"
#include "render.h"
#include "sheet.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <stdexcept>

static int usage()
{
    std::fputs(
        "usage: assetgen build MANIFEST ASSETDIR OUTDIR [SCALE]\n"
        "       assetgen sheet OUT.png SCALE FILE.svg[:WxH]...\n"
        "       assetgen png FILE.svg OUT.png SIZE\n"
        "       assetgen ico FILE.svg OUT.ico SIZE...\n",
        stderr);
    return 2;
}

// The @2x render of a file is named as Qt's high-DPI lookup expects: name@2x.ext.
static QString scaledName(const QString &name, int scale)
{
    if (scale == 1) return name;
    const QFileInfo info(name);
    return info.completeBaseName() + QString("@%1x.").arg(scale) + info.suffix();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder even offscreen; a build machine may have none.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/assetgen-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() >= 5 && args[1] == "build") {
            bool scaleOk = true;
            const int scale = args.size() > 5 ? args[5].toInt(&scaleOk) : 1;
            if (!scaleOk || scale < 1)
                throw std::runtime_error("scale " + args[5].toStdString() + " is not a whole number above 0");
            // Every row is checked before the first file is written, so a bad row leaves no half build.
            const Manifest manifest = readManifest(args[2], args[3], scale);
            if (!manifest.faults.empty()) {
                for (const std::string &fault : manifest.faults) std::fprintf(stderr, "assetgen: %s\n", fault.c_str());
                std::fprintf(stderr, "assetgen: %zu faults in the manifest; nothing written\n", manifest.faults.size());
                return 1;
            }
            QDir().mkpath(args[4]);
            for (const PictureRow &row : manifest.rows) {
                // The window icon stays one 32 x 32 image; everything the window draws gets a
                // larger render for screens with more device pixels.
                if (scale != 1 && row.kind == PictureKind::Icon16) continue;
                buildPicture(row, args[3], args[4] + '/' + scaledName(row.output, scale), scale);
            }
            return 0;
        }
        if (args.size() == 5 && args[1] == "png") {
            // Desktop icons: the same drawing at a theme size, with its soft edges kept.
            const int size = args[4].toInt();
            if (!renderSvg(args[2], size, size).save(args[3]))
                throw std::runtime_error("cannot write " + args[3].toStdString());
            return 0;
        }
        if (args.size() >= 5 && args[1] == "ico") {
            // The program file's icon on Windows: the same drawing at each size asked for.
            std::vector<QImage> images;
            for (const QString &side : args.mid(4)) {
                const int size = side.toInt();
                if (size < 1 || size > 256)
                    throw std::runtime_error("icon size " + side.toStdString() + " is not 1 to 256");
                images.push_back(renderSvg(args[2], size, size));
            }
            writePngIco(args[3], images);
            return 0;
        }
        if (args.size() >= 4 && args[1] == "sheet") {
            writeSheet(args[2], args[3].toInt(), args.mid(4));
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return usage();
}
