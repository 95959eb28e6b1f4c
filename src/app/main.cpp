// Ondileta's start: the window opens on the title screen.
#include "app/form1.h"
#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
QStringList startMessages;

// Without a display Qt would abort after a few lines of its own; say so in one line instead and
// leave with status 1. What Qt says while starting is held back until it is known to start.
void reportFatal(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs("ondileta: no se puede abrir la pantalla (cannot open the display)\n", stderr);
        std::_Exit(1);
    }
    if (type != QtDebugMsg && type != QtInfoMsg) startMessages.append(message);
}
}  // namespace

int main(int argc, char **argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(reportFatal);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString &message : startMessages) std::fprintf(stderr, "%s\n", qPrintable(message));
    QApplication::setApplicationName(QStringLiteral("ondileta"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.ondileta.Ondileta"));
    app::Form1 form1;
    form1.show();
    return application.exec();
}
