// Reads the options with QCommandLineParser; Qt's own options pass through untouched, in the forms Qt reads.
#include "app/commandline.h"
#include "app/settings.h"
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
};
constexpr QtOption kQtOptions[] = {
    {"platform", QtValue::Next},        {"platformpluginpath", QtValue::Next}, {"platformtheme", QtValue::Next},
    {"plugin", QtValue::Next},          {"qwindowgeometry", QtValue::Next},    {"qwindowicon", QtValue::Next},
    {"qwindowtitle", QtValue::Next},    {"session", QtValue::Next},            {"display", QtValue::Next},
    {"geometry", QtValue::Next},        {"title", QtValue::Next},              {"icon", QtValue::Next},
    {"name", QtValue::Next},            {"visual", QtValue::Next},             {"style", QtValue::NextOrEq},
    {"stylesheet", QtValue::NextOrEq},  {"qmljsdebugger", QtValue::NextOrEq},  {"dialogs", QtValue::Eq},
    {"fontengine", QtValue::Eq},        {"reverse", QtValue::None},            {"widgetcount", QtValue::None},
    {"testability", QtValue::None},     {"nograb", QtValue::None},             {"dograb", QtValue::None},
    {"sync", QtValue::None},
};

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
                             : argument.startsWith(QLatin1Char('-')) ? argument.mid(1) : QString();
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
                mistake = QStringLiteral("Qt reads %1 as '%1 value', with a space: '%2' is not read").arg(dashed, argument);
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

const char *kDescription =
    "Ondileta: un juego de dibujos para aprender los nombres de los animales en ingl\u00e9s.\n"
    "A picture game that teaches young children the English names of animals.\n"
    "\n"
    "The game says each English name aloud when the pointer rests on it, with a chime for a right\n"
    "answer, a soft tone for a miss and a tune at the end. The key M turns the sound off and on;\n"
    "the choice is kept in $XDG_CONFIG_HOME/ondileta/ondileta.conf (~/.config by default), and\n"
    "--mute or --sound override it for one run.\n"
    "\n"
    "Each game is kept in a private record on this computer, in $XDG_DATA_HOME/ondileta/\n"
    "(~/.local/share by default): for every question answered, the right name, the misses before\n"
    "it and the seconds it took, and whether the game reached its end. --player NAME (or\n"
    "player= under [record] in ondileta.conf) keeps a record of each child. --report shows\n"
    "what the child knows as a page in the browser; --forget deletes the record.\n";

// --report=FILE: QCommandLineParser knows no option with a value that may be left out, so the
// file is passed on as a hidden option of its own.
QStringList withReportFile(const QStringList &arguments)
{
    QStringList out;
    for (const QString &a : arguments) {
        const QString name = a.section(QLatin1Char('='), 0, 0);
        if (a.contains(QLatin1Char('=')) && (name == QLatin1String("--report") || name == QLatin1String("-report")))
            out << QStringLiteral("--report-file") << a.section(QLatin1Char('='), 1);
        else
            out << a;
    }
    return out;
}
}  // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(kDescription) + QLatin1Char('\n') + describeSettings());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption mute(QStringLiteral("mute"), QStringLiteral("Start with the sound off, for this run."));
    const QCommandLineOption sound(QStringLiteral("sound"), QStringLiteral("Start with the sound on, for this run."));
    const QCommandLineOption forget(QStringLiteral("forget"), QStringLiteral("Delete the record of the player (with --player, that child's) and exit."));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("Open the player's report in the browser and exit; --report=FILE writes it to FILE."));
    QCommandLineOption reportFile(QStringLiteral("report-file"), QString(), QStringLiteral("FILE"));
    reportFile.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(mute);
    parser.addOption(sound);
    parser.addOption(forget);
    parser.addOption(report);
    parser.addOption(reportFile);
    // The other settings of the table, each with its own option.
    QList<QPair<const SettingKey *, QCommandLineOption>> settingOptions;
    for (const SettingKey &key : settingKeys()) {
        if (!key.option) continue;
        const QString name = QString::fromLatin1(key.key);
        const QString value = key.valueName ? QString::fromLatin1(key.valueName).toUpper() : QStringLiteral("true");
        QCommandLineOption option(QString::fromLatin1(key.option),
                                  QStringLiteral("For this run: [%1] %2=%3.")
                                      .arg(name.section(QLatin1Char('/'), 0, 0), name.section(QLatin1Char('/'), 1), value));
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
        line.error = QStringLiteral("%1: %2 (see %1 --help)\n").arg(program, mistake.isEmpty() ? parser.errorText() : mistake);
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.run = false;
        line.out = parser.helpText();
    } else if (parser.isSet(version)) {
        line.run = false;
        line.out = QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion());
    } else if (!parser.positionalArguments().isEmpty()) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: unexpected argument '%2' (see %1 --help)\n").arg(program, parser.positionalArguments().first());
    } else if (parser.isSet(mute) && parser.isSet(sound)) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: --mute and --sound cannot both be given\n").arg(program);
    } else if (parser.isSet(forget) && (parser.isSet(report) || parser.isSet(reportFile))) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: --forget and --report cannot both be given\n").arg(program);
    } else if (parser.isSet(reportFile) && parser.value(reportFile).isEmpty()) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: --report= needs a file name\n").arg(program);
    } else {
        if (parser.isSet(mute) || parser.isSet(sound)) {
            line.muted = parser.isSet(mute);
            line.settings.append({QStringLiteral("sound/muted"), *line.muted});
        }
        for (const auto &[key, option] : settingOptions) {
            if (!parser.isSet(option)) continue;
            const QString given = key->valueName ? parser.value(option) : QStringLiteral("true");
            const std::optional<QVariant> value = readSettingValue(*key, given);
            if (!value) {
                line = CommandLine();
                line.run = false;
                line.status = 2;
                line.error = QStringLiteral("%1: --%2=%3: not %4 (see %1 --help)\n")
                                 .arg(program, QLatin1String(key->option), given, settingRange(*key));
                break;
            }
            line.settings.append({QString::fromLatin1(key->key), *value});
        }
        line.forget = line.run && parser.isSet(forget);
        line.report = line.run && (parser.isSet(report) || parser.isSet(reportFile));
        line.reportFile = line.run ? parser.value(reportFile) : QString();
    }
    return line;
}

}  // namespace app
