// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's place on the desktop it runs on: where its words go, and the name it is known by.
#pragma once
#include <QString>

namespace app {

// First thing of all: standard output and standard error are given somewhere the person can read
// them, where the system gives the program none (a Windows program started from a console writes
// there; one started otherwise keeps a log in the user's Ondileta folder).
void openStandardStreams();

// What the program answers in place of a game (--help, --version, a mistaken option): on standard
// output and standard error, and, where no one would read those, shown on the screen too.
void answerWithoutStarting(const QString &out, const QString &error);

// Once Qt is up: the program is named to the desktop, which groups its windows under that name
// and shows its icon.
void nameToDesktop();

// The lines that end the program before its window could open, on standard error and, where no
// one would read that, shown on the screen too.
void sayCannotStart(const QString &lines);

}  // namespace app
