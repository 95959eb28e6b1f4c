// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the program speaks: from the desktop's environment, as gettext reads it, from a
// setting, or from the command line; and the catalogues that language takes, with its fallbacks.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace language {

// The source language: every text of the program is written in it.
inline constexpr char kSource[] = "es";

// The languages the program has: Spanish, and one for each catalogue built into it.
QStringList available();

// The codes to try for one code, the most particular first, each present only once:
// "ca_ES.UTF-8@valencia" gives "ca_ES@valencia", "ca@valencia", "ca_ES", "ca". A code is read
// without case and with "-" for "_": "PT-br" gives "pt_BR", "pt".
QStringList fallbacks(const QString &code);

// The catalogues that speak a list of codes, as gettext reads LANGUAGE: each code's fallbacks in
// turn, those the program has, up to Spanish, the source, which ends the list ("en:eu" gives "en",
// "eu": English has only the terminal's texts, and the window's come from Basque).
QStringList catalogueChain(const QStringList &codes);

// The first of the codes the program has, along each one's fallbacks; empty when none is had
// (Spanish then, the source).
QString firstAvailable(const QStringList &codes);

// Whether a setting's or an option's value names a language the program has, along its
// fallbacks ("pt_PT" is Portuguese; "de" is none).
bool isKnown(const QString &code);

// The codes the environment asks for, in gettext's order: LC_ALL, else LC_MESSAGES, else LANG
// gives the locale; where that is set and not "C" or "POSIX", LANGUAGE's list (colon-separated)
// comes before it. The modifier (@valencia) is kept.
QStringList fromEnvironment(const std::function<QString(const char *)> &variable);
// The desktop's own: on Linux the process's environment; on Windows the same variables where one
// is set (by hand, or by the shell a program is started from under Wine), else the languages of
// the user's Windows, in their order.
QStringList fromEnvironment();

// Windows' and Qt's language tags as gettext's codes: "ca-ES-valencia" gives "ca_ES@valencia",
// "pt-BR" "pt_BR", "eu" "eu"; a script is left out.
QStringList fromLanguageTags(const QStringList &tags);

// The languages asked for: `setting` (a setting or an option, already checked) alone, else the
// environment's list.
QStringList asked(const QString &setting, const QStringList &environment);

// The language to speak first: of the languages asked for, the first that the program has, else
// Spanish.
QString choose(const QString &setting, const QStringList &environment);

// Loads the catalogues of the codes, each with its fallbacks, in turn for language::tr
// (catalogueChain); Spanish loads none. A catalogue is built into the program, so nothing waits on
// the disk.
void use(const QStringList &codes);
void use(const QString &code);

}  // namespace language
