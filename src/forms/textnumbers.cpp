// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between label texts and numbers.
#include "forms/textnumbers.h"
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace forms {

// The scan below only finds where the number ends, and strtod converts that piece alone: "
// 12.5e3x" gives "12.5e3", so 12500.
double numberFromText(const QString &text)
{
    const std::string s = text.toStdString();
    size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return 0;
    const size_t start = i;
    // The sign is stepped over but stays in the piece, which begins at start.
    if (s[i] == '+' || s[i] == '-') ++i;
    const size_t digitsStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    bool any = i > digitsStart;
    if (i < s.size() && s[i] == '.') {
        const size_t fraction = ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        any = any || i > fraction;
    }
    // A digit on either side of the point is enough: ".5" and "5." are numbers, "-." is 0.
    if (!any) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t expDigits = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j > expDigits) i = j;  // a bare "e" is not part of the number
    }
    // Given the whole text, strtod would also take "inf" or hexadecimal; cut here, "0x10" is just
    // "0".
    const double value = std::strtod(s.substr(start, i - start).c_str(), nullptr);
    // An overflow such as "1e999" gives 0, not infinity.
    return std::isfinite(value) ? value : 0;
}

QString textFromNumber(double value)
{
    if (value == 0) return QStringLiteral("0");  // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no closing zero, so the length comes from its end pointer.
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

std::int32_t roundHalfEven(double value)
{
    double whole = std::floor(value);
    const double diff = value - whole;
    // 2.5 stays 2, 3.5 becomes 4; -2.5 has floor -3, which is odd, and becomes -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Written as a negation so that NaN, which fails every comparison, ends here and never reaches
    // the cast.
    if (!(whole >= lo)) return std::numeric_limits<std::int32_t>::min();
    if (whole > hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

}  // namespace forms
