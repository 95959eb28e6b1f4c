// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's microphone, recorded for a word's sound: on a thread of its own, so that the
// window never waits on the sound server.
#pragma once
#include "sound/wavclip.h"
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QAudioSource;

namespace words {

class Microphone : public QObject {
    Q_OBJECT
public:
    // Whether this build of the word maker records at all (it does where Qt Multimedia is).
    static bool builtIn();
    // The line for a build that does not.
    static QString notHere();

    explicit Microphone(int mostSeconds, QObject *parent = nullptr);
    ~Microphone() override;

    // Both called on the microphone's own thread (queued from the window's).
    // Starts recording from the system's default input, 16-bit mono; `ended` at once where there is none.
    void start();
    // Ends the recording: `ended` with what was taken.
    void stop();

signals:
    // The loudest sample since the last, from 0 to 1, some twenty times a second while recording.
    void level(double peak);
    // The recording is over: asked to, at the longest sound a set holds, or the microphone lost
    // (then `why` says so).
    void ended(const sound::Clip &taken, const QString &why);

private:
    void finish(const QString &why);
    void took(const char *data, qint64 bytes);

    class Taker;
    int mostSeconds_;
    QAudioSource *source_ = nullptr;
    std::unique_ptr<Taker> taker_;
    QTimer meter_;
    sound::Clip taken_;
    double peak_ = 0;
    bool recording_ = false;
};

}  // namespace words
