// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A private PulseAudio for a test: one null sink, whose monitor is the default source, so that what
// the test plays into the sink is what a program records from "the microphone". The monitor is
// given again as a source of its own: Qt Multimedia lists no sink's monitor among the inputs.
#pragma once
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <signal.h>
#include <sys/prctl.h>

namespace soundserver {

inline constexpr char kSink[] = "ondileta_microphone";

// The client's settings that keep libpulse from starting a server of its own where it finds none.
inline QString clientSettings(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("client.conf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("autospawn = no\n");
    return path;
}

inline bool toolsInstalled()
{
    for (const char *tool : {"pulseaudio", "pactl", "paplay"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
    return true;
}

class SoundServer {
public:
    // The server runs until the test's process ends, and dies with it: libpulse's clients in a
    // process keep to the first server they reach.
    ~SoundServer() { kill(); }
    // The server gone at once, as one that crashes goes.
    void kill()
    {
        if (!server_) return;
        server_->kill();
        server_->waitForFinished();
        server_.reset();
    }
    bool start()
    {
        if (!dir_.isValid()) return false;
        socket_ = dir_.filePath(QStringLiteral("native"));
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("HOME"), dir_.path());
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        environment_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket_);
        environment_.insert(QStringLiteral("PULSE_CLIENTCONFIG"), clientSettings(dir_));
        server_ = std::make_unique<QProcess>();
        server_->setProcessEnvironment(environment_);
        server_->setStandardOutputFile(dir_.filePath(QStringLiteral("pulseaudio.log")));
        server_->setStandardErrorFile(dir_.filePath(QStringLiteral("pulseaudio.log")));
        server_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        server_->start(
            QStringLiteral("pulseaudio"),
            {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disallow-exit",
             "--log-target=stderr",
             QStringLiteral("--load=module-null-sink sink_name=%1 rate=48000 channels=1").arg(kSink),
             QStringLiteral("--load=module-remap-source master=%1.monitor source_name=%1_input channels=1").arg(kSink),
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket_});
        if (!server_->waitForStarted()) return false;
        // Waits on the server itself: it answers once it takes clients.
        const QDeadlineTimer deadline(20000);
        while (pactl({"set-default-source", QString::fromLatin1(kSink) + "_input"}) != 0) {
            if (deadline.hasExpired() || server_->state() == QProcess::NotRunning) return false;
            QThread::msleep(20);
        }
        return true;
    }
    // The program's own environment made a client of this server.
    void becomeClient() const
    {
        for (const char *name : {"PULSE_SERVER", "PULSE_CLIENTCONFIG", "XDG_RUNTIME_DIR"})
            qputenv(name, environment_.value(QString::fromLatin1(name)).toLocal8Bit());
    }
    int pactl(const QStringList &arguments, QString *out = nullptr) const
    {
        QProcess tool;
        tool.setProcessEnvironment(environment_);
        tool.start(QStringLiteral("pactl"), arguments);
        if (!tool.waitForFinished(10000)) return -1;
        if (out) *out = QString::fromUtf8(tool.readAllStandardOutput());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    // Whether a program records from the server now: a client's stream, not the remapped source's
    // own, which records from the monitor all along and has no client (a "-" in the third column).
    bool recorded() const
    {
        QString outputs;
        if (pactl({"list", "short", "source-outputs"}, &outputs) != 0) return false;
        for (const QString &line : outputs.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() > 2 && fields[2] != QLatin1String("-")) return true;
        }
        return false;
    }
    // The file played into the sink, to its end.
    bool play(const QString &wav) const
    {
        QProcess player;
        player.setProcessEnvironment(environment_);
        player.start(QStringLiteral("paplay"), {QStringLiteral("--device=") + kSink, wav});
        return player.waitForFinished(60000) && player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0;
    }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> server_;
};

}  // namespace soundserver
