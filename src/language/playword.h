// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play word on the cloth: five letters, one label each, in the chosen language.
#pragma once
#include <QString>

namespace language {

inline constexpr int kPlayWordLetters = 5;

// Whether a translation of the play word can stand on the cloth: five letters, nothing else.
bool fitsTheCloth(const QString &word);

// The caption of one letter's label: the Spanish word's letter in it replaced by the letter at
// the same place of `word`, its blanks kept (" J " in JUGAR, with XOGAR, gives " X "). A word that
// does not fit the cloth leaves the caption as it is.
QString letterCaption(const QString &caption, const QString &spanish, const QString &word);

}  // namespace language
