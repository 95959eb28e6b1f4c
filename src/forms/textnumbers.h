// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers held as label texts, and the rounding the window's arithmetic uses.
#pragma once
#include <QString>
#include <cstdint>

namespace forms {

// The leading decimal number of a text (blanks before it skipped), 0 where there is none.
double numberFromText(const QString &text);

// The shortest decimal form that reads back as the same number, without a leading blank.
QString textFromNumber(double value);

// To the nearest integer, an exact half to the even neighbour.
std::int32_t roundHalfEven(double value);

}  // namespace forms
