// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text as a terminal or a log is to show it: a character that would act in place of showing
// itself (an escape sequence, a newline in a name) is written out as \xNN escapes instead.
#pragma once
#include <QByteArray>
#include <QString>

namespace language {

// Bytes as a line may show them: what is not printable UTF-8 (a control character, a newline, a
// byte of no UTF-8 sequence) as \xNN escapes, one a byte, and no more than `most` characters, with
// an ellipsis where the rest is left off (a negative `most`: all of them).
QString printable(const QByteArray &bytes, int most = -1);
// One line as the terminal is to show it: every character not printable as the \xNN escapes of its
// UTF-8 bytes, the newline among them, so that a name never splits a line or moves the cursor.
QString printable(const QString &line);
// Lines as the terminal is to show them: each line printable, the newlines between them and the
// tabs within them kept.
QString printableLines(const QString &text);
// Whether the bytes are all UTF-8.
bool isUtf8(const QByteArray &bytes);

}  // namespace language
