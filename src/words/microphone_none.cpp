// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The microphone of a build without Qt Multimedia (the Windows one, for now): it says so and records nothing.
#include "language/text.h"
#include "words/microphone.h"

namespace words {

class Microphone::Taker {};

bool Microphone::builtIn() { return false; }

QString Microphone::notHere()
{
    return language::tr("message", "Esta versión del programa no puede grabar con el micrófono");
}

Microphone::Microphone(int mostSeconds, QObject *parent) : QObject(parent), mostSeconds_(mostSeconds), meter_(this) {}

Microphone::~Microphone() = default;

void Microphone::start() { emit ended({}, notHere()); }

void Microphone::stop() {}

void Microphone::took(const char *, qint64) {}

void Microphone::letGoOfSpent() {}

void Microphone::finish(const QString &why) { emit ended({}, why); }

}  // namespace words
