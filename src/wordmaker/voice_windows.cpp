// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's voice on Windows, where festival and the names' voice are not installed: none.
#include "language/text.h"
#include "wordmaker/voice.h"

namespace wordmaker {

bool voiceAvailable() { return false; }

DecodedSound speak(const QString &word, SoundLevel)
{
    return {std::nullopt, language::tr("message", "%1: la voz del ordenador no ha podido decir la palabra").arg(word)};
}

}  // namespace wordmaker
