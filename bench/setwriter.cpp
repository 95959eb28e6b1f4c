// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// setwriter: writes word sets of 60 words (benchset.h) into a folder, for the benchmark scripts.
//   setwriter FOLDER COUNT   writes FOLDER/set-01.ondileta ... each its own set
#include "benchset.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: setwriter FOLDER COUNT\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the image writers' plugins
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;
    const int count = std::atoi(argv[2]);
    for (int n = 0; n < count; ++n) {
        QFile file(folder.filePath(QStringLiteral("set-%1.ondileta").arg(n + 1, 2, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(benchset::mixedSet(n)) < 0) {
            std::fprintf(stderr, "setwriter: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
