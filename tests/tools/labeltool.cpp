// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's labels as the game draws them, in the language the game would choose here, for
// a test to compare with the screen:
//   labeltool OUTDIR NAME[:TOP]...
// writes OUTDIR/NAME.png for each label ("Label3(0)", "Label10:2160"), cut to the label, drawn alone
// on the window's picture at TOP twips where given, and prints "NAME LEFT TOP WIDTH HEIGHT" (window pixels) for each.
#include "forms/controls.h"
#include "game/form1.h"
#include "language/choice.h"
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: labeltool OUTDIR NAME[:TOP]...\n");
        return 2;
    }
    language::use(language::choose({}, language::fromEnvironment()));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    game::Form1 form;
    QWidget *window = form.form().widget();
    // Each label drawn alone on the window's picture, as no other text of the design lies over it.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (auto *other = dynamic_cast<forms::Label *>(child)) other->setVisible(false);
    for (int i = 2; i < argc; ++i) {
        const QString asked = QString::fromUtf8(argv[i]);
        const QString name = asked.section(QLatin1Char(':'), 0, 0);
        auto *widget = window->findChild<QWidget *>(name);
        auto *label = dynamic_cast<forms::Label *>(widget);
        if (!label) {
            std::fprintf(stderr, "labeltool: no label %s\n", qPrintable(name));
            return 1;
        }
        if (asked.contains(QLatin1Char(':'))) label->setTop(asked.section(QLatin1Char(':'), 1).toInt());
        label->setVisible(true);
        const QRect place = widget->geometry();
        const QString path = out.filePath(name + QStringLiteral(".png"));
        if (!window->grab(place).save(path, "PNG")) {
            std::fprintf(stderr, "labeltool: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s %d %d %d %d\n", qPrintable(name), place.x(), place.y(), place.width(), place.height());
        label->setVisible(false);
    }
    return 0;
}
