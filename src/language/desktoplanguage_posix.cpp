// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's language where it is the environment's: LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
#include "language/choice.h"

namespace language {

QStringList fromEnvironment()
{
    return fromEnvironment([](const char *name) { return qEnvironmentVariable(name); });
}

}  // namespace language
