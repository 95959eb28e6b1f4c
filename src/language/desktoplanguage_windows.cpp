// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's language on Windows: gettext's variables where one is set, as gettext's own
// programs read them there, else the display languages of the user's Windows.
#include "language/choice.h"
#include <QLocale>

namespace language {

QStringList fromEnvironment()
{
    const auto variable = [](const char *name) { return qEnvironmentVariable(name); };
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (!variable(name).isEmpty()) return fromEnvironment(variable);
    return fromLanguageTags(QLocale::system().uiLanguages());
}

}  // namespace language
