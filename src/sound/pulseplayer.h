// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the game's clips through the desktop's sound server, never holding up the window.
#pragma once
#include "sound/cliplibrary.h"
#include "sound/player.h"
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
class PulsePlayer final : public Player {
public:
    PulsePlayer() = default;
    ~PulsePlayer() override;
    PulsePlayer(const PulsePlayer &) = delete;
    PulsePlayer &operator=(const PulsePlayer &) = delete;

    // Loads libpulse and connects to the server on a thread of its own; where there is no server,
    // clips are dropped without a word.
    void start() override;
    void play(const QStringList &clips) override;
    void stop() override;
    void keep(const QString &path, SharedClip clip) override { clips_.keep(path, std::move(clip)); }
    // The one call that takes the sound thread's lock, which that thread never holds for long.
    void endNow() override;
    // A server that could not be reached is tried again when a sound is wanted, but no sooner
    // than this after the last try: where there is none, each try costs a few milliseconds.
    static constexpr std::chrono::seconds kRetryAfter{3};

private:
    struct Playback;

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
    ClipLibrary clips_;
};

}  // namespace sound
