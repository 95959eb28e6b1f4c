// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Label texts read as numbers, numbers written back, and half-to-even rounding.
#include "printers.h"
#include "forms/textnumbers.h"
#include <gtest/gtest.h>

namespace {

// Pairs of text and value are checked from text to value, then from value to text; rounding has
// its own table.
struct TextCase {
    const char *text;
    double value;
};

TEST(NumberFromText, TakesTheLeadingDecimalNumber)
{
    // An exponent counts only when digits follow it: "1e3" is 1000 but "7e" is 7. A lone sign or
    // point gives 0.
    const TextCase cases[] = {
        {"0", 0},      {"9", 9},    {"35", 35},    {" 12", 12}, {"12abc", 12}, {"abc", 0}, {"", 0},  {"-3", -3},
        {"2.5x", 2.5}, {".5", 0.5}, {"1e3", 1000}, {"7e", 7},   {"+4", 4},     {"-", 0},   {".", 0},
    };
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(forms::numberFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextFromNumber, WritesTheShortestFormWithoutABlank)
{
    // The last row is minus zero, which must be written without its sign.
    const TextCase cases[] = {{"0", 0}, {"1", 1}, {"10", 10}, {"35", 35}, {"-2", -2}, {"2.5", 2.5}, {"0", -0.0}};
    for (const auto &c : cases) EXPECT_EQ(forms::textFromNumber(c.value).toStdString(), c.text);
}

TEST(RoundHalfEven, SendsExactHalvesToTheEvenNeighbour)
{
    // 762.5 lies midway between 762 and 763 and goes to the even 762; -1.7 goes to the nearer -2,
    // not towards zero.
    const struct {
        double in;
        int out;
    } cases[] = {
        {2.5, 2},   {3.5, 4},   {7.5, 8},     {253.75, 254}, {762.5, 762}, {12.5, 12},
        {-2.5, -2}, {-3.5, -4}, {0.49999, 0}, {1.2, 1},      {-1.7, -2},   {0, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(forms::roundHalfEven(c.in), c.out) << c.in;
}

}  // namespace
