// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ondileta-words: the teacher's word maker, a window, and its import and check on the command line.
//   ondileta-words [NAME.ondileta]
//   ondileta-words import FILE -o NAME.ondileta [--title T] [--author A] [--licence L] [--voice]
//   ondileta-words check NAME.ondileta
//   ondileta-words pictures WORD
#include "app/desktop.h"
#include "game/playableset.h"
#include "game/setgame.h"
#include "language/choice.h"
#include "language/printable.h"
#include "language/text.h"
#include "places/places.h"
#include "settings/settings.h"
#include "wordmaker/draft.h"
#include "wordmaker/fileimport.h"
#include "wordmaker/picturelibrary.h"
#include "wordmaker/setcheck.h"
#include "wordmaker/setwriting.h"
#include "wordmaker/voice.h"
#include "words/wordwindow.h"
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int kUsageError = 2;

#ifdef _WIN32
// Windows always has its desktop, and its own platform plugin is the only one installed beside the
// program: the command line runs on it too, and shows nothing.
constexpr bool kAlwaysADesktop = true;
#else
constexpr bool kAlwaysADesktop = false;
#endif

void say(const QString &line, FILE *to = stderr) { std::fprintf(to, "%s\n", qPrintable(language::printable(line))); }

void sayAll(const QStringList &lines)
{
    for (const QString &line : lines) say(line);
}

// On standard error for a mistaken command line; on standard output, asked for with --help.
int usage(FILE *to = stderr)
{
    say(language::tr("help",
                     "Uso: ondileta-words import ARCHIVO -o NOMBRE.ondileta [--title TÍTULO] "
                     "[--author AUTOR] [--licence LICENCIA] [--voice]"),
        to);
    say(language::tr("help", "     ondileta-words check NOMBRE.ondileta"), to);
    say(language::tr("help", "     ondileta-words pictures PALABRA"), to);
    say(language::tr("help",
                     "ARCHIVO es una tabla CSV o TSV (en cada fila, la palabra, el archivo de su dibujo "
                     "y, si lo tiene, el de su sonido) o un proyecto de JClic (.jclic.zip, o .jclic junto a "
                     "sus archivos)."),
        to);
    say(language::tr("help",
                     "Una fila sin dibujo toma el de la biblioteca de dibujos libres (OpenMoji) que mejor "
                     "casa con su palabra; pictures muestra los que casan con PALABRA."),
        to);
    say(language::tr("help", "Con --voice, la voz del ordenador dice cada palabra que no tiene sonido."), to);
    return to == stderr ? kUsageError : 0;
}

// The library of pictures installed with the program, found from the program's own folder.
wordmaker::PictureLibrary pictureLibrary()
{
    return wordmaker::PictureLibrary::load(places::pictureLibrary(QCoreApplication::applicationDirPath()));
}

wordmaker::SoundLevel namesLevel()
{
    const game::Level level = game::namesLevel();
    return {level.loudness, level.peak};
}

// Each word without a sound said by the computer's voice, at the names' level.
void sayWords(wordmaker::Imported &imported)
{
    if (!wordmaker::voiceAvailable()) {
        imported.leftOut << language::tr("message", "No hay voz del ordenador: las palabras sin sonido siguen sin él");
        return;
    }
    for (wordmaker::DraftWord &word : imported.words) {
        if (!word.sound.isEmpty()) continue;
        const wordmaker::DecodedSound said = wordmaker::speak(word.written, namesLevel());
        if (!said.clip) {
            imported.leftOut << said.why;
            continue;
        }
        word.sound = wordmaker::wavFile(*said.clip);
        imported.taken << language::tr("message", "la palabra '%1' la dice la voz del ordenador").arg(word.written);
    }
}

int importCommand(const QStringList &arguments)
{
    QString in, out;
    wordmaker::Draft draft;
    bool voice = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--voice") {
            voice = true;
            continue;
        }
        const bool valued =
            argument == u"-o" || argument == u"--title" || argument == u"--author" || argument == u"--licence";
        if (valued) {
            if (i + 1 >= arguments.size()) return usage();
            const QString value = arguments[++i];
            if (argument == u"-o") out = value;
            else if (argument == u"--title") draft.title = value;
            else if (argument == u"--author") draft.author = value;
            else draft.licence = value;
        } else if (argument.startsWith(u'-') || !in.isEmpty()) {
            return usage();
        } else {
            in = argument;
        }
    }
    if (in.isEmpty() || out.isEmpty()) return usage();
    if (draft.title.isEmpty()) draft.title = wordmaker::importedTitle(in);

    const wordmaker::PictureLibrary library = pictureLibrary();
    wordmaker::Imported imported = wordmaker::importFile(in, &library);
    if (!imported.refusal.isEmpty()) {
        say(imported.refusal);
        return 1;
    }
    if (voice) sayWords(imported);
    for (const QString &line : imported.taken) say(line, stdout);
    sayAll(imported.leftOut);
    draft.words = std::move(imported.words);
    const wordmaker::WrittenSet written = wordmaker::writeSet(draft, out, namesLevel());
    sayAll(written.lines);
    if (!written.saved) return 1;
    say(language::tr("message", "%1: guardado, con %2 palabras").arg(out).arg(draft.words.size()));
    return 0;
}

int checkCommand(const QStringList &arguments)
{
    if (arguments.size() != 1 || arguments[0].startsWith(u'-')) return usage();
    const wordmaker::SetCheck check = wordmaker::checkSet(arguments[0], game::nameFits);
    sayAll(check.lines);
    if (check.wholeSet)
        say(language::tr("message", "%1: se juegan sus %2 palabras").arg(arguments[0]).arg(check.words));
    else if (check.played > 0)
        say(language::tr("message", "%1: se juegan %2 de sus %3 palabras")
                .arg(arguments[0])
                .arg(check.played)
                .arg(check.words));
    else say(language::tr("message", "%1: no se puede jugar").arg(arguments[0]));
    return check.wholeSet ? 0 : 1;
}

// The library's pictures for a word, the best first, one a line: its word, its file and its credit,
// split by tabs for a script to read.
int picturesCommand(const QStringList &arguments)
{
    if (arguments.size() != 1 || arguments[0].startsWith(u'-')) return usage();
    const wordmaker::PictureLibrary library = pictureLibrary();
    if (library.isEmpty()) {
        say(language::tr("message", "No se encuentra la biblioteca de dibujos en %1").arg(library.folder()));
        return 1;
    }
    const std::vector<wordmaker::PictureMatch> matches = library.matches(arguments[0]);
    for (const wordmaker::PictureMatch &match : matches)
        // Each field made printable alone, so that the tabs between them stay tabs.
        std::fprintf(stdout, "%s\t%s\t%s\n", qPrintable(language::printable(match.word)),
                     qPrintable(language::printable(match.file)), qPrintable(language::printable(match.attribution)));
    if (matches.empty()) {
        say(language::tr("message", "'%1': ningún dibujo de la biblioteca casa con ella").arg(arguments[0]));
        return 1;
    }
    return 0;
}

// The window: with no argument, or with the one set it opens, where there is a screen to show it
// on. Without one (a terminal reached from afar, Qt told to draw off the screen) the command line's
// use is said instead, as it always was.
bool windowAsked(int argc, char **argv)
{
    const bool asked = argc == 1 || (argc == 2 && QString::fromLocal8Bit(argv[1]).endsWith(QLatin1String(".ondileta")));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool offScreen = platform.startsWith("offscreen") || platform.startsWith("minimal");
    const bool screen =
        kAlwaysADesktop || qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    return asked && screen && !offScreen;
}

int windowProgram(QApplication &application, const QStringList &arguments)
{
    words::WordWindowPlaces places;
    places.setsFolder = places::systemPlaces().userSets;
    places.recoveryFile = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                          QStringLiteral("/ondileta-words-recovery.draft");
    places.gameProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ONDILETA_GAME_PROGRAM));
    places.pictureLibrary = places::pictureLibrary(QCoreApplication::applicationDirPath());
    places.level = namesLevel();
    QGuiApplication::setDesktopFileName(QStringLiteral(ONDILETA_WORDS_APP_ID));
    words::WordWindow window(std::move(places));
    // The installed icon of its own, where the desktop's theme has it.
    window.setWindowIcon(QIcon::fromTheme(QStringLiteral(ONDILETA_WORDS_APP_ID)));
    if (!arguments.isEmpty()) window.openSet(arguments[0]);
    window.show();
    return application.exec();
}

}  // namespace

int main(int argc, char **argv)
{
    // A Windows program has no standard streams of its own: the console it was started from, else the log.
    app::openStandardStreams();
    // The command line needs no display: the labels' face is measured on Qt's offscreen platform.
    const bool window = windowAsked(argc, argv);
    if (!window && !kAlwaysADesktop) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The game's language: the settings' [interface] language (read quietly: the game says what
    // they get wrong), else the desktop's.
    QString setting = settings::readSettings({}, [](const QString &) {}).language();
    if (!language::isKnown(setting)) setting.clear();
    language::use(language::asked(setting, language::fromEnvironment()));
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ondileta-words"));
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (window) return windowProgram(application, arguments);
    if (arguments.isEmpty()) return usage();
    const QString command = arguments.takeFirst();
    if (command == u"--help" || command == u"-h") return usage(stdout);
    if (command == u"import") return importCommand(arguments);
    if (command == u"check") return checkCommand(arguments);
    if (command == u"pictures") return picturesCommand(arguments);
    return usage();
}
