// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG sizes the Windows build reads from the XML alone, held to those Qt Svg's renderer gives
// on Linux: a set's picture is the same size, and refused the same way, on either system.
#include "setfixtures.h"
#include "sets/svgsize.h"
#include "sets/svgxml.h"
#include <gtest/gtest.h>

namespace {

QByteArray svgWith(const char *attributes, const char *body = "<rect width=\"10\" height=\"10\"/>")
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + attributes + ">" + body + "</svg>";
}

struct Case {
    const char *what;
    QByteArray bytes;
};

TEST(SvgSizeTest, TheXmlAloneGivesQtSvgsSize)
{
    const Case cases[] = {
        {"a width and a height", svgWith("width=\"120\" height=\"90\"")},
        {"in pixels, with a viewBox of another size", svgWith("width=\"64px\" height=\"48px\" viewBox=\"0 0 8 6\"")},
        {"a viewBox alone", svgWith("viewBox=\"-5 -5 300 200\"")},
        {"a viewBox with commas", svgWith("viewBox=\"0,0,  150.6,80.4\"")},
        {"a width alone, and a viewBox", svgWith("width=\"500\" viewBox=\"0 0 40 30\"")},
        {"fractions", svgWith("width=\"99.9\" height=\"10.2\"")},
        {"inches", svgWith("width=\"2in\" height=\"1.5in\"")},
        {"millimetres and centimetres", svgWith("width=\"210mm\" height=\"2.97cm\"")},
        {"points and picas", svgWith("width=\"72pt\" height=\"6pc\"")},
        {"percentages of the viewBox", svgWith("width=\"50%\" height=\"100%\" viewBox=\"0 0 300 120\"")},
        {"one percentage", svgWith("width=\"2in\" height=\"50%\" viewBox=\"0 0 10 300\"")},
        {"an XML declaration, a comment and a doctype",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- drawn by hand -->\n"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n" +
             svgWith("width=\"33\" height=\"44\"")},
        {"an .svgz", fixtures::gzip(svgWith("width=\"30\" height=\"200\""))},
        {"the largest side a picture may have", svgWith("width=\"4096\" height=\"10\"")},
        {"past the largest side", svgWith("width=\"5000\" height=\"4000\"")},
        {"the shipped style", fixtures::svg(120, 90)},
        {"broken XML", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect></svg>"},
        {"cut short", svgWith("width=\"10\" height=\"10\"").chopped(8)},
        {"no svg at its root", "<html><svg width=\"10\" height=\"10\"/></html>"},
        {"text", "a picture of a cat"},
        {"nothing", ""},
        {"a damaged .svgz", fixtures::gzip(svgWith("width=\"30\" height=\"200\"")).chopped(12)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QSize> drawn = sets::svgSize(c.bytes), read = sets::svgSizeFromXml(c.bytes);
        EXPECT_EQ(read.has_value(), drawn.has_value());
        if (read && drawn) {
            EXPECT_EQ(*read, *drawn);
        }
    }
}

// A banner or a pole is drawn small to be checked like any other, not into an image of no height.
TEST(SvgSizeTest, ASlenderPictureIsReadAtItsSize)
{
    for (const QSize size : {QSize(4096, 10), QSize(10, 3000), QSize(600, 1)}) {
        SCOPED_TRACE(size.width());
        const QByteArray bytes = fixtures::svg(size.width(), size.height());
        EXPECT_EQ(sets::svgSize(bytes), std::optional(size));
        EXPECT_EQ(sets::svgSizeFromXml(bytes), std::optional(size));
    }
}

// Where only drawing it tells its size, the XML alone does not guess one: such a picture is left
// out on Windows, where Linux sizes it by what it draws.
TEST(SvgSizeTest, WithoutASizeOrAViewBoxTheXmlGivesNone)
{
    const Case cases[] = {
        {"no width, height or viewBox", svgWith("")},
        {"a width alone", svgWith("width=\"80\"")},
        {"sizes and a viewBox of nothing", svgWith("width=\"0\" height=\"0\" viewBox=\"0 0 0 0\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(sets::svgSize(c.bytes).has_value());
        EXPECT_FALSE(sets::svgSizeFromXml(c.bytes).has_value());
    }
}

}  // namespace
