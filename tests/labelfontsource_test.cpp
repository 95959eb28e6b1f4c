// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the labels' face comes from: the copy inside the program, or the system's Comic Neue.
#include "printers.h"
#include "forms/labelfont.h"
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>
#ifdef ONDILETA_SYSTEM_FONT
#include <fontconfig/fontconfig.h>
#endif

namespace {

const char *const embeddedFaces[] = {":/fonts/ComicNeue-Regular.otf", ":/fonts/ComicNeue-Bold.otf"};

#ifdef ONDILETA_SYSTEM_FONT
// The file fontconfig gives for a family and weight: what Qt's font database on Linux draws from.
std::string fontconfigFile(const char *family, bool bold)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    std::string file, matchedFamily;
    FcChar8 *value = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        matchedFamily = reinterpret_cast<const char *>(value);
    if (match && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
        file = reinterpret_cast<const char *>(value);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return matchedFamily == family ? file : std::string();
}
#endif

TEST(LabelFontSource, TheLabelsAreDrawnInComicNeueFromWhereThisBuildTakesIt)
{
    if (QFontDatabase::families().contains(QStringLiteral("Boo"))) GTEST_SKIP() << "the system has Boo itself";
    ASSERT_EQ(forms::labelFontFamily(), QStringLiteral("Comic Neue"));
    for (bool bold : {false, true}) {
        const QFontInfo drawn(forms::labelFont({12, bold}));
        EXPECT_EQ(drawn.family(), QStringLiteral("Comic Neue")) << "bold " << bold;
        EXPECT_EQ(drawn.bold(), bold);
#ifdef ONDILETA_SYSTEM_FONT
        // Built to use fonts-comic-neue: no copy inside, and fontconfig finds the system's face.
        const std::string file = fontconfigFile("Comic Neue", bold);
        EXPECT_EQ(file.rfind("/usr/share/fonts/opentype/comic-neue/ComicNeue-", 0), 0u)
            << "fontconfig gives \"" << file << "\" for Comic Neue, bold " << bold;
#endif
    }
    for (const char *face : embeddedFaces) {
#ifdef ONDILETA_SYSTEM_FONT
        EXPECT_FALSE(QFile::exists(QString::fromLatin1(face))) << face << " is embedded all the same";
#else
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(face))) << face << " is not embedded";
#endif
    }
}

}  // namespace
