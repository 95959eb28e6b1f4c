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
#include <vector>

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
    // The first samples of a recording have come: only from then on is a word said kept. A sound
    // server may take a while to hand over the first, and what is said before that is lost.
    void hearing();
    // The recording is over: asked to, at the longest sound a set holds, or the microphone lost
    // (then `why` says so).
    void ended(const sound::Clip &taken, const QString &why);

private:
    void finish(const QString &why);
    void took(const char *data, qint64 bytes);
    void letGoOfSpent();

    class Taker;
    int mostSeconds_;
    // Qt Multimedia's PulseAudio source handles this thread's waiting events as it is deleted, calls
    // queued for this object among them. So a source has no parent to be deleted with, and is deleted
    // only where those calls find this object whole: never by deleteLater, which the thread's end
    // may leave waiting until this object's own deletion and so delete twice.
    QAudioSource *source_ = nullptr;
    std::vector<QAudioSource *> spent_;  // stopped, deleted once the call that stopped them is over
    std::unique_ptr<Taker> taker_;
    QTimer meter_;
    sound::Clip taken_;
    double peak_ = 0;
    bool recording_ = false;
    bool heard_ = false;    // `hearing` said for this recording
    bool closing_ = false;  // being deleted: a start still queued records nothing
};

}  // namespace words
