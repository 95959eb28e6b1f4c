// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the options with QCommandLineParser; Qt's own options pass through untouched, in the forms Qt reads.
#include "app/commandline.h"
#include "language/printable.h"
#include "language/text.h"
#include "settings/settings.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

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
// One row of the table that both withoutQtOptions and qtOptionsHelp read, so that an option added
// there is taken out of the arguments and listed in the help at once. The `value` form decides
// whether the argument after the option belongs to it.
struct QtOption {
    const char *name;
    QtValue value;
    const char *valueName;  // for --help-all, translated; in small letters, the value itself (-dialogs=none)
    const char *about;
};
// TR_NOOP only marks the words for the translators; qtOptionsHelp passes them to language::tr when
// the help is made. Names are written without dashes, because withoutQtOptions compares them after
// taking the dashes off. The help lists the rows in this order.
constexpr QtOption kQtOptions[] = {
    {"platform", QtValue::Next, TR_NOOP("help", "NOMBRE"),
     TR_NOOP("help", "el complemento del sistema de ventanas: xcb, wayland, offscreen")},
    {"platformpluginpath", QtValue::Next, TR_NOOP("help", "RUTA"),
     TR_NOOP("help", "d\u00f3nde buscar los complementos de plataforma")},
    {"platformtheme", QtValue::Next, TR_NOOP("help", "NOMBRE"),
     TR_NOOP("help", "el complemento del tema del escritorio")},
    {"plugin", QtValue::Next, TR_NOOP("help", "NOMBRE"),
     TR_NOOP("help", "un complemento de entrada que cargar, como evdevtouch")},
    {"qwindowgeometry", QtValue::Next, TR_NOOP("help", "GEOMETR\u00cdA"),
     TR_NOOP("help", "el tama\u00f1o y el sitio de la ventana, como AxA+X+Y")},
    {"qwindowicon", QtValue::Next, TR_NOOP("help", "ARCHIVO"), TR_NOOP("help", "el icono de la ventana")},
    {"qwindowtitle", QtValue::Next, TR_NOOP("help", "T\u00cdTULO"), TR_NOOP("help", "el t\u00edtulo de la ventana")},
    {"session", QtValue::Next, TR_NOOP("help", "ID"), TR_NOOP("help", "la sesi\u00f3n del escritorio a la que volver")},
    {"display", QtValue::Next, TR_NOOP("help", "PANTALLA"),
     TR_NOOP("help", "el servidor X que usar, en lugar de $DISPLAY")},
    {"geometry", QtValue::Next, TR_NOOP("help", "GEOMETR\u00cdA"), TR_NOOP("help", "como -qwindowgeometry")},
    {"title", QtValue::Next, TR_NOOP("help", "T\u00cdTULO"), TR_NOOP("help", "como -qwindowtitle")},
    {"icon", QtValue::Next, TR_NOOP("help", "ARCHIVO"), TR_NOOP("help", "como -qwindowicon")},
    {"name", QtValue::Next, TR_NOOP("help", "NOMBRE"),
     TR_NOOP("help", "el nombre del programa para los recursos de X y WM_CLASS")},
    {"visual", QtValue::Next, TR_NOOP("help", "ID"), TR_NOOP("help", "el visual de X con el que dibujar")},
    {"style", QtValue::NextOrEq, TR_NOOP("help", "NOMBRE"), TR_NOOP("help", "el estilo de los controles, como fusion")},
    {"stylesheet", QtValue::NextOrEq, TR_NOOP("help", "ARCHIVO"),
     TR_NOOP("help", "una hoja de estilo de Qt sobre los controles")},
    {"qmljsdebugger", QtValue::NextOrEq, TR_NOOP("help", "VALOR"),
     TR_NOOP("help", "el puerto del depurador de QML (el juego no tiene QML)")},
    {"dialogs", QtValue::Eq, "none", TR_NOOP("help", "solo en Windows: los di\u00e1logos del sistema")},
    {"fontengine", QtValue::Eq, TR_NOOP("help", "NOMBRE"), TR_NOOP("help", "solo en Windows: el motor de letras")},
    {"reverse", QtValue::None, nullptr, TR_NOOP("help", "coloca los controles de derecha a izquierda")},
    {"widgetcount", QtValue::None, nullptr, TR_NOOP("help", "dice al final cu\u00e1ntos controles quedaban")},
    {"testability", QtValue::None, nullptr, TR_NOOP("help", "carga el complemento de pruebas de Qt")},
    {"nograb", QtValue::None, nullptr, TR_NOOP("help", "nunca captura el rat\u00f3n ni el teclado")},
    {"dograb", QtValue::None, nullptr, TR_NOOP("help", "los captura incluso bajo un depurador")},
    {"sync", QtValue::None, nullptr, TR_NOOP("help", "habla con el servidor X de forma s\u00edncrona, para depurar")},
};

constexpr int kHelpWidth = 80;  // columns: a terminal's, and the manual page's

// The Qt options as --help-all lists them, in the forms they are read.
QString qtOptionsHelp()
{
    QString text = language::tr("help", "\nLas opciones propias de Qt, que lee Qt mismo (con un guion o con dos):\n");
    for (const QtOption &o : kQtOptions) {
        const QString name = QLatin1Char('-') + QLatin1String(o.name);
        // The first letter tells a literal value from a word to translate: "none" goes out as it
        // is, while "NOMBRE" passes through language::tr. An option with no valueName gives an
        // empty string, which its form does not use.
        const QString value = !o.valueName || QChar::isLower(o.valueName[0]) ? QString::fromUtf8(o.valueName)
                                                                             : language::tr("help", o.valueName);
        QString form;
        switch (o.value) {
        case QtValue::None: form = name; break;
        case QtValue::Next: form = name + QLatin1Char(' ') + value; break;
        case QtValue::NextOrEq: form = QStringLiteral("%1 %2, %1=%2").arg(name, value); break;
        case QtValue::Eq: form = name + QLatin1Char('=') + value; break;
        }
        constexpr int kColumn = 24;  // the forms' column, as wide as most forms
        // On a shared line the description has 80 - 2 - 24 - 2 = 52 columns. In the Spanish given
        // here "-platform NOMBRE" fits the forms' column with its 16 characters, but its
        // description has 63 and goes underneath; "-style NOMBRE, -style=NOMBRE" has 28 and is too
        // wide for the column itself.
        const QString about = language::tr("help", o.about);
        // A form and what it does on one line where both fit it; else what it does goes under the
        // form, so that the help's filling of wide lines never runs one option into the next.
        text += form.size() <= kColumn && 2 + kColumn + 2 + about.size() <= kHelpWidth
                    ? QStringLiteral("  %1  %2\n").arg(form, -kColumn).arg(about)
                    : QStringLiteral("  %1\n  %2  %3\n").arg(form, QString(kColumn, QLatin1Char(' ')), about);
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
        // Whatever follows "--" is not an option, even if it looks like one of Qt's, so the rest
        // is passed on whole, with the "--" itself for the parser to see.
        if (argument == QLatin1String("--")) {
            left += arguments.mid(i);
            break;
        }
        // Qt reads its options with one dash or two.
        const QString bare = argument.startsWith(QLatin1String("--")) ? argument.mid(2)
                             : argument.startsWith(QLatin1Char('-'))  ? argument.mid(1)
                                                                      : QString();
        // For "-style=fusion" the name is "style" and joined is true. An argument with no dash
        // leaves bare empty, which matches no row of the table, so it is kept below.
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
            if (joined) mistake = language::tr("message", "%1 no lleva valor: '%2'").arg(dashed, argument);
            break;
        case QtValue::Next:
        case QtValue::NextOrEq:
            // With the value in the next argument, the ++i in the second condition steps over it:
            // at "-platform xcb" i moves on to "xcb" and the loop then passes it, so neither is
            // left for the parser. That ++i must run only when nothing is joined; "-style=fusion"
            // is a single argument, and stepping there would swallow the one after it.
            if (joined && option->value == QtValue::Next)
                mistake = language::tr("message", "Qt lee %1 como '%1 valor', con un espacio: '%2' no se lee")
                              .arg(dashed, argument);
            else if (!joined && ++i >= arguments.size())
                mistake = language::tr("message", "Falta el valor tras '%1'.").arg(argument);
            break;
        case QtValue::Eq:
            if (!joined)
                mistake = language::tr("message", "Qt lee %1 como '%1=valor': '%2' no se lee").arg(dashed, argument);
            break;
        }
        // The first mistake ends the reading. The empty list does not even hold the program's
        // name, so the caller must look at `mistake` before it parses the result; `mistake` must
        // also come in empty, or the first Qt option found would end the reading.
        if (!mistake.isEmpty()) return {};
    }
    return left;
}

// Qt's own words in the help and in the parser's mistakes are Qt's English: each is said in the
// program's language instead.
struct QtWords {
    const char *qt;    // the help's words, or a pattern of a mistake with the part it names
    const char *ours;  // the program's words, %1 for that part
};
// These must match Qt's text letter by letter; words that Qt phrases otherwise are simply left in
// English. The newlines around "Options:" keep the replacement to the heading.
constexpr QtWords kQtHelpWords[] = {
    {"Displays help on commandline options.", TR_NOOP("help", "Muestra esta ayuda.")},
    {"Displays help including Qt specific options.", TR_NOOP("help", "Muestra la ayuda con las opciones de Qt.")},
    {"Displays version information.", TR_NOOP("help", "Muestra la versi\u00f3n.")},
    {"\nOptions:\n", TR_NOOP("help", "\nOpciones:\n")},
};
// Each pattern is anchored at both ends and has one group, the part named in the message, which
// mistakeInOurWords puts in place of %1. "Unknown option 'foo'." gives "foo" and comes out as
// "Opción desconocida: 'foo'."
constexpr QtWords kQtMistakes[] = {
    {"^Unknown option '(.*)'\\.$", TR_NOOP("message", "Opci\u00f3n desconocida: '%1'.")},
    {"^Unknown options: (.*)\\.$", TR_NOOP("message", "Opciones desconocidas: %1.")},
    {"^Missing value after '(.*)'\\.$", TR_NOOP("message", "Falta el valor tras '%1'.")},
    {"^Unexpected value after '(.*)'\\.$", TR_NOOP("message", "Valor inesperado tras '%1'.")},
};

QString inOurWords(QString help)
{
    for (const QtWords &w : kQtHelpWords) help.replace(QLatin1String(w.qt), language::tr("help", w.ours));
    return help;
}

QString mistakeInOurWords(const QString &mistake)
{
    // The first pattern that matches wins. A message that fits none is returned as Qt wrote it, so
    // the user is still told what is wrong.
    for (const QtWords &w : kQtMistakes) {
        const QRegularExpressionMatch m = QRegularExpression(QLatin1String(w.qt)).match(mistake);
        if (m.hasMatch()) return language::tr("message", w.ours).arg(m.captured(1));
    }
    return mistake;
}

// Translators: lines of at most 80 columns; the options and the file names stay as they are.
const char *kDescription =
    TR_NOOP("help",
            "Ondileta: juego de dibujos para aprender los nombres de los animales en ingl\u00e9s.\n"
            "\n"
            "El juego dice en voz alta cada nombre en ingl\u00e9s cuando el puntero se para\n"
            "sobre \u00e9l, con una campanita para cada acierto, un tono suave para cada fallo\n"
            "y una cancioncita al final. La tecla M apaga y enciende el sonido; la elecci\u00f3n\n"
            "se guarda en $XDG_CONFIG_HOME/ondileta/ondileta.conf (~/.config si no se dice\n"
            "otra cosa), y --mute o --sound la cambian para una partida.\n"
            "\n"
            "Cada partida se guarda en un registro privado en este ordenador, en\n"
            "$XDG_DATA_HOME/ondileta/ (~/.local/share si no se dice otra cosa): de cada\n"
            "pregunta, el nombre acertado, los fallos antes de acertarlo y los segundos que\n"
            "tard\u00f3, y si la partida lleg\u00f3 al final. --player NOMBRE (o player= en [record]\n"
            "en ondileta.conf) guarda un registro de cada ni\u00f1o. --report muestra lo que sabe\n"
            "el ni\u00f1o en una p\u00e1gina del navegador; --report ARCHIVO (o --report=ARCHIVO) la\n"
            "escribe en ARCHIVO; --forget borra el registro. --practice juega un repaso corto\n"
            "de los nombres que el ni\u00f1o a\u00fan est\u00e1 aprendiendo, cada uno cuando le toca,\n"
            "en lugar de la partida de siempre.\n"
            "\n"
            "El valor de una opci\u00f3n va tras ella, con un espacio o un signo igual: --scan 2\n"
            "o --scan=2. Tras --report, el argumento siguiente es su archivo, salvo que\n"
            "empiece por -.\n");

// Lines wider than the help's width are wrapped at spaces. A wide line is joined to the lines
// after it of the same indent, and the whole run is filled again; a lone line with the text under
// it indented further (a setting's line over what it does) hangs its wrapped part two columns in.
QString fitted(const QString &text)
{
    // Splitting keeps empty lines as empty strings, the one after a final newline included, so the
    // join at the end gives back the same blank lines and ending.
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
        // The run stops at a blank line or at a change of indent, so paragraphs and columns are
        // not mixed. Lines that would have fitted by themselves are taken in too, once a wide one
        // comes before them. i ends on the last line taken, and the outer loop goes on after it.
        while (i + 1 < lines.size() && !lines[i + 1].trimmed().isEmpty() && indentOf(lines[i + 1]) == indent)
            words += lines[++i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Only a line that took in no other (i == from) and has deeper text right under it counts
        // as a heading. Its wrapped part gets two more columns, so that it does not look like a
        // second heading.
        const bool heading =
            i == from && i + 1 < lines.size() && indentOf(lines[i + 1]) > indent && !lines[i + 1].trimmed().isEmpty();
        const QString first(indent, QLatin1Char(' ')), rest(indent + (heading ? 2 : 0), QLatin1Char(' '));
        QString line = first;
        bool fresh = true;  // nothing on the line yet but its indent
        for (const QString &word : words) {
            // The 1 is the space before the word: on a line of 70 characters a word of 9 ends at
            // column 80 and stays, while one of 10 would make 81 and starts a new line. A word too
            // long for any line is not cut; the test on `fresh` puts it on a line by itself
            // without an empty one before it.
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
        // The test i > 0 leaves the program's name alone. The whole name is compared, so
        // "--report-file" is not taken for "--report".
        const bool report = i > 0 && (name == QLatin1String("--report") || name == QLatin1String("-report"));
        // Only the first = parts name from value: "--report=a=b.html" becomes "--report-file" and
        // "a=b.html". "--report=" passes on an empty value, which readCommandLine refuses later.
        // With a space the next argument is taken whatever it is, so in "--class --report notas"
        // the word "notas" is the page's file and not a folder.
        if (report && a.contains(QLatin1Char('=')))
            out << QStringLiteral("--report-file") << a.section(QLatin1Char('='), 1);
        else if (report && i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-')))
            out << QStringLiteral("--report-file") << arguments[++i];
        else out << a;
    }
    return out;
}
// A day as --since and --until take it, the ISO form.
QDate dateOf(const QString &text) { return QDate::fromString(text.trimmed(), Qt::ISODate); }

// What is wrong in the options of --class: its own options without it, the options of a game
// with it, no folder, or a date that is none. Empty when nothing is.
QString classMistake(const QCommandLineParser &parser, const QCommandLineOption &classView,
                     const QList<QCommandLineOption> &others, const QList<QCommandLineOption> &own)
{
    // Without --class only its own options can be wrong here; the game's are for readCommandLine
    // to judge.
    if (!parser.isSet(classView)) {
        for (const QCommandLineOption &o : own)
            if (parser.isSet(o))
                return language::tr("message", "--%1 es de --class: no puede darse sin \u00e9l").arg(o.names().first());
        return {};
    }
    for (const QCommandLineOption &o : others)
        if (parser.isSet(o))
            return language::tr("message", "--class y --%1 no pueden darse a la vez").arg(o.names().first());
    if (parser.isSet(QStringLiteral("choose")) && !parser.positionalArguments().isEmpty())
        return language::tr("message", "--choose pregunta la carpeta: no puede darse con carpetas");
    // Both dates are checked before they are compared further down, so that the comparison has two
    // valid days to work with. The text shown passes through printable, as it comes straight from
    // the command line.
    for (const QString &name : {QStringLiteral("since"), QStringLiteral("until")})
        if (parser.isSet(name) && !dateOf(parser.value(name)).isValid())
            return language::tr("message", "--%1=%2: no es una fecha AAAA-MM-DD")
                .arg(name, language::printable(parser.value(name)));
    if (parser.isSet(QStringLiteral("csv")) && parser.value(QStringLiteral("csv")).isEmpty())
        return language::tr("message", "--csv= necesita un nombre de archivo");
    // The same day in both is allowed and leaves that one day; only a later --since is refused.
    if (parser.isSet(QStringLiteral("since")) && parser.isSet(QStringLiteral("until")) &&
        dateOf(parser.value(QStringLiteral("since"))) > dateOf(parser.value(QStringLiteral("until"))))
        return language::tr("message", "--since es posterior a --until: no queda ninguna partida");
    return {};
}
}  // namespace

// Finds the language asked for without a parser, so it can be called before readCommandLine, which
// translates its help texts while it builds the options. It gives the text as typed, unchecked, or
// an empty string when there is none.
QString languageAsked(const QStringList &arguments)
{
    QString asked;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--")) break;
        for (const QLatin1String form : {QLatin1String("--language"), QLatin1String("-language")}) {
            // The last one given wins. "--language en" takes the next argument and steps over it;
            // "--language=en" is cut after its 10 letters and the = sign. A "--language" at the
            // very end has no value and changes nothing here.
            if (a == form && i + 1 < arguments.size()) asked = arguments[++i];
            else if (a.startsWith(form + QLatin1Char('='))) asked = a.mid(form.size() + 1);
        }
    }
    return asked;
}

// Builds the parser, hands it the arguments without Qt's options, then goes through one chain of
// cases in which the first that applies decides. A refusal sets run to false, status to 2 and the
// text in error; help and version only set run to false and fill out. The last branch alone
// gathers the options of a run. Nothing is printed here, so the caller has to write out and error.
CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Makes "-mute" mean --mute; by default the parser would read it as the letters m, u, t and e.
    // It also agrees with withReportFile and languageAsked, which take one dash or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(language::tr("help", kDescription) + QLatin1Char('\n') +
                                     settings::describeSettings());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption mute(QStringLiteral("mute"),
                                  language::tr("help", "Empieza con el sonido apagado, para esta partida."));
    const QCommandLineOption sound(QStringLiteral("sound"),
                                   language::tr("help", "Empieza con el sonido encendido, para esta partida."));
    const QCommandLineOption forget(
        QStringLiteral("forget"),
        language::tr("help", "Borra el registro del jugador (con --player, el de ese ni\u00f1o) y termina."));
    // Declared without a value, because its file may be left out; withReportFile has moved any
    // file to reportFile by the time the parser runs. So "report asked for" means that either of
    // the two is set, and the checks below test both.
    const QCommandLineOption report(
        QStringLiteral("report"),
        language::tr("help",
                     "Abre el informe del jugador en el navegador y termina; con un "
                     "ARCHIVO (--report=ARCHIVO, o --report ARCHIVO), lo escribe all\u00ed."));
    const QCommandLineOption practice(
        QStringLiteral("practice"),
        language::tr("help",
                     "Juega un repaso corto de los nombres que el jugador a\u00fan est\u00e1 aprendiendo, "
                     "elegidos del registro (con --player, el de ese ni\u00f1o), en lugar de la partida de siempre."));
    const QCommandLineOption classView(
        QStringLiteral("class"),
        language::tr("help",
                     "Lee los registros que hay bajo cada CARPETA dada tras las opciones y abre la "
                     "p\u00e1gina de la clase en el navegador; con --report=ARCHIVO, la escribe all\u00ed."));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        language::tr("help", "Con --class: escribe las cifras de la clase en ARCHIVO, una fila por alumno y palabra."),
        language::tr("help", "ARCHIVO"));
    const QCommandLineOption since(QStringLiteral("since"),
                                   language::tr("help", "Con --class: solo las partidas desde FECHA (AAAA-MM-DD)."),
                                   language::tr("help", "FECHA"));
    const QCommandLineOption until(QStringLiteral("until"),
                                   language::tr("help", "Con --class: solo las partidas hasta FECHA (AAAA-MM-DD)."),
                                   language::tr("help", "FECHA"));
    const QCommandLineOption choose(
        QStringLiteral("choose"),
        language::tr("help",
                     "Con --class sin carpetas: pregunta otra vez la carpeta de los registros, en lugar de "
                     "usar la guardada."));
    // It must be known to the parser, which would otherwise refuse what withReportFile writes. The
    // name here and the one written there have to stay the same.
    QCommandLineOption reportFile(QStringLiteral("report-file"), QString(), QStringLiteral("FILE"));
    reportFile.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(mute);
    parser.addOption(sound);
    parser.addOption(forget);
    parser.addOption(report);
    parser.addOption(practice);
    parser.addOption(classView);
    parser.addOption(csv);
    parser.addOption(since);
    parser.addOption(until);
    parser.addOption(choose);
    parser.addOption(reportFile);
    // The other settings of the table, each with its own option.
    QList<QPair<const settings::SettingKey *, QCommandLineOption>> settingOptions;
    for (const settings::SettingKey &key : settings::settingKeys()) {
        if (!key.option) continue;
        // The part before the first slash is the section of the settings file and the rest is the
        // key, so "record/player" would be shown as "[record] player".
        const QString name = QString::fromLatin1(key.key);
        const QString value = key.valueName ? language::tr("help", key.valueName) : QStringLiteral("true");
        QCommandLineOption option(
            QString::fromLatin1(key.option),
            language::tr("help", "Para esta partida: [%1] %2=%3.")
                .arg(name.section(QLatin1Char('/'), 0, 0), name.section(QLatin1Char('/'), 1), value));
        // A value name is what makes the parser require a value. A setting without one is a plain
        // switch, and giving it means "true", both in the help and when it is read below.
        if (key.valueName) option.setValueName(value);
        parser.addOption(option);
        // The list keeps a pointer to the table's entry, which is read again near the end of this
        // function, so the table must live at least that long.
        settingOptions.append({&key, option});
    }

    CommandLine line;
    const QString program = QStringLiteral("ondileta");
    QString mistake;
    // Qt's options go first, so that they cannot come between --report and its file: "--report
    // -style fusion a.html" is reduced to "--report a.html" and the file is found. The other way
    // round, --report would see "-style" after it and count as bare, and "a.html" would be left
    // over as an unexpected argument.
    const QStringList ours = withReportFile(withoutQtOptions(arguments, mistake));
    // A mistake in Qt's options is tested first, which skips the parse of the empty list that
    // comes with it. It is already in the program's language; only the parser's own text needs
    // mistakeInOurWords.
    if (!mistake.isEmpty() || !parser.parse(ours)) {
        line.run = false;
        line.status = 2;
        line.error =
            language::tr("message", "%1: %2 (v\u00e9ase %1 --help)\n")
                .arg(program, language::printable(mistake.isEmpty() ? mistakeInOurWords(parser.errorText()) : mistake));
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Help comes before the checks of options that clash, so "--help --mute --sound" shows the
        // help. An unknown option has been refused by then, even next to --help.
        line.run = false;
        // Named as the manual page names it, whatever path the program was started by.
        QString text = parser.helpText();
        // Swaps the first line of Qt's text, the usage line, for the program's own; the rest is
        // kept from its newline on.
        text = language::tr("help", "Uso: %1 [opciones]").arg(program) + text.mid(text.indexOf(QLatin1Char('\n')));
        if (parser.isSet(QStringLiteral("help-all"))) text += qtOptionsHelp();
        // The words are changed before the lines are filled: the width has to be measured on the
        // text that is shown, and a phrase broken over two lines would no longer match the table.
        line.out = fitted(inOurWords(text));
    } else if (parser.isSet(version)) {
        line.run = false;
        line.out = QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion());
    } else if (!parser.positionalArguments().isEmpty() && !parser.isSet(classView)) {
        // Only --class takes arguments that belong to no option, its folders; for a game a stray
        // word is a mistake, and the first one is named.
        line.run = false;
        line.status = 2;
        line.error = language::tr("message", "%1: argumento inesperado '%2' (v\u00e9ase %1 --help)\n")
                         .arg(program, language::printable(parser.positionalArguments().first()));
    } else if (parser.isSet(mute) && parser.isSet(sound)) {
        line.run = false;
        line.status = 2;
        line.error = language::tr("message", "%1: --mute y --sound no pueden darse a la vez\n").arg(program);
    } else if (parser.isSet(forget) && (parser.isSet(report) || parser.isSet(reportFile))) {
        line.run = false;
        line.status = 2;
        line.error = language::tr("message", "%1: --forget y --report no pueden darse a la vez\n").arg(program);
    } else if (parser.isSet(practice) && (parser.isSet(forget) || parser.isSet(report) || parser.isSet(reportFile))) {
        line.run = false;
        line.status = 2;
        // --forget together with --report was refused just above, so only one of them can be set
        // here and the message names it.
        line.error = language::tr("message", "%1: --practice juega un repaso: no puede darse con --%2\n")
                         .arg(program, parser.isSet(forget) ? QStringLiteral("forget") : QStringLiteral("report"));
    } else if (const QString alone = classMistake(parser, classView, {forget, practice}, {csv, since, until, choose});
               !alone.isEmpty()) {
        line.run = false;
        line.status = 2;
        line.error = QStringLiteral("%1: %2\n").arg(program, alone);
    } else if (parser.isSet(reportFile) && parser.value(reportFile).isEmpty()) {
        line.run = false;
        line.status = 2;
        line.error = language::tr("message", "%1: --report= necesita un nombre de archivo\n").arg(program);
    } else {
        if (parser.isSet(mute) || parser.isSet(sound)) {
            // The two together were refused above, so when --mute is not set it was --sound that
            // brought us here, and the value is false.
            line.muted = parser.isSet(mute);
            line.settings.append({QString::fromLatin1(settings::kMutedKey), *line.muted});
        }
        // Every value that is wrong is said, each on its line, so that one run puts them all right.
        QString wrong;
        for (const auto &[key, option] : settingOptions) {
            if (!parser.isSet(option)) continue;
            // A switch without a value name goes through readSettingValue as "true", so both kinds
            // of setting are checked and stored by the same path.
            const QString given = key->valueName ? parser.value(option) : QStringLiteral("true");
            if (const std::optional<QVariant> value = settings::readSettingValue(*key, given))
                line.settings.append({QString::fromLatin1(key->key), *value});
            else
                wrong += language::tr("message", "%1: --%2=%3: no es %4 (v\u00e9ase %1 --help)\n")
                             .arg(program, QLatin1String(key->option), language::printable(given),
                                  settings::settingRange(*key));
        }
        if (!wrong.isEmpty()) {
            // Starts afresh, so that the mute choice and the settings gathered before the wrong
            // value was met do not go out with the refusal.
            line = CommandLine();
            line.run = false;
            line.status = 2;
            line.error = wrong;
        }
        // After a wrong value run is false, and these fields then say that nothing was asked for.
        line.forget = line.run && parser.isSet(forget);
        line.report = line.run && (parser.isSet(report) || parser.isSet(reportFile));
        line.reportFile = line.run ? parser.value(reportFile) : QString();
        line.practice = line.run && parser.isSet(practice);
        if (line.run && parser.isSet(classView)) {
            // With --class, --report only names the page's file, which stays in reportFile; report
            // itself is turned off, since it asks for the player's own report.
            line.report = false;
            line.classView = true;
            line.chooseFolder = parser.isSet(choose);
            // May be empty when no folder was given; chooseFolder is then the only word on folders
            // from the command line.
            line.classFolders = parser.positionalArguments();
            line.csvFile = parser.value(csv);
            // An option not given has an empty value, which dateOf turns into an invalid QDate;
            // one that was given has passed classMistake and is a real day.
            line.since = dateOf(parser.value(since));
            line.until = dateOf(parser.value(until));
            // The set the page shows, from the command line alone: the lab's choice of the set to
            // play does not narrow a teacher's page.
            for (const auto &[key, option] : settingOptions)
                if (QLatin1String(key->key) == QLatin1String(settings::kChosenSetKey) && parser.isSet(option))
                    line.classSet = parser.value(option);
            // Drops what --mute, --sound and the settings' options gathered for a game. Their
            // values were still checked, so a wrong one is refused with --class too.
            line.settings.clear();
        }
    }
    return line;
}

}  // namespace app
