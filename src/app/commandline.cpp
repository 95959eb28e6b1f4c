// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the options with QCommandLineParser; Qt's own options pass through untouched, in the forms Qt reads.
#include "app/commandline.h"
#include "settings/settings.h"
#include <QCommandLineParser>
#include <QCoreApplication>

namespace app {

namespace {
// The options QGuiApplication, QApplication and the X11 platform read for themselves, in the
// forms they read them; they are taken out here and left to Qt.
enum class QtValue {
    None,      // -reverse
    Next,      // -platform xcb
    NextOrEq,  // -style fusion, -style=fusion
    Eq,        // -dialogs=none
};
struct QtOption {
    const char *name;
    QtValue value;
    const char *valueName;  // for --help-all
    const char *about;
};
constexpr QtOption kQtOptions[] = {
    {"platform", QtValue::Next, "NAME", "the window system's plugin: xcb, wayland, offscreen"},
    {"platformpluginpath", QtValue::Next, "PATH", "where to look for the platform plugins"},
    {"platformtheme", QtValue::Next, "NAME", "the desktop's theme plugin"},
    {"plugin", QtValue::Next, "NAME", "an input plugin to load, such as evdevtouch"},
    {"qwindowgeometry", QtValue::Next, "GEOMETRY", "the window's size and place, as WxH+X+Y"},
    {"qwindowicon", QtValue::Next, "FILE", "the window's icon"},
    {"qwindowtitle", QtValue::Next, "TITLE", "the window's title"},
    {"session", QtValue::Next, "ID", "the desktop session to rejoin"},
    {"display", QtValue::Next, "DISPLAY", "the X server to use, over $DISPLAY"},
    {"geometry", QtValue::Next, "GEOMETRY", "as -qwindowgeometry"},
    {"title", QtValue::Next, "TITLE", "as -qwindowtitle"},
    {"icon", QtValue::Next, "FILE", "as -qwindowicon"},
    {"name", QtValue::Next, "NAME", "the program's name for the X resources and WM_CLASS"},
    {"visual", QtValue::Next, "ID", "the X visual to draw with"},
    {"style", QtValue::NextOrEq, "NAME", "the widgets' style, such as fusion"},
    {"stylesheet", QtValue::NextOrEq, "FILE", "a Qt style sheet over the widgets"},
    {"qmljsdebugger", QtValue::NextOrEq, "VALUE", "the QML debugger's port (the game has no QML)"},
    {"dialogs", QtValue::Eq, "none", "Windows only: the system's dialogs"},
    {"fontengine", QtValue::Eq, "NAME", "Windows only: the font engine"},
    {"reverse", QtValue::None, nullptr, "lays the widgets out right to left"},
    {"widgetcount", QtValue::None, nullptr, "says at the end how many widgets were left"},
    {"testability", QtValue::None, nullptr, "loads Qt's testability plugin"},
    {"nograb", QtValue::None, nullptr, "never grabs the mouse or the keyboard"},
    {"dograb", QtValue::None, nullptr, "grabs them even under a debugger"},
    {"sync", QtValue::None, nullptr, "talks to the X server synchronously, for debugging"},
};

// The Qt options as --help-all lists them, in the forms they are read.
QString qtOptionsHelp()
{
    QString text = QStringLiteral("\nQt's own options, read by Qt itself (with one dash or two):\n");
    for (const QtOption &o : kQtOptions) {
        const QString name = QLatin1Char('-') + QLatin1String(o.name), value = QLatin1String(o.valueName);
        QString form;
        switch (o.value) {
        case QtValue::None: form = name; break;
        case QtValue::Next: form = name + QLatin1Char(' ') + value; break;
        case QtValue::NextOrEq: form = QStringLiteral("%1 %2, %1=%2").arg(name, value); break;
        case QtValue::Eq: form = name + QLatin1Char('=') + value; break;
        }
        constexpr int kColumn = 24;  // the forms' column, as wide as most forms
        text += form.size() <= kColumn ? QStringLiteral("  %1  %2\n").arg(form, -kColumn).arg(QLatin1String(o.about))
                                       : QStringLiteral("  %1\n  %2  %3\n")
                                             .arg(form, QString(kColumn, QLatin1Char(' ')), QLatin1String(o.about));
    }
    return text;
}

// Takes Qt's options out of the arguments; a form of one that Qt would not read is a mistake,
// told in `mistake`.
QStringList withoutQtOptions(const QStringList &arguments, QString &mistake)
{
    QStringList left = arguments.mid(0, 1);  // the program's name
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--")) {
            left += arguments.mid(i);
            break;
        }
        // Qt reads its options with one dash or two.
        const QString bare = argument.startsWith(QLatin1String("--")) ? argument.mid(2)
                             : argument.startsWith(QLatin1Char('-'))  ? argument.mid(1)
                                                                      : QString();
        const QString name = bare.section(QLatin1Char('='), 0, 0);
        const bool joined = bare.contains(QLatin1Char('='));
        const QtOption *option = nullptr;
        for (const QtOption &o : kQtOptions)
            if (name == QLatin1String(o.name)) option = &o;
        if (!option) {
            left.append(argument);
            continue;
        }
        const QString dashed = QLatin1Char('-') + name;
        switch (option->value) {
        case QtValue::None:
            if (joined) mistake = QStringLiteral("%1 takes no value: '%2'").arg(dashed, argument);
            break;
        case QtValue::Next:
        case QtValue::NextOrEq:
            if (joined && option->value == QtValue::Next)
                mistake =
                    QStringLiteral("Qt reads %1 as '%1 value', with a space: '%2' is not read").arg(dashed, argument);
            else if (!joined && ++i >= arguments.size())
                mistake = QStringLiteral("Missing value after '%1'.").arg(argument);
            break;
        case QtValue::Eq:
            if (!joined) mistake = QStringLiteral("Qt reads %1 as '%1=value': '%2' is not read").arg(dashed, argument);
            break;
        }
        if (!mistake.isEmpty()) return {};
    }
    return left;
}

constexpr int kHelpWidth = 80;  // columns: a terminal's, and the manual page's

const char *kDescription =
    "Ondileta: juego de dibujos para aprender los nombres de los animales en ingl\u00e9s.\n"
    "A picture game that teaches young children the English names of animals.\n"
    "\n"
    "The game says each English name aloud when the pointer rests on it, with a chime\n"
    "for a right answer, a soft tone for a miss and a tune at the end. The key M turns\n"
    "the sound off and on; the choice is kept in\n"
    "$XDG_CONFIG_HOME/ondileta/ondileta.conf (~/.config by default), and --mute or\n"
    "--sound override it for one run.\n"
    "\n"
    "Each game is kept in a private record on this computer, in\n"
    "$XDG_DATA_HOME/ondileta/ (~/.local/share by default): for every question\n"
    "answered, the right name, the misses before it and the seconds it took, and\n"
    "whether the game reached its end. --player NAME (or player= under [record] in\n"
    "ondileta.conf) keeps a record of each child. --report shows what the child knows\n"
    "as a page in the browser; --report FILE (or --report=FILE) writes it to FILE\n"
    "instead; --forget deletes the record. --practice plays a short round of the\n"
    "names the child is still learning, each when it is due again, instead of the\n"
    "usual game.\n"
    "\n"
    "An option's value follows it after a space or an equals sign: --scan 2 or\n"
    "--scan=2. After --report, the next argument is its file unless it begins with -.\n";

// Lines wider than the help's width are wrapped at spaces. A wide line is joined to the lines
// after it of the same indent, and the whole run is filled again; a lone line with the text under
// it indented further (a setting's line over what it does) hangs its wrapped part two columns in.
QString fitted(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto indentOf = [](const QString &line) {
        qsizetype n = 0;
        while (n < line.size() && line[n] == QLatin1Char(' ')) ++n;
        return n;
    };
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].size() <= kHelpWidth) {
            out << lines[i];
            continue;
        }
        const qsizetype indent = indentOf(lines[i]);
        QStringList words = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const qsizetype from = i;
        while (i + 1 < lines.size() && !lines[i + 1].trimmed().isEmpty() && indentOf(lines[i + 1]) == indent)
            words += lines[++i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool heading =
            i == from && i + 1 < lines.size() && indentOf(lines[i + 1]) > indent && !lines[i + 1].trimmed().isEmpty();
        const QString first(indent, QLatin1Char(' ')), rest(indent + (heading ? 2 : 0), QLatin1Char(' '));
        QString line = first;
        bool fresh = true;  // nothing on the line yet but its indent
        for (const QString &word : words) {
            if (!fresh && line.size() + 1 + word.size() > kHelpWidth) {
                out << line;
                line = rest;
                fresh = true;
            }
            line += (fresh ? QString() : QStringLiteral(" ")) + word;
            fresh = false;
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

// --report takes a file or nothing, which QCommandLineParser cannot say of one option: the file,
// from --report=FILE, or from --report FILE when the next argument does not begin with a dash, is
// passed on as a hidden option of its own.
QStringList withReportFile(const QStringList &arguments)
{
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--")) {
            out += arguments.mid(i);
            break;
        }
        const QString name = a.section(QLatin1Char('='), 0, 0);
        const bool report = i > 0 && (name == QLatin1String("--report") || name == QLatin1String("-report"));
        if (report && a.contains(QLatin1Char('=')))
            out << QStringLiteral("--report-file") << a.section(QLatin1Char('='), 1);
        else if (report && i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')))
            out << QStringLiteral("--report-file") << arguments[++i];
        else out << a;
    }
    return out;
}
}  // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(kDescription) + QLatin1Char('\n') +
                                     settings::describeSettings());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption mute(QStringLiteral("mute"), QStringLiteral("Start with the sound off, for this run."));
    const QCommandLineOption sound(QStringLiteral("sound"), QStringLiteral("Start with the sound on, for this run."));
    const QCommandLineOption forget(
        QStringLiteral("forget"),
        QStringLiteral("Delete the record of the player (with --player, that child's) and exit."));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("Open the player's report in the browser and exit; given a FILE "
                                                   "(--report=FILE, or --report FILE), write it there instead."));
    const QCommandLineOption practice(
        QStringLiteral("practice"),
        QStringLiteral("Play a short practice round of the names the player is still learning, chosen from the "
                       "record (with --player, that child's), instead of the usual game."));
    QCommandLineOption reportFile(QStringLiteral("report-file"), QString(), QStringLiteral("FILE"));
    reportFile.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(mute);
    parser.addOption(sound);
    parser.addOption(forget);
    parser.addOption(report);
    parser.addOption(practice);
    parser.addOption(reportFile);
    // The other settings of the table, each with its own option.
    QList<QPair<const settings::SettingKey *, QCommandLineOption>> settingOptions;
    for (const settings::SettingKey &key : settings::settingKeys()) {
        if (!key.option) continue;
        const QString name = QString::fromLatin1(key.key);
        const QString value = key.valueName ? QString::fromLatin1(key.valueName).toUpper() : QStringLiteral("true");
        QCommandLineOption option(QString::fromLatin1(key.option), QStringLiteral("For this run: [%1] %2=%3.")
                                                                       .arg(name.section(QLatin1Char('/'), 0, 0),
                                                                            name.section(QLatin1Char('/'), 1), value));
        if (key.valueName) option.setValueName(value);
        parser.addOption(option);
        settingOptions.append({&key, option});
    }

    CommandLine line;
    const QString program = QStringLiteral("ondileta");
    QString mistake;
    const QStringList ours = withReportFile(withoutQtOptions(arguments, mistake));
    if (!mistake.isEmpty() || !parser.parse(ours)) {
        line.run = false;
        line.status = 2;
        line.error =
            QStringLiteral("%1: %2 (see %1 --help)\n").arg(program, mistake.isEmpty() ? parser.errorText() : mistake);
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.run = false;
        // Named as the manual page names it, whatever path the program was started by.
        QString text = parser.helpText();
        text = QStringLiteral("Usage: %1 [options]").arg(program) + text.mid(text.indexOf(QLatin1Char('\n')));
        if (parser.isSet(QStringLiteral("help-all"))) text += qtOptionsHelp();
        line.out = fitted(text);
    } else if (parser.isSet(version)) {
        line.run = false;
        line.out = QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion());
    } else if (!parser.positionalArguments().isEmpty()) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: unexpected argument '%2' (see %1 --help)\n")
                         .arg(program, parser.positionalArguments().first());
    } else if (parser.isSet(mute) && parser.isSet(sound)) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: --mute and --sound cannot both be given\n").arg(program);
    } else if (parser.isSet(forget) && (parser.isSet(report) || parser.isSet(reportFile))) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: --forget and --report cannot both be given\n").arg(program);
    } else if (parser.isSet(practice) && (parser.isSet(forget) || parser.isSet(report) || parser.isSet(reportFile))) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: --practice plays a round: it cannot be given with --%2\n")
                         .arg(program, parser.isSet(forget) ? QStringLiteral("forget") : QStringLiteral("report"));
    } else if (parser.isSet(reportFile) && parser.value(reportFile).isEmpty()) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: --report= needs a file name\n").arg(program);
    } else {
        if (parser.isSet(mute) || parser.isSet(sound)) {
            line.muted = parser.isSet(mute);
            line.settings.append({QString::fromLatin1(settings::kMutedKey), *line.muted});
        }
        for (const auto &[key, option] : settingOptions) {
            if (!parser.isSet(option)) continue;
            const QString given = key->valueName ? parser.value(option) : QStringLiteral("true");
            const std::optional<QVariant> value = settings::readSettingValue(*key, given);
            if (!value) {
                line = CommandLine();
                line.run = false;
                line.status = 2;
                line.error = QStringLiteral("%1: --%2=%3: not %4 (see %1 --help)\n")
                                 .arg(program, QLatin1String(key->option), given, settings::settingRange(*key));
                break;
            }
            line.settings.append({QString::fromLatin1(key->key), *value});
        }
        line.forget = line.run && parser.isSet(forget);
        line.report = line.run && (parser.isSet(report) || parser.isSet(reportFile));
        line.reportFile = line.run ? parser.value(reportFile) : QString();
        line.practice = line.run && parser.isSet(practice);
    }
    return line;
}

}  // namespace app
