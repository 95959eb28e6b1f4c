// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Lists the English names the quiz shows, straight from its question table: each name once, or
// each question's three names on a line, for the sound build and the recogniser test.
#include "quiz/questions.h"
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

QString names()
{
    QStringList out;
    QSet<QString> seen;
    for (const quiz::Question &q : quiz::questions())
        for (const char *name : {q.right, q.wrong2, q.wrong3})
            if (!seen.contains(QString::fromLatin1(name))) {
                seen.insert(QString::fromLatin1(name));
                out << QString::fromLatin1(name);
            }
    return out.join(u'\n') + u'\n';
}

// Right answer first, then the two wrong ones, tab between.
QString rows()
{
    QString out;
    for (const quiz::Question &q : quiz::questions())
        out += QStringLiteral("%1\t%2\t%3\n")
                   .arg(QString::fromLatin1(q.right), QString::fromLatin1(q.wrong2), QString::fromLatin1(q.wrong3));
    return out;
}

}  // namespace

int main(int argc, char **argv)
{
    bool wantRows = false;
    const char *outPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--rows") wantRows = true;
        else if (arg == "-o" && i + 1 < argc) outPath = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--rows] [-o FILE]\n", argv[0]);
            return 2;
        }
    }
    const QByteArray text = (wantRows ? rows() : names()).toLatin1();
    QFile out;
    const bool opened = outPath ? (out.setFileName(QString::fromLocal8Bit(outPath)), out.open(QIODevice::WriteOnly))
                                : out.open(stdout, QIODevice::WriteOnly);
    if (!opened || out.write(text) != text.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], outPath ? outPath : "standard output");
        return 1;
    }
    return 0;
}
