// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the options the game takes, Qt's own that pass through, and mistakes.
#include "printers.h"
#include "app/commandline.h"
#include "settings/settings.h"
#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OptionsAndTheirOutcome)
{
    // The arguments are those after the program's name, which the loop puts in front. A run of
    // false with status 0 is an ordinary end, as after --help; status 2 is a mistake in what was
    // typed. An empty muted means that neither --mute nor --sound was given, which is not the same
    // as false.
    struct Case {
        QStringList arguments;
        bool run;
        int status;
        std::optional<bool> muted;
        const char *output;  // what standard output or standard error begins with
    } cases[] = {
        {{}, true, 0, {}, ""},
        {{"--mute"}, true, 0, true, ""},
        {{"--sound"}, true, 0, false, ""},
        {{"-platform", "xcb", "--mute"}, true, 0, true, ""},
        {{"-display", ":3", "-reverse"}, true, 0, {}, ""},
        {{"--help"}, false, 0, {}, "Usage:"},
        {{"-h"}, false, 0, {}, "Usage:"},
        {{"--version"}, false, 0, {}, "ondileta "},
        {{"--loud"}, false, 2, {}, "ondileta: Unknown option 'loud'."},
        {{"--mute", "--sound"}, false, 2, {}, "ondileta: --mute and --sound"},
        {{"game.txt"}, false, 2, {}, "ondileta: unexpected argument 'game.txt'"},
    };
    for (const Case &c : cases) {
        const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.run, c.run) << what;
        EXPECT_EQ(line.status, c.status) << what;
        EXPECT_EQ(line.muted, c.muted) << what;
        // A mistake goes to the error text and everything else to the output text, so the status
        // tells which of the two is to be looked at.
        const QString printed = c.status ? line.error : line.out, expected = QString::fromUtf8(c.output);
        // Every string starts with the empty one, so a case that expects nothing printed has to
        // ask for emptiness itself or it would pass whatever was said.
        EXPECT_TRUE(expected.isEmpty() ? printed.isEmpty() : printed.startsWith(expected))
            << what << ": " << printed.toStdString();
        if (c.status) {
            EXPECT_EQ(line.error.count('\n'), 1) << "one line: " << what;
        }
    }
}

// Every option QGuiApplication, QApplication and the X11 platform read passes through in each form
// Qt reads; a form Qt would not read is refused rather than quietly ignored.
TEST(CommandLine, QtsOwnOptionsInTheFormsQtReads)
{
    // The forms differ from option to option: -style takes its value either way, -platform only
    // after a space and -dialogs only after an equals sign. A refusal's text here may be just the
    // start of the message, as the check is for what it begins with.
    struct Case {
        QStringList arguments;
        bool run;
        const char *error;  // what standard error says, for a refusal
    } cases[] = {
        {{"-platform", "offscreen"}, true, ""},
        {{"--platform", "offscreen"}, true, ""},
        {{"-platformpluginpath", "/p"}, true, ""},
        {{"-platformtheme", "gtk3"}, true, ""},
        {{"-plugin", "evdevtouch"}, true, ""},
        {{"-qwindowgeometry", "100x100+0+0"}, true, ""},
        {{"-qwindowicon", "i.png"}, true, ""},
        {{"-qwindowtitle", "T"}, true, ""},
        {{"-session", "s_1"}, true, ""},
        {{"-display", ":3"}, true, ""},
        {{"-geometry", "+10+10"}, true, ""},
        {{"-title", "kiosk"}, true, ""},
        {{"-icon", "i.png"}, true, ""},
        {{"-name", "kiosk"}, true, ""},
        {{"-visual", "33"}, true, ""},
        {{"-style", "fusion"}, true, ""},
        {{"-style=fusion"}, true, ""},
        {{"--style=fusion"}, true, ""},
        {{"-stylesheet", "s.qss"}, true, ""},
        {{"-stylesheet=s.qss"}, true, ""},
        {{"-qmljsdebugger=port:1234"}, true, ""},
        {{"-qmljsdebugger", "port:1234"}, true, ""},
        {{"-dialogs=none"}, true, ""},
        {{"-fontengine=freetype"}, true, ""},
        {{"-reverse"}, true, ""},
        {{"--reverse"}, true, ""},
        {{"-widgetcount"}, true, ""},
        {{"-testability"}, true, ""},
        {{"-nograb"}, true, ""},
        {{"-dograb"}, true, ""},
        {{"-sync"}, true, ""},
        {{"-name", "kiosk", "-title", "T", "-icon", "i.png", "-visual", "33", "-testability", "--mute"}, true, ""},
        // A value that looks like an option is still the option's value, as Qt takes it.
        {{"-qwindowtitle", "--loud"}, true, ""},
        {{"-platform=offscreen"},
         false,
         "ondileta: Qt reads -platform as '-platform value', with a space: '-platform=offscreen' is not read"},
        {{"--platform=offscreen"},
         false,
         "ondileta: Qt reads -platform as '-platform value', with a space: '--platform=offscreen' is not read"},
        {{"-name=kiosk"}, false, "ondileta: Qt reads -name as '-name value'"},
        {{"-display=:3"}, false, "ondileta: Qt reads -display as '-display value'"},
        {{"-dialogs", "none"}, false, "ondileta: Qt reads -dialogs as '-dialogs=value': '-dialogs' is not read"},
        {{"-reverse=yes"}, false, "ondileta: -reverse takes no value: '-reverse=yes'"},
        {{"-platform"}, false, "ondileta: Missing value after '-platform'."},
        {{"--mute", "-style"}, false, "ondileta: Missing value after '-style'."},
    };
    for (const Case &c : cases) {
        const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.run, c.run) << what << ": " << line.error.toStdString();
        // There is no third outcome: either the game runs with status 0 or the line is refused
        // with 2.
        EXPECT_EQ(line.status, c.run ? 0 : 2) << what;
        // Holds for refusals too, so a mistake never turns up in what another program reads from
        // standard output.
        EXPECT_TRUE(line.out.isEmpty()) << what;
        if (!c.run) {
            EXPECT_TRUE(line.error.startsWith(QString::fromUtf8(c.error))) << what << ": " << line.error.toStdString();
            EXPECT_EQ(line.error.count('\n'), 1) << "one line: " << what;
        }
    }
    // The value "kiosk" has to be taken together with -name. Left on its own it would be a stray
    // argument and refused, like game.txt above, and --mute would have no effect.
    EXPECT_EQ(app::readCommandLine({"ondileta", "-name", "kiosk", "--mute"}).muted, true) << "ours beside Qt's";
}

TEST(CommandLine, TheRecordsOptions)
{
    // An empty player means that none was named. A report of true with an empty file is --report
    // alone, with no file chosen, while "--report=" is a mistake: an equals sign promises a name.
    // Only the first equals sign divides, so "--report=a=b.html" names the file a=b.html.
    struct Case {
        QStringList arguments;
        int status;
        std::optional<QString> player;
        bool forget, report;
        const char *reportFile;
    } cases[] = {
        {{"--player", "Ana"}, 0, "Ana", false, false, ""},
        {{"--player=María José", "--mute"}, 0, QString::fromUtf8("María José"), false, false, ""},
        {{"--player", "../x", "--forget"}, 0, "../x", true, false, ""},
        {{"--forget"}, 0, {}, true, false, ""},
        {{"--report"}, 0, {}, false, true, ""},
        {{"--report=informe.html", "--player", "Luis"}, 0, "Luis", false, true, "informe.html"},
        {{"--report=a=b.html"}, 0, {}, false, true, "a=b.html"},
        {{"--report="}, 2, {}, false, false, ""},
        {{"--forget", "--report"}, 2, {}, false, false, ""},
        {{"--player"}, 2, {}, false, false, ""},
        {{"--report-file", "x"}, 0, {}, false, true, "x"},
        // --report takes the next argument for its file unless it begins with a dash, and one
        // dash does as two.
        {{"--report", "informe.html"}, 0, {}, false, true, "informe.html"},
        {{"--player", "Ana", "--report", "p.html", "--mute"}, 0, "Ana", false, true, "p.html"},
        {{"--report", "--player", "Ana"}, 0, "Ana", false, true, ""},
        {{"--report", "-style", "fusion"}, 0, {}, false, true, ""},
        {{"-report=x.html"}, 0, {}, false, true, "x.html"},
        {{"-report", "x.html"}, 0, {}, false, true, "x.html"},
        {{"-report"}, 0, {}, false, true, ""},
        {{"--report", "-"}, 2, {}, false, false, ""},
        {{"--report", "a.html", "b.html"}, 2, {}, false, false, ""},
        {{"--", "--report"}, 2, {}, false, false, ""},
        // --forget with --report in any form: nothing is deleted, no page written.
        {{"--player", "Ana", "--forget", "--report=p.html"}, 2, {}, false, false, ""},
        {{"--player", "Ana", "--forget", "--report", "p.html"}, 2, {}, false, false, ""},
        {{"--forget", "-report=p.html"}, 2, {}, false, false, ""},
    };
    for (const Case &c : cases) {
        const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.status, c.status) << what;
        if (c.status) {
            EXPECT_FALSE(line.run) << what;
            // A refused line leaves both false, even if it asked for them. A caller that looked at
            // these before the status would still delete nothing and write nothing.
            EXPECT_FALSE(line.forget || line.report) << what;
            EXPECT_EQ(line.error.count('\n'), 1) << what;
            // The player and the file are not promised for a refused line, so they are not
            // compared.
            continue;
        }
        EXPECT_TRUE(line.run) << what;
        // The name has no field of its own. It comes among the settings under the key
        // record/player, the way every option that stands for a setting does, and has to be looked
        // for there.
        std::optional<QString> player;
        for (const auto &[key, value] : line.settings)
            if (key == "record/player") player = value.toString();
        EXPECT_EQ(player, c.player) << what;
        EXPECT_EQ(line.forget, c.forget) << what;
        EXPECT_EQ(line.report, c.report) << what;
        // Compared in the cases with no file too, so that an option following --report, as in
        // "--report --player Ana", is not taken for the file's name.
        EXPECT_EQ(line.reportFile, QString::fromUtf8(c.reportFile)) << what;
    }
}

TEST(CommandLine, TheClassViewsOptions)
{
    // The folders are the arguments that belong to no option, allowed before --class as well as
    // after it; without --class such an argument is refused. A null date is a side left open.
    struct Case {
        QStringList arguments;
        int status;
        QStringList folders;
        const char *reportFile, *csvFile;
        QDate since, until;
        const char *set;
    } cases[] = {
        {{"--class", "6A"}, 0, {"6A"}, "", "", {}, {}, ""},
        {{"--class", "6A", "6B", "--report=c.html", "--csv=c.csv"}, 0, {"6A", "6B"}, "c.html", "c.csv", {}, {}, ""},
        {{"6A", "--class", "--since=2026-09-01", "--until", "2026-12-22"},
         0,
         {"6A"},
         "",
         "",
         QDate(2026, 9, 1),
         QDate(2026, 12, 22),
         ""},
        {{"--class", "6A", "--set=Los colores"}, 0, {"6A"}, "", "", {}, {}, "Los colores"},
        {{"--class", "6A", "--report", "c.html"}, 0, {"6A"}, "c.html", "", {}, {}, ""},
        {{"--class"}, 0, {}, "", "", {}, {}, ""},
        {{"--class", "--choose", "--report=c.html"}, 0, {}, "c.html", "", {}, {}, ""},
        {{"--class", "--choose", "6A"}, 2, {}, "", "", {}, {}, ""},
        {{"--choose"}, 2, {}, "", "", {}, {}, ""},
        {{"--class", "6A", "--since=22/12/2026"}, 2, {}, "", "", {}, {}, ""},
        {{"--class", "6A", "--until=2026-02-30"}, 2, {}, "", "", {}, {}, ""},
        {{"--class", "6A", "--since=2026-12-23", "--until=2026-12-22"}, 2, {}, "", "", {}, {}, ""},
        {{"--class", "6A", "--csv="}, 2, {}, "", "", {}, {}, ""},
        {{"--class", "6A", "--forget"}, 2, {}, "", "", {}, {}, ""},
        {{"--class", "6A", "--practice"}, 2, {}, "", "", {}, {}, ""},
        {{"--csv=c.csv"}, 2, {}, "", "", {}, {}, ""},
        {{"--since=2026-01-01"}, 2, {}, "", "", {}, {}, ""},
        {{"--until=2026-01-01", "--report"}, 2, {}, "", "", {}, {}, ""},
    };
    // Days are read as year-month-day only, and must exist: 22/12/2026 and 30 February are
    // refused, and so is a first day later than the last. --choose needs --class and no folder
    // beside it, and --csv and the dates are refused without --class.
    for (const Case &c : cases) {
        const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.status, c.status) << what;
        if (c.status) {
            EXPECT_FALSE(line.run) << what;
            // Nothing of a refused line is left to act on, here the folders that would be
            // searched.
            EXPECT_TRUE(line.classFolders.isEmpty()) << what;
            EXPECT_EQ(line.error.count('\n'), 1) << what;
            continue;
        }
        EXPECT_TRUE(line.run) << what;
        EXPECT_TRUE(line.classView) << what;
        // The cases have no field for this one; whether --choose was typed is read from the
        // arguments themselves.
        EXPECT_EQ(line.chooseFolder, c.arguments.contains("--choose")) << what;
        // With --class, --report only fills in the file's name and leaves the report flag down.
        // Code that tested the flag alone would not see that a page for the class was asked for.
        EXPECT_FALSE(line.report || line.forget || line.practice) << what << ": the class's page, not the child's";
        EXPECT_EQ(line.classFolders, c.folders) << what;
        EXPECT_EQ(line.reportFile, QString::fromUtf8(c.reportFile)) << what;
        EXPECT_EQ(line.csvFile, QString::fromUtf8(c.csvFile)) << what;
        EXPECT_EQ(line.since, c.since) << what;
        EXPECT_EQ(line.until, c.until) << what;
        EXPECT_EQ(line.classSet, QString::fromUtf8(c.set)) << what;
        EXPECT_TRUE(line.settings.isEmpty()) << what << ": --set narrows the page, it chooses no set to play";
    }
}

TEST(CommandLine, ThePracticeRoundsOption)
{
    // A practice round cannot go with --forget or --report, in either order, but does go with
    // settings such as --player and --scan. It is a plain switch, so a value after an equals sign
    // is refused.
    struct Case {
        QStringList arguments;
        int status;
        bool practice;
    } cases[] = {
        {{}, 0, false},
        {{"--practice"}, 0, true},
        {{"-practice", "--player", "Ana", "--mute"}, 0, true},
        {{"--practice", "--scan", "2"}, 0, true},
        {{"--practice", "--forget"}, 2, false},
        {{"--practice", "--report"}, 2, false},
        {{"--report=p.html", "--practice"}, 2, false},
        {{"--practice=yes"}, 2, false},
    };
    for (const Case &c : cases) {
        const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.status, c.status) << what;
        EXPECT_EQ(line.run, c.status == 0) << what;
        // False after a refusal as well, even where --practice was typed, so no round can start
        // from a line that was turned down.
        EXPECT_EQ(line.practice, c.practice) << what;
        EXPECT_FALSE(line.forget || line.report) << what;
        if (c.status) {
            EXPECT_EQ(line.error.count('\n'), 1) << what;
        }
    }
}

// Every option with a value takes it after a space as after an equals sign, with one dash or two.
TEST(CommandLine, EveryValueAfterASpaceOrAnEqualsSign)
{
    // The options come from the settings' own table, so a setting added there is tried here with
    // no change to the test, as long as one of the values below suits its type.
    for (const settings::SettingKey &key : settings::settingKeys()) {
        // Settings that have no option, or whose option takes no value, have no two forms to
        // compare.
        if (!key.option || !key.valueName) continue;
        const QString option = QString::fromLatin1(key.option);
        // The value must pass the check for its type, or the line would be refused before the
        // forms could be compared: 2.5 lies within the 1 to 10 seconds that --scan allows. The
        // plain text has a space and an accent, to see that it arrives whole.
        const QString value = key.type == settings::SettingType::Seconds    ? QStringLiteral("2.5")
                              : key.type == settings::SettingType::Language ? QStringLiteral("pt_BR")
                                                                            : QStringLiteral("Ana Mar\u00eda");
        const app::CommandLine joined = app::readCommandLine({"ondileta", "--" + option + "=" + value});
        ASSERT_TRUE(joined.run) << joined.error.toStdString();
        // The option and nothing else became a setting. This is what the other forms are measured
        // against, so the test stops here if it is wrong.
        ASSERT_EQ(joined.settings.size(), 1);
        // The value is an argument of its own in the list, so the space in "Ana María" does not
        // divide it. A form that lost the value would leave "Ana María" as a stray argument and
        // the line would be refused.
        for (const QStringList &spaced : {QStringList{"--" + option, value}, QStringList{"-" + option, value}}) {
            const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + spaced);
            EXPECT_TRUE(line.run) << spaced.join(' ').toStdString() << ": " << line.error.toStdString();
            EXPECT_EQ(line.settings, joined.settings) << spaced.join(' ').toStdString();
        }
    }
}

// The help fits a terminal of 80 columns; --help-all adds Qt's own options, each in a form that
// is let through to Qt.
TEST(CommandLine, TheHelpFitsEightyColumnsAndHelpAllListsQtsOptions)
{
    const QString help = app::readCommandLine({"ondileta", "--help"}).out;
    const QString all = app::readCommandLine({"ondileta", "--help-all"}).out;
    for (const QString &text : {help, all})
        for (const QString &line : text.split('\n')) EXPECT_LE(line.size(), 80) << line.toStdString();
    EXPECT_TRUE(help.startsWith("Usage: ondileta [options]\n"));
    ASSERT_TRUE(all.startsWith(help)) << "--help-all is --help and more";
    // Since --help-all begins with the very text of --help, what follows that length is Qt's part
    // alone.
    const QString qts = all.mid(help.size());
    QStringList listed;
    for (const QString &line : qts.split('\n')) {
        // Options stand on lines that begin with two blanks and a dash; headings and continued
        // explanations are passed over.
        if (!line.startsWith("  -")) continue;
        // The forms end at the first run of two blanks, where the explanation begins, and are
        // parted by a comma and a blank. A line such as "  -a X, -a=X  text" would give "-a X" and
        // "-a=X".
        for (const QString &form : line.trimmed().section("  ", 0, 0).split(", ")) listed += form;
    }
    // Besides checking these names, this makes sure that the lines were taken apart as meant; with
    // an empty list the loop below would pass without trying anything.
    for (const char *name : {"-platform NAME", "-display DISPLAY", "-style=NAME", "-style NAME", "-reverse",
                             "-dialogs=none", "-name NAME"})
        EXPECT_TRUE(listed.contains(name)) << name << " in " << qts.toStdString();
    for (const QString &form : listed) {
        // A form with a blank becomes two arguments, so the placeholder itself serves as the
        // value. --mute comes last to show where the option ends: if a form took one argument too
        // many, it would swallow --mute and muted would stay empty.
        const app::CommandLine line =
            app::readCommandLine(QStringList{"ondileta"} + form.split(' ') + QStringList{"--mute"});
        EXPECT_TRUE(line.run && line.muted == true) << form.toStdString() << ": " << line.error.toStdString();
    }
}

TEST(CommandLine, HelpSaysHowToTurnTheSoundOff)
{
    const QString help = app::readCommandLine({"ondileta", "--help"}).out;
    for (const char *part :
         {"--mute", "--sound", "M ", "ondileta.conf", "--player", "--report", "--forget", "XDG_DATA_HOME"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part;
    // The options for Qt are still accepted, but only --help-all lists them.
    EXPECT_FALSE(help.contains("platform")) << "Qt's own options stay out of the help";
}

// A language is named as gettext, the report's page or a hurried hand writes it.
TEST(CommandLine, ALanguageIsReadWithoutCaseAndWithADashForTheUnderscore)
{
    // Only acceptance is checked, with capitals changed, a dash for the underscore, and a variant
    // after the @ with and without a country before it.
    for (const char *code : {"EU", "pt-BR", "PT_br", "ca@VALENCIA", "Ca_es@Valencia", "gl"}) {
        const app::CommandLine line = app::readCommandLine({"ondileta", QStringLiteral("--language=%1").arg(code)});
        EXPECT_TRUE(line.run) << code << ": " << line.error.toStdString();
    }
}

// Each wrong value is said on its own line, so that one run tells all there is to put right.
TEST(CommandLine, EveryWrongValueIsSaid)
{
    // Two wrong values around nothing but a correct --mute: reading must go on after the first
    // mistake to find the second.
    const app::CommandLine line = app::readCommandLine({"ondileta", "--language=xx", "--scan=99", "--mute"});
    EXPECT_FALSE(line.run);
    EXPECT_EQ(line.status, 2);
    // Each message ends with a newline, so the empty piece after the last one is skipped and the
    // two that remain are the messages themselves.
    const QStringList said = line.error.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(said.size(), 2) << line.error.toStdString();
    // The message is looked for among both lines, so the order in which they are said does not
    // matter.
    EXPECT_TRUE(said.filter("ondileta: --scan=99: not 1 to 10 seconds").size() == 1) << line.error.toStdString();
    EXPECT_TRUE(said.filter("ondileta: --language=xx: not a language the game has").size() == 1)
        << line.error.toStdString();
    EXPECT_TRUE(line.settings.isEmpty()) << "nothing of a refused command line is kept";
}

// What the person typed comes back escaped: a newline would split the line, an escape sequence
// would act on the terminal.
TEST(CommandLine, ControlCharactersInAMistakeAreEscaped)
{
    // Each control character comes back as a backslash, an x and two hexadecimal digits: a newline
    // as \x0a, a carriage return as \x0d, an escape as \x1b. The cases go through different
    // messages, a wrong value, an unknown option, a stray argument and a value where none belongs,
    // since each of them repeats what was typed.
    const struct {
        QStringList arguments;
        const char *said;  // within the one line
    } cases[] = {
        {{"--player=Ana\nBel"}, "--player=Ana\\x0aBel: not any text"},
        {{"--scan=\x1b[2J"}, "--scan=\\x1b[2J: not 1 to 10"},
        {{"--loud\x1b[2J"}, "'loud\\x1b[2J'"},
        {{"picture\r.gif"}, "'picture\\x0d.gif'"},
        {{"-reverse=\x1b]0;x\x07"}, "'-reverse=\\x1b]0;x\\x07'"},
    };
    for (const auto &c : cases) {
        const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.status, 2) << what;
        EXPECT_EQ(line.error.count('\n'), 1) << what << ": " << line.error.toStdString();
        // Together with the count of one above, this puts the only newline at the very end, so
        // nothing typed has broken the line.
        EXPECT_TRUE(line.error.endsWith('\n')) << what;
        EXPECT_TRUE(line.error.contains(QString::fromUtf8(c.said))) << what << ": " << line.error.toStdString();
        // The closing newline is left out because it is itself not printable. Every other
        // character has to be, which also catches control characters that the expected text does
        // not mention.
        for (const QChar ch : line.error.chopped(1))
            EXPECT_TRUE(ch.isPrint()) << what << ": U+" << std::hex << int(ch.unicode()) << " in "
                                      << line.error.toStdString();
    }
}

}  // namespace
