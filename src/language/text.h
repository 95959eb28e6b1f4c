// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the chosen language: one lookup, for every layer, of a Spanish text.
#pragma once
#include <QString>
#include <QStringList>

// Marks a text of a table for the translators, in its context; the table keeps the Spanish text,
// and the one routine that reads it asks language::tr for its translation.
#define TR_NOOP(context, text) text

namespace language {

// The text in the chosen language, or the Spanish source (UTF-8) where the language has none.
// `context` groups the texts as the translators see them: "window", "report", "message", "help".
QString tr(const char *context, const char *source);

// The codes of the catalogues in use, the first asked first ("pt_BR", "pt"); none for Spanish.
QStringList catalogues();

}  // namespace language
