// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class's figures as a table for a spreadsheet: one row for each pupil and word.
#pragma once
#include "classview/classfigures.h"
#include <QByteArray>
#include <QString>

namespace classview {

// A cell as a spreadsheet reads it for a text, never a formula: one that begins with = + - @, a
// tab or a carriage return has an apostrophe put before it; quoted, its quotes doubled.
QString csvCell(const QString &text);

// UTF-8 with its byte order mark (so that every spreadsheet takes it for UTF-8), comma-separated,
// each row ended by CR LF; a header row first, in the game's interface language.
QByteArray classTable(const ClassFigures &figures);

// A state's word on the page and in the table, and its letter, for paper printed in black.
QString stateText(practice::State state);
QString stateLetter(practice::State state);

}  // namespace classview
