// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picks the labels' face once, loading the embedded stand-in only when it is needed.
#include "forms/labelfont.h"
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QtMath>
#include <system_error>
#include <thread>

namespace forms {

QString labelFontFamily()
{
    static const QString family = [] {
        if (QFontDatabase::families().contains(QStringLiteral("Boo"))) return QStringLiteral("Boo");
        QString loaded;
#ifdef ONDILETA_SYSTEM_FONT
        // Installed with fonts-comic-neue, which fontconfig finds by its family name.
        if (QFontDatabase::families().contains(QStringLiteral("Comic Neue"))) loaded = QStringLiteral("Comic Neue");
#else
        for (const char *face : {":/fonts/ComicNeue-Regular.otf", ":/fonts/ComicNeue-Bold.otf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
            if (id >= 0 && loaded.isEmpty()) loaded = QFontDatabase::applicationFontFamilies(id).value(0);
        }
#endif
        return loaded.isEmpty() ? QGuiApplication::font().family() : loaded;
    }();
    return family;
}

// Qt's font database may be read from any thread; the first to ask waits for the other. Where the
// process may start no more threads, the face is looked up here and now.
void lookUpLabelFontEarly()
{
    try {
        std::thread([] { labelFontFamily(); }).detach();
    } catch (const std::system_error &) {
        labelFontFamily();
    }
}

QFont labelFont(const FontSpec &face)
{
    if (face.points <= 0) return QGuiApplication::font();
    QFont font(labelFontFamily());
    font.setPointSizeF(face.points);
    font.setWeight(face.bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int designWidth(const FontSpec &face, const QString &text)
{
    QFont font = labelFont(face);
    font.setPixelSize(qRound(face.points * 96 / 72));  // points at 96 dots per inch
    return qCeil(QFontMetricsF(font).horizontalAdvance(text) * 15.0 /* twips to a pixel at 96 dots per inch */);
}

}  // namespace forms
