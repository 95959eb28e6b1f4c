// Holds Qt's messages and the standard error of the libraries below it while Qt starts.
#include "app/startreport.h"
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace app {

namespace {
QStringList heldMessages;  // Qt's warnings and criticals, in the order they came
bool noDisplay = false;    // the window system's connection failed, Qt's words for it
int savedStderr = -1;      // standard error while its output is held in a file of its own
std::FILE *heldOutput = nullptr;

// What the libraries below Qt wrote to standard error meanwhile (X11's refusal of a connection,
// say), and standard error given back to the program.
QStringList releaseStderr()
{
    QStringList lines;
    if (!heldOutput) return lines;
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    std::rewind(heldOutput);
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, heldOutput)) {
        const QString line = QString::fromLocal8Bit(buffer).trimmed();
        if (!line.isEmpty()) lines.append(line);
    }
    std::fclose(heldOutput);
    heldOutput = nullptr;
    return lines;
}

void hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        const QStringList below = releaseStderr();
        if (noDisplay && below.isEmpty()) {
            std::fputs("ondileta: no se puede abrir la pantalla (cannot open the display)\n", stderr);
        } else {
            // Qt's own account: what it warned of on the way, else the first line of its last word.
            QStringList causes = heldMessages + below;
            // Qt 6.5 and later add advice on libxcb-cursor to every failure of the xcb platform;
            // where the display itself refused the connection, that advice is not the cause.
            if (noDisplay)
                causes.removeIf([](const QString &m) { return m.startsWith(QLatin1String("From 6.5.0, xcb-cursor0")); });
            if (causes.isEmpty()) causes.append(message.section(QLatin1Char('\n'), 0, 0).trimmed());
            const QString line = QStringLiteral("ondileta: no se puede iniciar (cannot start): ") +
                                 causes.join(QStringLiteral("; ")).simplified() + QLatin1Char('\n');
            std::fputs(line.toLocal8Bit().constData(), stderr);
        }
        std::_Exit(1);
    }
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    const QLatin1String category(context.category ? context.category : "");
    if ((category == QLatin1String("qt.qpa.xcb") && message.startsWith(QLatin1String("could not connect to display"))) ||
        message.startsWith(QLatin1String("Failed to create wl_display")))
        noDisplay = true;
    heldMessages.append(message);
}
}  // namespace

StartReport::StartReport() : previous_(qInstallMessageHandler(hold))
{
    std::fflush(stderr);
    heldOutput = std::tmpfile();
    savedStderr = heldOutput ? dup(STDERR_FILENO) : -1;
    if (savedStderr < 0 || dup2(fileno(heldOutput), STDERR_FILENO) < 0) {
        if (heldOutput) std::fclose(heldOutput);
        if (savedStderr >= 0) close(savedStderr);
        heldOutput = nullptr;
    }
}

StartReport::~StartReport() { started(); }

void StartReport::started()
{
    if (!open_) return;
    open_ = false;
    const QStringList below = releaseStderr();
    qInstallMessageHandler(previous_);
    for (const QString &line : heldMessages + below) std::fprintf(stderr, "%s\n", qPrintable(line));
    heldMessages.clear();
}

}  // namespace app
