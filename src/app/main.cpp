// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Ondileta's start: the command line is read, then the window opens on the title screen and the
// sound and the record come in once the first picture is on the screen.
#include "app/classfolder.h"
#include "app/classtask.h"
#include "app/commandline.h"
#include "app/desktop.h"
#include "app/playedsets.h"
#include "app/recordtasks.h"
#include "app/startmessages.h"
#include "forms/endprogram.h"
#include "forms/labelfont.h"
#include "game/form1.h"
#include "game/setgame.h"
#include "language/choice.h"
#include "language/printable.h"
#include "places/places.h"
#include "sets/setsources.h"
#include "settings/settings.h"
#include "settings/settingswriter.h"
#include "sound/player.h"
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
constexpr int kSoundAfterFirstPicture = 1000;  // ms
// How long the end waits for a choice still being written, a lock on the file say.
constexpr std::chrono::seconds kLastWrite{2};

void warn(const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(language::printable(line))); }

// The places sets are found in, the installed ones last; an application must be there, for its folder.
std::vector<sets::SetSource> setSourcesOf(const QString &asked, const settings::Settings &settings,
                                          const places::Places &where)
{
    std::vector<sets::SetSource> sources =
        sets::setSources(asked, where.userSets, settings.setFolders(), QDir::currentPath());
    if (const QString shipped = places::shippedSets(QCoreApplication::applicationDirPath()); !shipped.isEmpty())
        sources.push_back({shipped, sets::SetSource::OwnFolder});
    return sources;
}

void nameProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("ondileta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ONDILETA_VERSION));
}

// The options are read before the window system is reached, so that --help, --version and a
// mistaken option answer on a machine with no display too.
app::CommandLine readOptions(int argc, char **argv)
{
    if (argc <= 1) return {};  // nothing to read: the usual start, kept quick
    QCoreApplication reader(argc, argv);
    nameProgram();
    return app::readCommandLine(QCoreApplication::arguments());
}

// The language is chosen before anything is said: --language, else the settings' (read once
// quietly for it: what they get wrong is said once the language is known), else the desktop's.
void chooseLanguage(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    QString asked = app::languageAsked(arguments);
    if (!language::isKnown(asked)) asked = settings::readSettings({}, [](const QString &) {}).language();
    language::use(language::asked(asked, language::fromEnvironment()));
}
}  // namespace

int main(int argc, char **argv)
{
    app::openStandardStreams();
    chooseLanguage(argc, argv);
    app::CommandLine options = readOptions(argc, argv);
    if (!options.run) {
        app::answerWithoutStarting(options.out, options.error);
        return options.status;
    }
    // Before Qt starts, so that what a file gets wrong is said at once.
    const settings::Settings settings = settings::readSettings(options.settings, warn);
    places::Places where = places::systemPlaces();
    // A school's server may keep the records where the teachers can read them; the record's own
    // checks on its folder hold there as anywhere.
    if (const QString records = settings.recordFolder(); !records.isEmpty()) where.records = records;
    // The folders kept need no chooser, and so, with --report or --csv, no display.
    if (options.classView && options.classFolders.isEmpty() && !options.chooseFolder &&
        app::keptFolderThere(settings.classFolders()))
        options.classFolders = settings.classFolders();
    if (options.classView && options.classFolders.isEmpty()) {
        // The desktop's entry: the folder chooser needs the window system before anything is read.
        app::StartMessages startMessages;
        QApplication application(argc, argv);
        startMessages.started();
        nameProgram();
        app::nameToDesktop();
        const app::RecordTask task =
            app::runKeptClassTask(options, settings.classFolders(), app::askFolderWithDialog,
                                  settings::userSettingsFile(), where.reportCache, setSourcesOf({}, settings, where));
        return task.open.isEmpty() ? task.status : app::openReport(task.open);
    }
    if (options.forget || options.report || !options.classFolders.isEmpty()) {
        // No display is needed, unless the page is to be opened in the browser.
        const app::RecordTask task =
            options.classFolders.isEmpty()
                ? app::runRecordTask(options, settings.childName(), where.records, where.reportCache)
                : [&] {
                      const QCoreApplication reading(argc, argv);
                      return app::runClassTask(options, where.reportCache, setSourcesOf({}, settings, where));
                  }();
        if (task.open.isEmpty()) return task.status;
        app::StartMessages startMessages(app::reportNotOpened(task.open), app::kReportNotOpened);
        QApplication application(argc, argv);
        startMessages.started();
        return app::openReport(task.open);
    }
    settings::SettingsWriter settingsWriter(settings::userSettingsFile(), warn);
    app::StartMessages startMessages;
    QApplication application(argc, argv);
    startMessages.started();
    nameProgram();
    app::nameToDesktop();
    // The sound's player outlives the window, whose sound cues hold it to the end.
    const std::unique_ptr<sound::Player> player = sound::makePlayer();
    forms::setFinishBeforeEnd([&settingsWriter, &player] {
        player->endNow();
        settingsWriter.finish(kLastWrite);
    });
    game::Form1 form1;
    form1.useSettings(settings);
    // The word sets are looked for once the window shows; a set asked for, and a practice round,
    // keep J U G A R waiting.
    std::vector<sets::SetSource> setSources = setSourcesOf(settings.chosenSet(), settings, where);
    std::optional<app::PlayedSets::Practice> practice;
    if (options.practice)
        practice = app::PlayedSets::Practice{where.records, settings.childName(), QDate::currentDate()};
    app::PlayedSets playedSets(form1, settings.chosenSet(), std::move(setSources), QDir::currentPath(), practice, warn);
    game::SoundCues &sounds = form1.sounds();
    form1.form().onFirstPaint = [&] {
        sounds.setMuted(settings.muted());
        sounds.onMutedChanged = [&settingsWriter](bool muted) {
            settingsWriter.keep(QString::fromLatin1(settings::kMutedKey), muted);
        };
        sounds.setOutput(player.get());
        // The record is kept from the quiz's opening on; the first screen never waits for it.
        form1.record().keepFor(settings.childName(), where.records);
        // The title and the story are silent: the sound system is loaded a moment after the
        // first picture, or at the first sound, whichever comes first.
        QTimer::singleShot(kSoundAfterFirstPicture, [&player] { player->start(); });
        playedSets.start(game::setPicturePixels(form1.form().widget()->devicePixelRatioF()));
    };
    form1.show();
    forms::lookUpLabelFontEarly();
    return application.exec();
}
