// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the game's clips through Windows' own audio (waveOut), never holding up the window.
#pragma once
#include "sound/cliplibrary.h"
#include "sound/player.h"
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace sound {

struct WinmmApi;

// The game's thread only hands each play or stop over and sets the sound thread's event; the
// sound thread opens the device, writes the whole play to it in one buffer, and cuts it off when
// the next comes (a reset of the device, at once).
class WaveOutPlayer final : public Player {
public:
    WaveOutPlayer();
    ~WaveOutPlayer() override;
    WaveOutPlayer(const WaveOutPlayer &) = delete;
    WaveOutPlayer &operator=(const WaveOutPlayer &) = delete;

    // Loads winmm and opens the device on a thread of its own; where there is no device, clips
    // are dropped without a word.
    void start() override;
    void play(const QStringList &clips) override;
    void stop() override;
    void keep(const QString &path, SharedClip clip) override { clips_.keep(path, std::move(clip)); }
    // Asks the sound thread to cut off what plays and close the device, and waits for that a
    // short while at most.
    void endNow() override;

    // A device that could not be opened is tried again when a sound is wanted, but no sooner than
    // this after the last try.
    static constexpr std::chrono::seconds kRetryAfter{3};
    // How long the end waits for the sound thread to let go of the device.
    static constexpr std::chrono::milliseconds kEndWait{500};

private:
    struct Playback;
    void handToSoundThread(Sound sound);
    void run();
    // On the sound thread:
    void switchTo(Sound sound);
    bool openDevice(int rate);
    void closeDevice();
    void cutOff();
    void takeBackIfDone();

    ClipLibrary clips_;
    std::thread thread_;
    bool noThread_ = false;                 // no thread could be had: silent for good
    std::atomic<Sound *> handed_{nullptr};  // the last play or stop, not yet taken by the sound thread
    std::atomic<bool> ending_{false};
    void *wake_ = nullptr;      // an event: set to say that something was handed, or the end
    void *done_ = nullptr;      // an event the device sets as it gives a buffer back
    void *finished_ = nullptr;  // an event the sound thread sets once it has let go of the device

    // Touched by the sound thread alone.
    const WinmmApi *api_ = nullptr;
    void *device_ = nullptr;
    int deviceRate_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastFailedOpen_;
    std::unique_ptr<Playback> current_;
};

}  // namespace sound
