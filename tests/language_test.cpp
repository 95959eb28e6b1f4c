// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The languages: the choice from the environment, the fallbacks, the play word's letters, and the
// real window in each language, every caption measured against its label.
#include "printers.h"
#include "app/commandline.h"
#include "forms/labelfont.h"
#include "forms/labelwidget.h"
#include "forms/twips.h"
#include "game/form1.h"
#include "game/inventory.h"
#include "language/choice.h"
#include "language/playword.h"
#include "language/printable.h"
#include "language/text.h"
#include <QFontMetrics>
#include <QMap>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test leaves the program speaking as the test binary began.
class Language : public ::testing::Test {
protected:
    void SetUp() override { before_ = language::catalogues(); }
    void TearDown() override { language::use(before_.isEmpty() ? QStringLiteral("es") : before_.first()); }
    QStringList before_;
};

TEST(LanguageChoice, TheEnvironmentAsGettextReadsIt)
{
    const struct {
        const char *language, *lcAll, *lcMessages, *lang;
        const char *chosen;
    } cases[] = {
        {"", "", "", "gl_ES.UTF-8", "gl"},
        {"", "", "", "ca_ES.UTF-8@valencia", "ca@valencia"},  // QLocale would drop the modifier
        {"", "", "", "ca_ES@valencia", "ca@valencia"},
        {"", "", "", "ca_ES.UTF-8", "ca"},
        {"", "", "", "pt_BR.UTF-8", "pt_BR"},
        {"", "", "", "pt_PT.UTF-8", "pt"},
        {"", "", "", "eu_ES.UTF-8", "eu"},
        {"", "", "", "es_ES.UTF-8", "es"},
        {"", "", "", "de_DE.UTF-8", "es"},  // a language the game does not have: Spanish
        {"", "", "", "fr_FR@euro", "es"},
        {"", "", "", "C", "es"},
        {"", "", "", "", "es"},
        {"", "", "", "en_GB.UTF-8", "en"},
        {"", "gl_ES.UTF-8", "", "es_ES.UTF-8", "gl"},                 // LC_ALL over LANG
        {"", "", "eu_ES.UTF-8", "es_ES.UTF-8", "eu"},                 // LC_MESSAGES over LANG
        {"", "pt_BR.UTF-8", "eu_ES.UTF-8", "gl_ES.UTF-8", "pt_BR"},   // LC_ALL over both
        {"gl", "", "", "es_ES.UTF-8", "gl"},                          // LANGUAGE first
        {"de:ca@valencia:gl", "", "", "es_ES.UTF-8", "ca@valencia"},  // its first that the game has
        {"pt_BR:pt", "", "", "en_US.UTF-8", "pt_BR"},
        {"de:fr", "", "", "gl_ES.UTF-8", "es"},  // none of its list: as gettext, the source
        {"gl", "C", "", "es_ES.UTF-8", "es"},    // the C locale passes LANGUAGE by
        {"gl", "", "", "POSIX", "es"},
        {"gl", "", "", "", "es"},  // no locale at all is C
        {"gl", "C.UTF-8", "", "", "gl"},
        {"", "", "", "ca@valencia", "ca@valencia"},
        {"", "", "", "xx_YY.UTF-8@valencia", "es"},
    };
    for (const auto &c : cases) {
        const QMap<QString, QString> env{
            {"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        const QStringList asked = language::fromEnvironment([&](const char *name) { return env.value(name); });
        EXPECT_EQ(language::choose({}, asked), c.chosen) << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll
                                                         << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
    }
}

// Windows names its display languages by BCP 47 tags, Valencian by a variant.
TEST(LanguageChoice, WindowsLanguageTagsAsTheCodesTheyMean)
{
    const struct {
        QStringList tags;
        const char *chosen;
    } cases[] = {
        {{"ca-ES-valencia"}, "ca@valencia"},
        {{"ca-ES"}, "ca"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt-PT"}, "pt"},
        {{"gl-ES", "es-ES"}, "gl"},
        {{"eu"}, "eu"},
        {{"es-419"}, "es"},
        {{"de-DE", "pt-BR"}, "pt_BR"},  // the first the game has
        {{"sr-Latn-RS"}, "es"},         // none the game has: Spanish
        {{"zh-Hant-TW", "ca-Latn-ES-valencia"}, "ca@valencia"},
        {{}, "es"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(language::choose({}, language::fromLanguageTags(c.tags)), c.chosen) << c.tags.join(' ').toStdString();
}

TEST(LanguageChoice, ACodeFallsBackAlongItsChainThenToSpanish)
{
    EXPECT_EQ(language::fallbacks("ca_ES.UTF-8@valencia"),
              QStringList({"ca_ES@valencia", "ca@valencia", "ca_ES", "ca"}));
    EXPECT_EQ(language::fallbacks("pt_BR"), QStringList({"pt_BR", "pt"}));
    EXPECT_EQ(language::fallbacks("gl"), QStringList({"gl"}));
    const struct {
        const char *setting, *chosen;
        bool known;
    } cases[] = {
        {"pt_BR", "pt_BR", true}, {"pt_PT", "pt", true},      {"pt", "pt", true}, {"ca@valencia", "ca@valencia", true},
        {"ca_AD", "ca", true},    {"es", "es", true},         {"en", "en", true}, {"de", "es", false},
        {"klingon", "es", false}, {"@valencia", "es", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(language::isKnown(c.setting), c.known) << c.setting;
        // A setting the game has wins over the desktop's language.
        if (c.known) {
            EXPECT_EQ(language::choose(c.setting, {"gl_ES.UTF-8"}), c.chosen) << c.setting;
        }
    }
    EXPECT_EQ(language::choose({}, {"gl_ES.UTF-8"}), "gl");
    for (const char *code : {"ca", "ca@valencia", "en", "eu", "gl", "pt", "pt_BR"})
        EXPECT_TRUE(language::available().contains(code)) << code << " is not built in";
}

TEST_F(Language, ATextATranslationLacksIsTheSpanish)
{
    language::use("pt_BR");
    EXPECT_EQ(language::catalogues(), QStringList({"pt_BR", "pt"}));
    EXPECT_EQ(language::tr("window", "no such text, in no catalogue"), "no such text, in no catalogue");
    EXPECT_EQ(language::tr("window", "Fallos"), "Erros");
    language::use("ca@valencia");
    EXPECT_EQ(language::catalogues(), QStringList({"ca@valencia", "ca"}));
    EXPECT_EQ(language::tr("window", "su Ondileta"), "la seua Ondileta");
    language::use("es");
    EXPECT_TRUE(language::catalogues().isEmpty());
    EXPECT_EQ(language::tr("window", "Trag\u00f3n quiere"), "Trag\u00f3n quiere");
}

TEST(PlayWord, ItsLettersTakeTheSpanishLettersPlaces)
{
    const struct {
        const char *caption, *word, *shown;
    } cases[] = {
        {" J ", "XOGAR", " X "},
        {"  G ", "XOGAR", "  G "},
        {" U ", "XOGAR", " O "},
        {" R ", "JOLAS", " S "},
        {" A ", "JOLAS", " A "},
        {"  G ", "JOLAS", "  L "},
        {" J ", "JUGAR", " J "},
        // Not five letters: the caption stays.
        {" J ", "JOKO", " J "},
        {" J ", "JOGARE", " J "},
        {" J ", "JO AR", " J "},
        {" J ", "", " J "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(language::letterCaption(c.caption, "JUGAR", QString::fromUtf8(c.word)), c.shown)
            << c.caption << " with " << c.word;
    EXPECT_TRUE(language::fitsTheCloth(QString::fromUtf8("\u00d1OQU\u00cd")));
    EXPECT_FALSE(language::fitsTheCloth("JUG4R"));
}

// The real window in a language: each label's caption as it shows it.
std::unique_ptr<game::Form1> windowIn(const QString &code)
{
    language::use(code);
    return std::make_unique<game::Form1>();
}

QString shown(game::Form1 &form, const game::ControlRow &row)
{
    const QString name = row.index < 0 ? QString::fromLatin1(row.name)
                                       : QStringLiteral("%1(%2)").arg(QLatin1String(row.name)).arg(row.index);
    // Qt 6.8's findChild takes only classes with Q_OBJECT; the label widget has no signals of its own.
    const auto *w = dynamic_cast<const forms::LabelWidget *>(form.form().widget()->findChild<QWidget *>(name));
    return w ? w->caption() : QString();
}

// With Spanish, or a language the game does not have, every caption is the design's own.
TEST_F(Language, SpanishAndUnknownLanguagesShowTheDesignsTexts)
{
    for (const char *code : {"es", "de"}) {
        const auto form = windowIn(QString::fromLatin1(language::isKnown(code) ? code : "es"));
        for (const game::ControlRow &row : game::inventory()) {
            if (row.kind != game::ControlKind::Label) continue;
            EXPECT_EQ(shown(*form, row), QString::fromUtf8(row.caption))
                << code << ": " << row.name << "(" << row.index << ")";
        }
    }
}

// The letters on the cloth read the play word of each language from the top down.
TEST_F(Language, TheClothReadsThePlayWordFromTheTop)
{
    const QMap<QString, QString> words{{"es", "JUGAR"}, {"ca", "JUGAR"}, {"ca@valencia", "JUGAR"}, {"gl", "XOGAR"},
                                       {"eu", "JOLAS"}, {"pt", "JOGAR"}, {"pt_BR", "JOGAR"},       {"en", "JUGAR"}};
    for (const QString &code : language::available()) {
        const auto form = windowIn(code);
        QList<QPair<int, QString>> letters;
        for (const game::ControlRow &row : game::inventory())
            if (qstrcmp(row.name, "Label3") == 0) letters.append({row.top, shown(*form, row).trimmed()});
        std::sort(letters.begin(), letters.end());
        QString word;
        for (const auto &l : letters) word += l.second;
        EXPECT_EQ(word, words.value(code, "?")) << code.toStdString();
    }
}

// Every caption of every language fits its label on one line, in the labels' own face at the
// design's size; the story's five lines too. The tightest margins are printed.
TEST_F(Language, EveryTranslatedCaptionFitsItsLabel)
{
    struct Margin {
        int pixels;
        QString what;
    };
    QList<Margin> margins;
    for (const QString &code : language::available()) {
        const auto form = windowIn(code);
        for (const game::ControlRow &row : game::inventory()) {
            if (row.kind != game::ControlKind::Label || row.font.points <= 0) continue;
            const QString caption = shown(*form, row);
            const int wide = QFontMetrics(forms::labelFont(row.font)).horizontalAdvance(caption);
            const int room = forms::twipsToPixelsX(row.width);
            EXPECT_LE(wide, room) << code.toStdString() << ": " << row.name << "(" << row.index << ") \""
                                  << caption.toStdString() << "\" is " << wide << " px in a label of " << room;
            if (caption != QString::fromUtf8(row.caption))
                margins.append({room - wide, QStringLiteral("%1 %2(%3) \"%4\"")
                                                 .arg(code, QLatin1String(row.name))
                                                 .arg(row.index)
                                                 .arg(caption)});
        }
    }
    std::sort(margins.begin(), margins.end(), [](const Margin &a, const Margin &b) { return a.pixels < b.pixels; });
    for (qsizetype i = 0; i < std::min<qsizetype>(8, margins.size()); ++i)
        std::printf("margin %3d px: %s\n", margins[i].pixels, qPrintable(margins[i].what));
}

// --help and --help-all in each language: every line within 80 columns, and in that language.
TEST_F(Language, TheHelpInEachLanguageFitsEightyColumns)
{
    language::use("es");
    const QString spanish = app::readCommandLine({"ondileta", "--help"}).out;
    for (const QString &code : language::available()) {
        language::use(code);
        for (const char *option : {"--help", "--help-all"}) {
            const QString help = app::readCommandLine({"ondileta", option}).out;
            for (const QString &line : help.split('\n'))
                EXPECT_LE(line.size(), 80) << code.toStdString() << " " << option << ": " << line.toStdString();
        }
        const QString help = app::readCommandLine({"ondileta", "--help"}).out;
        if (code != QLatin1String("es")) {
            EXPECT_NE(help.section('\n', 0, 0), spanish.section('\n', 0, 0)) << code.toStdString();
        }
        EXPECT_TRUE(help.contains("--language=" + language::tr("help", "C\u00d3DIGO"))) << code.toStdString();
    }
}

// A bad language in a setting or on the command line is said as any other bad value is.
TEST_F(Language, ABadLanguageOnTheCommandLineIsSaid)
{
    const app::CommandLine bad = app::readCommandLine({"ondileta", "--language=klingon"});
    EXPECT_FALSE(bad.run);
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.error.startsWith("ondileta: --language=klingon: not a language the game has ("))
        << bad.error.toStdString();
    const app::CommandLine good = app::readCommandLine({"ondileta", "--language", "pt_PT"});
    EXPECT_TRUE(good.run) << good.error.toStdString();
    EXPECT_EQ(app::languageAsked({"ondileta", "--language", "pt_PT"}), "pt_PT");
    EXPECT_EQ(app::languageAsked({"ondileta", "-language=gl", "--player", "Ana"}), "gl");
    EXPECT_EQ(app::languageAsked({"ondileta", "--", "--language=gl"}), "");
}

// gettext's rule for LANGUAGE's list: each language in turn, its fallbacks with it, and Spanish,
// the source, after the last (or where the list names it). English holds the terminal's texts
// alone, so the window and the report come from the next language asked for.
TEST_F(Language, EachLanguageOfTheListInTurnThenTheSource)
{
    const struct {
        const char *language;
        QStringList chain;
        const char *fallos, *usage;  // "Fallos" (the window's) and "Uso: %1 [opciones]" (the help's)
    } cases[] = {
        {"en:eu", {"en", "eu"}, "Okerrak", "Usage: %1 [options]"},
        {"en", {"en"}, "Fallos", "Usage: %1 [options]"},
        {"eu:en", {"eu", "en"}, "Okerrak", "Erabilera: %1 [aukerak]"},
        {"en:es:eu", {"en"}, "Fallos", "Usage: %1 [options]"},  // Spanish has every text
        {"de:en_GB:pt_BR:gl", {"en", "pt_BR", "pt", "gl"}, "Erros", "Usage: %1 [options]"},
        {"ca@valencia:eu", {"ca@valencia", "ca", "eu"}, nullptr, nullptr},
        {"de:fr", {}, "Fallos", "Uso: %1 [opciones]"},
    };
    for (const auto &c : cases) {
        const QMap<QString, QString> env{{"LANGUAGE", c.language}, {"LANG", "en_US.UTF-8"}};
        const QStringList asked = language::fromEnvironment([&](const char *name) { return env.value(name); });
        EXPECT_EQ(language::catalogueChain(asked), c.chain) << c.language;
        language::use(language::asked({}, asked));
        EXPECT_EQ(language::catalogues(), c.chain) << c.language;
        if (c.fallos) {
            EXPECT_EQ(language::tr("window", "Fallos"), QString::fromUtf8(c.fallos)) << c.language;
            EXPECT_EQ(language::tr("help", "Uso: %1 [opciones]"), QString::fromUtf8(c.usage)) << c.language;
        }
    }
    // A setting or an option is the one language asked for, over the desktop's list.
    EXPECT_EQ(language::asked("gl", {"en", "eu"}), QStringList{"gl"});
    EXPECT_EQ(language::asked({}, {"en", "eu"}), QStringList({"en", "eu"}));
}

// Codes as people and other programs write them: the report's page names its language "pt-BR".
TEST(LanguageChoice, ACodeIsReadWithoutCaseAndWithADashForTheUnderscore)
{
    const struct {
        const char *code, *chosen;
    } cases[] = {
        {"EU", "eu"},
        {"pt-BR", "pt_BR"},
        {"PT_br", "pt_BR"},
        {"pt-PT", "pt"},
        {"ca@VALENCIA", "ca@valencia"},
        {"CA_es@Valencia", "ca@valencia"},
        {"ca-ES.UTF-8@valencia", "ca@valencia"},
        {"Gl_ES.utf8", "gl"},
        {"ES", "es"},
        {"DE", "es"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(language::choose(c.code, {"gl"}), c.chosen) << c.code;
        EXPECT_EQ(language::isKnown(c.code), qstrcmp(c.code, "DE") != 0) << c.code;
    }
}

// The help names an option's value in its own language: --player=NOMBRE in Spanish.
TEST_F(Language, TheHelpNamesTheValuesInItsLanguage)
{
    for (const QString &code : language::available()) {
        language::use(code);
        const QString help = app::readCommandLine({"ondileta", "--help"}).out;
        const QString name = language::tr("help", "NOMBRE"), seconds = language::tr("help", "SEGUNDOS"),
                      lang = language::tr("help", "C\u00d3DIGO");
        for (const QString &form : {"--player <" + name + ">", "--scan <" + seconds + ">", "--language <" + lang + ">",
                                    "--player=" + name, "--scan=" + seconds, "--language=" + lang})
            EXPECT_TRUE(help.contains(form)) << code.toStdString() << ": " << form.toStdString();
        if (code == QLatin1String("en")) continue;
        for (const char *english : {"NAME", "SECONDS", "CODE"})
            EXPECT_FALSE(help.contains(QString::fromLatin1(english))) << code.toStdString() << ": " << english;
    }
}

// --help-all lists Qt's options one under another in every language, however long its words.
TEST_F(Language, QtsOptionsEachBeginTheirLineInEveryLanguage)
{
    for (const QString &code : language::available()) {
        language::use(code);
        const QStringList lines = app::readCommandLine({"ondileta", "--help-all"}).out.split('\n');
        for (const char *option : {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
                                   "-qwindowicon", "-display", "-style", "-dialogs=none", "-reverse", "-sync"}) {
            const QString form = QStringLiteral("  %1").arg(QLatin1String(option));
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const QString &l) { return l == form || l.startsWith(form + ' '); }))
                << code.toStdString() << ": no line begins with " << option;
        }
    }
}

// What goes to a terminal or a log: every character that would act in place of showing itself
// written out as the \xNN escapes of its bytes, and nothing else touched.
TEST(Printable, ControlCharactersAreEscapedAndTheRestKept)
{
    const struct {
        QString line, printable;
    } cases[] = {
        {"Ana", "Ana"},
        {"\u00d1and\u00fa Bego\u00f1a", "\u00d1and\u00fa Bego\u00f1a"},
        {"Ana\x1b[2J", "Ana\\x1b[2J"},
        {"Ana\nBel", "Ana\\x0aBel"},
        {"a\tb\rc\x07", "a\\x09b\\x0dc\\x07"},
        {QString("a") + QChar(0) + "b", "a\\x00b"},
        {"\u202eevil", "\\xe2\\x80\\xaeevil"},  // the right-to-left override turns the line round
        {"a\u009bb", "a\\xc2\\x9bb"},           // the C1 control sequence introducer
        {"C:\\x1b", "C:\\x1b"},                 // a backslash is a printable character
        {"\U0001F981", "\U0001F981"},
    };
    for (const auto &c : cases) EXPECT_EQ(language::printable(c.line), c.printable) << c.line.toStdString();
    EXPECT_EQ(language::printableLines("one\x1b[2J\ntwo\n"), "one\\x1b[2J\ntwo\n");
    EXPECT_EQ(language::printableLines("styles:\n\tWindows\x07\n"), "styles:\n\tWindows\\x07\n");
    EXPECT_EQ(language::printable(QByteArray("ok\xff\xc3\xb1", 5)), "ok\\xff\u00f1");
    EXPECT_EQ(language::printable(QByteArray("abcdef"), 3), "abc\u2026");
    EXPECT_TRUE(language::isUtf8("\xc3\xb1"));
    EXPECT_FALSE(language::isUtf8("\xc3"));
}

}  // namespace
