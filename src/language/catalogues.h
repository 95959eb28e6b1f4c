// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues built into the program, one for each po/ file, and the ones in use.
#pragma once
#include <QStringList>

namespace language {

// The codes of the catalogues built in ("ca", "ca@valencia", "en", "gl"...).
QStringList builtInCatalogues();

// The catalogues language::tr asks, the first first; an empty list gives the Spanish source.
void loadCatalogues(const QStringList &codes);

}  // namespace language
