// Reads the options with QCommandLineParser; Qt's own window options pass through untouched.
#include "app/commandline.h"
#include "app/settings.h"
#include <QCommandLineParser>
#include <QCoreApplication>

namespace app {

namespace {
// The options QApplication takes for itself; they are read there, not here.
struct QtOption {
    const char *name;
    bool value;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"display", true},
    {"geometry", true}, {"session", true}, {"style", true}, {"stylesheet", true}, {"reverse", false},
    {"widgetcount", false}, {"nograb", false}, {"dograb", false}, {"sync", false},
};

const char *kDescription =
    "Ondileta: un juego de dibujos para aprender los nombres de los animales en ingl\u00e9s.\n"
    "A picture game that teaches young children the English names of animals.\n"
    "\n"
    "The game says each English name aloud when the pointer rests on it, with a chime for a right\n"
    "answer, a soft tone for a miss and a tune at the end. The key M turns the sound off and on;\n"
    "the choice is kept in $XDG_CONFIG_HOME/ondileta/ondileta.conf (~/.config by default), and\n"
    "--mute or --sound override it for one run.\n";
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
    parser.addOption(mute);
    parser.addOption(sound);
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
    for (const QtOption &o : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.value) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLine line;
    const QString program = QStringLiteral("ondileta");
    if (!parser.parse(arguments)) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: %2 (see %1 --help)\n").arg(program, parser.errorText());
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
    }
    return line;
}

}  // namespace app
