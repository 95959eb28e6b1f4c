// Ondileta's start: the command line is read, then the window opens on the title screen and the
// sound comes in once the first picture is on the screen.
#include "app/commandline.h"
#include "app/form1.h"
#include "app/soundsetting.h"
#include "app/startreport.h"
#include "sound/player.h"
#include "window/labelfont.h"
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kSoundAfterFirstPicture = 1000;  // ms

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
}  // namespace

int main(int argc, char **argv)
{
    const app::CommandLine options = readOptions(argc, argv);
    if (!options.run) {
        std::fputs(qPrintable(options.out), stdout);
        std::fputs(qPrintable(options.error), stderr);
        return options.status;
    }
    app::StartReport report;
    QApplication application(argc, argv);
    report.started();
    nameProgram();
    QApplication::setDesktopFileName(QStringLiteral(ONDILETA_APP_ID));
    app::Form1 form1;
    sound::Player player;
    app::SoundCues &sounds = form1.sounds();
    form1.form().onFirstPaint = [&] {
        sounds.setMuted(options.muted.value_or(app::keptMuted()));
        sounds.onMutedChanged = [](bool muted) { app::keepMuted(muted); };
        sounds.setOutput(&player);
        // The title and the story are silent: the sound system is loaded a moment after the
        // first picture, or at the first sound, whichever comes first.
        QTimer::singleShot(kSoundAfterFirstPicture, [&player] { player.start(); });
    };
    form1.show();
    forms::lookUpLabelFontEarly();
    return application.exec();
}
