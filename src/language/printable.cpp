// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one escaping of what the program says on a terminal, for every layer that speaks: the
// settings' lines, the record's, the report's and the start's.
#include "language/printable.h"
#include <QChar>
#include <QStringList>

namespace language {

namespace {
// The length of the UTF-8 sequence that begins at i, with its code point in c; 0 where the bytes
// there are no UTF-8.
int utf8At(const QByteArray &b, qsizetype i, char32_t &c)
{
    const auto byte = [&b](qsizetype k) { return static_cast<unsigned char>(b[k]); };
    const unsigned lead = byte(i);
    int n;
    char32_t least;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) n = 2, c = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) n = 3, c = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) n = 4, c = lead & 0x07, least = 0x10000;
    else return 0;
    if (i + n > b.size()) return 0;
    for (int k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}
}  // namespace

QString printable(const QByteArray &bytes, int most)
{
    QString out;
    for (qsizetype i = 0; i < bytes.size();) {
        if (most >= 0 && out.size() >= most) return out + QChar(0x2026);
        char32_t c;
        const int n = utf8At(bytes, i, c);
        if (n > 0 && QChar::isPrint(c)) {
            out += QString::fromUcs4(&c, 1);
            i += n;
        } else {
            out += QStringLiteral("\\x%1").arg(unsigned(static_cast<unsigned char>(bytes[i])), 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return out;
}

QString printable(const QString &line) { return printable(line.toUtf8()); }

QString printableLines(const QString &text)
{
    // Qt's own messages lay out their lists with tabs, which move the cursor nowhere it should not go.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString &cell : cells) cell = printable(cell);
        line = cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

bool isUtf8(const QByteArray &bytes)
{
    char32_t c;
    for (qsizetype i = 0, n; i < bytes.size(); i += n)
        if ((n = utf8At(bytes, i, c)) == 0) return false;
    return true;
}

}  // namespace language
