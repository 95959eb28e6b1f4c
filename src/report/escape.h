// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text made safe to stand in an HTML page, as content or as an attribute's value.
#pragma once
#include <QString>

namespace report {

// & < > " ' written as character references: no text given (a player's name, say) can end an
// element or an attribute, or begin one.
QString escaped(const QString &text);

}  // namespace report
