// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program on a Unix desktop: its words go to the standard streams it was given, and its
// desktop entry names it.
#include "app/desktop.h"
#include "language/printable.h"
#include <QGuiApplication>
#include <cstdio>

namespace app {

// The terminal's, the session's log or whatever the caller made of them.
void openStandardStreams() {}

void answerWithoutStarting(const QString &out, const QString &error)
{
    std::fputs(qPrintable(language::printableLines(out)), stdout);
    std::fputs(qPrintable(language::printableLines(error)), stderr);
}

void nameToDesktop() { QGuiApplication::setDesktopFileName(QStringLiteral(ONDILETA_APP_ID)); }

void sayCannotStart(const QString &lines)
{
    std::fputs(language::printableLines(lines).toLocal8Bit().constData(), stderr);
}

}  // namespace app
