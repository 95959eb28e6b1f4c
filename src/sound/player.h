// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the game's clips through the desktop's sound server, never holding up the window.
#pragma once
#include "sound/output.h"
#include "sound/wavclip.h"
#include <QHash>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

struct pa_context;
struct pa_io_event;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

namespace sound {

struct PulseApi;

// The game's thread only hands each play or stop over and wakes the sound thread, which does all
// the talking to the server: it never waits on the server or on the sound thread's lock.
class Player final : public Output {
public:
    Player() = default;
    ~Player() override;
    Player(const Player &) = delete;
    Player &operator=(const Player &) = delete;

    // Loads the sound library and connects to the server on a thread of its own. A play before
    // that starts it too, and is heard once the server answers; wherever there is no server,
    // clips are dropped without a word.
    void start();
    void play(const QStringList &clips) override;
    void stop() override;
    // At the program's end: what plays is cut off and the server let go of now, before the last
    // moments of the process, which may be long on a busy machine. The one call that takes the
    // sound thread's lock, which that thread never holds for long.
    void endNow();

    // The gap between two clips of one play.
    static constexpr int kGapMilliseconds = 60;
    // A server that could not be reached is tried again when a sound is wanted, but no sooner
    // than this after the last try: where there is none, each try costs a few milliseconds.
    static constexpr std::chrono::seconds kRetryAfter{3};

private:
    struct Playback;
    struct Sound {
        int rate = 0;
        std::vector<std::int16_t> samples;  // none: a stop
        std::chrono::steady_clock::time_point asked;
    };

    Sound joinClips(const QStringList &clips);
    const std::optional<Clip> &clip(const QString &path);
    void handToSoundThread(Sound sound);
    void startLoader();
    // On the sound thread, with its lock held:
    void takeHanded();
    void switchTo(Sound sound);
    void retry();
    void connect();
    void dropContext();
    void begin(Sound sound);
    void cutOff();
    struct Events;  // the sound loop's calls of the wake-up and of the retry
    static void contextChanged(pa_context *context, void *self);
    static void writable(pa_stream *stream, size_t bytes, void *playback);
    static void drained(pa_stream *stream, int success, void *playback);

    std::thread loader_;
    bool noThread_ = false;  // no thread could be had for the loader: silent for good
    std::atomic<bool> loaded_{false};
    std::atomic<Sound *> handed_{nullptr};  // the last play or stop, not yet taken by the sound thread
    int wake_ = -1;                         // an eventfd: written to say that something was handed
    const PulseApi *api_ = nullptr;
    pa_threaded_mainloop *loop_ = nullptr;
    pa_io_event *woken_ = nullptr;
    pa_time_event *retry_ = nullptr;
    std::optional<std::chrono::steady_clock::time_point> lastTry_;
    pa_context *context_ = nullptr;
    Playback *current_ = nullptr;
    std::optional<Sound> waiting_;  // asked for while the server was being reached
    QHash<QString, std::optional<Clip>> clips_;
};

}  // namespace sound
