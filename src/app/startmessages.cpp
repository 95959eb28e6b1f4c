// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Holds Qt's messages and the standard error of the libraries below it while Qt starts.
#include "app/startmessages.h"
#include "app/desktop.h"
#include "language/printable.h"
#include "language/text.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace app {

namespace {
QStringList heldMessages;  // Qt's warnings and criticals, in the order they came
QStringList ownLines;      // the lines of Qt's messages as written into the held output
bool noDisplay = false;    // the window system's connection failed, Qt's words for it
bool verbose = false;      // the user asked for Qt's debug output: it is held and passed on too
int savedStderr = -1;      // standard error while its output is held in a file of its own
int heldFile = -1;         // that file, for the signal handler
std::FILE *heldOutput = nullptr;
QString afterCause;       // said after the cause should Qt not start
int unstartedStatus = 1;  // the status to end with then

#ifdef _WIN32
// Windows' C library has no SIGBUS, and no sigaction: a handler is set back to the default as it
// is called.
constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV, SIGFPE, SIGILL};
void (*previousActions[std::size(kFatalSignals)])(int);
#else
constexpr int kFatalSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction previousActions[std::size(kFatalSignals)];
#endif

// An abort or a crash inside Qt or a library while the output is held: what was written meanwhile
// goes to standard error after all, as it would have without the holding, and the signal then
// takes its usual course. Only async-signal-safe calls here.
void handBackAndDie(int signal)
{
    if (heldFile >= 0 && savedStderr >= 0 && lseek(heldFile, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = read(heldFile, buffer, sizeof buffer)) > 0)
            for (ssize_t sent = 0, n; sent < got; sent += n)
                if ((n = write(savedStderr, buffer + sent, std::size_t(got - sent))) <= 0) break;
    }
    // The handler was reset to the default action on entry.
    raise(signal);
}

void catchFatalSignals()
{
#ifdef _WIN32
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        previousActions[i] = std::signal(kFatalSignals[i], handBackAndDie);
#else
    struct sigaction action {};
    action.sa_handler = handBackAndDie;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &action, &previousActions[i]);
#endif
}

void releaseFatalSignals()
{
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
#ifdef _WIN32
        std::signal(kFatalSignals[i], previousActions[i]);
#else
        sigaction(kFatalSignals[i], &previousActions[i], nullptr);
#endif
}

// Debug and info output is what the user asks Qt for with these; without them it stays held back.
bool debugOutputAsked()
{
    return qEnvironmentVariableIntValue("QT_DEBUG_PLUGINS") > 0 || !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES") ||
           !qEnvironmentVariableIsEmpty("QT_LOGGING_CONF");
}

// What was written to standard error meanwhile, byte for byte, and standard error given back to
// the program.
QByteArray releaseStderr()
{
    QByteArray held;
    if (!heldOutput) return held;
    std::fflush(stderr);
    heldFile = -1;
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    savedStderr = -1;
    std::rewind(heldOutput);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, heldOutput)) > 0) held.append(buffer, qsizetype(got));
    std::fclose(heldOutput);
    heldOutput = nullptr;
    return held;
}

// The lines the libraries below Qt wrote (X11's refusal of a connection, say): the held output
// without Qt's own messages.
QStringList linesFromBelow(const QByteArray &held)
{
    QStringList own = ownLines, lines;
    for (const QString &raw : QString::fromLocal8Bit(held).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || own.removeOne(line)) continue;
        lines.append(line);
    }
    return lines;
}

void hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        const QByteArray held = releaseStderr();
        const QStringList below = linesFromBelow(held);
        if (verbose) {
            // The whole account, as Qt would have given it, before the program's own line.
            std::fwrite(held.constData(), 1, std::size_t(held.size()), stderr);
            std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
        }
        QString said;
        if (noDisplay && below.isEmpty()) {
            // Translators: the English in brackets stays, for whoever helps on the telephone.
            said = QStringLiteral("ondileta: ") +
                   language::tr("message", "no se puede abrir la pantalla (cannot open the display)") +
                   QLatin1Char('\n');
        } else {
            // Qt's own account: what it warned of on the way, else the first line of its last word.
            QStringList causes = heldMessages + below;
            // Qt 6.5 and later add advice on libxcb-cursor to every failure of the xcb platform;
            // where the display itself refused the connection, that advice is not the cause.
            if (noDisplay)
                causes.removeIf(
                    [](const QString &m) { return m.startsWith(QLatin1String("From 6.5.0, xcb-cursor0")); });
            if (causes.isEmpty()) causes.append(message.section(QLatin1Char('\n'), 0, 0).trimmed());
            // Where no platform could be had, the ones there are, in Qt's words.
            for (const QString &line : message.split(QLatin1Char('\n')))
                if (line.trimmed().startsWith(QLatin1String("Available platform plugins are:")))
                    causes.append(line.trimmed());
            said = QStringLiteral("ondileta: ") + language::tr("message", "no se puede iniciar (cannot start): ") +
                   causes.join(QStringLiteral("; ")).simplified() + QLatin1Char('\n');
        }
        if (!afterCause.isEmpty()) said += "ondileta: " + afterCause + QLatin1Char('\n');
        sayCannotStart(said);
        std::fflush(stderr);
        std::_Exit(unstartedStatus);
    }
    if ((type == QtDebugMsg || type == QtInfoMsg) && !verbose) return;
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const QLatin1String category(context.category ? context.category : "");
        if ((category == QLatin1String("qt.qpa.xcb") &&
             message.startsWith(QLatin1String("could not connect to display"))) ||
            message.startsWith(QLatin1String("Failed to create wl_display")))
            noDisplay = true;
        heldMessages.append(message);
    }
    // Into the held output, in its place among what the libraries write, as Qt would print it.
    const QString formatted = language::printableLines(qFormatLogMessage(type, context, message));
    for (const QString &line : formatted.split(QLatin1Char('\n'))) ownLines.append(line.trimmed());
    std::fprintf(stderr, "%s\n", formatted.toLocal8Bit().constData());
}
}  // namespace

StartMessages::StartMessages(const QString &afterwards, int status) : previous_(qInstallMessageHandler(hold))
{
    afterCause = afterwards;
    unstartedStatus = status;
    verbose = debugOutputAsked();
    std::fflush(stderr);
    heldOutput = std::tmpfile();
    savedStderr = heldOutput ? dup(STDERR_FILENO) : -1;
    if (savedStderr < 0 || dup2(fileno(heldOutput), STDERR_FILENO) < 0) {
        if (heldOutput) std::fclose(heldOutput);
        if (savedStderr >= 0) close(savedStderr);
        heldOutput = nullptr;
        savedStderr = -1;
        return;
    }
    heldFile = fileno(heldOutput);
    catchFatalSignals();
}

StartMessages::~StartMessages() { started(); }

void StartMessages::started()
{
    if (!open_) return;
    open_ = false;
    if (heldOutput) releaseFatalSignals();
    const QByteArray held = releaseStderr();
    qInstallMessageHandler(previous_);
    std::fwrite(held.constData(), 1, std::size_t(held.size()), stderr);
    heldMessages.clear();
    ownLines.clear();
}

}  // namespace app
