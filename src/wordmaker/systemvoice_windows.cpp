// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no system voice here yet whose words can be kept: SAPI's would go in this file.
#include "language/text.h"
#include "wordmaker/systemvoice.h"

namespace wordmaker {

bool systemVoiceAvailable() { return false; }

DecodedSound systemSpeak(const QString &, SoundLevel)
{
    return {std::nullopt, language::tr("message", "No hay voz del sistema en este equipo")};
}

}  // namespace wordmaker
