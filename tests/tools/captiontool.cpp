// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws words as the game's answer names are drawn, for a test to compare with the screen:
//   captiontool OUTDIR WIDTH WORD...
// writes OUTDIR/WORD.png for each word: the game's own window with its name label r1 in the left
// slot, WIDTH twips wide (0: sized to the word) and captioned with it, cut to the label. The
// label's own width matters: a centred word may stand half a pixel over, and be drawn otherwise. Run on the display and
// with the scale of the game under test, the pictures are in the same screen pixels as the game's.
#include "forms/form.h"
#include "game/form1.h"
#include "quiz/answers.h"
#include "quiz/quizcontrols.h"
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool number = false;
    const int width = argc < 4 ? -1 : QByteArray(argv[2]).toInt(&number);
    if (argc < 4 || !number || width < 0) {
        std::fprintf(stderr, "usage: captiontool OUTDIR WIDTH WORD...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    game::Form1 form;
    forms::Label *label = form.controls().r1;
    auto *widget = dynamic_cast<QWidget *>(label);
    if (!widget) {
        std::fprintf(stderr, "captiontool: the name label is not a widget\n");
        return 1;
    }
    label->setTop(quiz::kLeftSlot.top);
    label->setLeft(quiz::kLeftSlot.left);
    label->setAutoSize(width == 0);
    if (width > 0) label->setWidth(width);
    label->setVisible(true);
    for (int i = 3; i < argc; ++i) {
        const QString word = QString::fromUtf8(argv[i]);
        label->setCaption(word);
        const QPixmap picture = form.form().widget()->grab(widget->geometry());
        const QString path = out.filePath(word + QStringLiteral(".png"));
        if (!picture.save(path, "PNG")) {
            std::fprintf(stderr, "captiontool: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
