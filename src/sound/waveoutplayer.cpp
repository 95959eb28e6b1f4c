// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player on Windows: a thread of its own holds one waveOut device, kept open between plays
// of one rate, with one buffer per play, cut off by the next.
#include "sound/waveoutplayer.h"
#include "sound/winmmapi.h"
#include <system_error>
#include <vector>

namespace sound {

struct WaveOutPlayer::Playback {
    std::vector<std::int16_t> samples;
    WAVEHDR header{};
};

namespace {
HWAVEOUT deviceOf(void *device) { return static_cast<HWAVEOUT>(device); }
}  // namespace

WaveOutPlayer::WaveOutPlayer()
    : wake_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), done_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      finished_(::CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    if (!wake_ || !done_ || !finished_) noThread_ = true;
}

WaveOutPlayer::~WaveOutPlayer()
{
    if (thread_.joinable()) {
        ending_ = true;
        ::SetEvent(wake_);
        thread_.join();
    }
    delete handed_.exchange(nullptr);
    for (void *event : {wake_, done_, finished_})
        if (event) ::CloseHandle(event);
}

void WaveOutPlayer::start()
{
    if (thread_.joinable() || noThread_) return;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        noThread_ = true;  // the process may start no more threads: the game plays on silently
        delete handed_.exchange(nullptr);
    }
}

void WaveOutPlayer::endNow()
{
    if (!thread_.joinable()) return;
    ending_ = true;
    ::SetEvent(wake_);
    ::WaitForSingleObject(finished_, DWORD(kEndWait.count()));
}

void WaveOutPlayer::play(const QStringList &clips)
{
    if (noThread_) return;
    handToSoundThread(clips_.join(clips));
}

void WaveOutPlayer::stop() { handToSoundThread({}); }

// A play or stop not yet taken is replaced: it would have been cut off at once anyway.
void WaveOutPlayer::handToSoundThread(Sound sound)
{
    if (noThread_) return;
    const bool silent = sound.samples.empty();
    delete handed_.exchange(new Sound(std::move(sound)));
    ::SetEvent(wake_);
    if (!silent) start();
}

void WaveOutPlayer::run()
{
    api_ = winmmApi();
    while (!ending_) {
        const HANDLE events[] = {wake_, done_};
        const DWORD woken = ::WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (ending_) break;
        if (woken == WAIT_OBJECT_0) {
            const std::unique_ptr<Sound> sound(handed_.exchange(nullptr));
            if (sound) switchTo(std::move(*sound));
        } else {
            takeBackIfDone();
        }
    }
    closeDevice();
    ::SetEvent(finished_);
}

void WaveOutPlayer::switchTo(Sound sound)
{
    cutOff();
    if (sound.samples.empty() || !api_) return;
    // Asked for while winmm was being loaded or the device opened, long ago on a busy machine.
    const auto stale = [&] { return std::chrono::steady_clock::now() - sound.asked >= kStaleAfter; };
    if (stale() || !openDevice(sound.rate) || stale()) return;
    auto playback = std::make_unique<Playback>();
    playback->samples = std::move(sound.samples);
    playback->header.lpData = reinterpret_cast<LPSTR>(playback->samples.data());
    playback->header.dwBufferLength = DWORD(playback->samples.size() * sizeof(std::int16_t));
    const HWAVEOUT device = deviceOf(device_);
    if (api_->waveOutPrepareHeader(device, &playback->header, sizeof playback->header) != MMSYSERR_NOERROR) {
        closeDevice();
        return;
    }
    if (api_->waveOutWrite(device, &playback->header, sizeof playback->header) != MMSYSERR_NOERROR) {
        // The device went away (a headset unplugged, say): it is opened again for the next sound.
        api_->waveOutUnprepareHeader(device, &playback->header, sizeof playback->header);
        closeDevice();
        return;
    }
    current_ = std::move(playback);
}

// The device is opened once for plays of one rate: an open costs far more than the short delay
// the clips are to start within.
bool WaveOutPlayer::openDevice(int rate)
{
    if (device_ && deviceRate_ == rate) return true;
    closeDevice();
    const auto now = std::chrono::steady_clock::now();
    if (lastFailedOpen_ && now - *lastFailedOpen_ < kRetryAfter) return false;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = DWORD(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = DWORD(rate) * 2;
    HWAVEOUT device = nullptr;
    if (api_->waveOutGetNumDevs() == 0 ||
        api_->waveOutOpen(&device, WAVE_MAPPER, &format, DWORD_PTR(done_), 0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        lastFailedOpen_ = now;
        return false;
    }
    lastFailedOpen_.reset();
    device_ = device;
    deviceRate_ = rate;
    return true;
}

void WaveOutPlayer::closeDevice()
{
    cutOff();
    if (!device_) return;
    api_->waveOutReset(deviceOf(device_));
    api_->waveOutClose(deviceOf(device_));
    device_ = nullptr;
    deviceRate_ = 0;
}

// A reset gives every buffer back at once, marked done.
void WaveOutPlayer::cutOff()
{
    if (!current_) return;
    const HWAVEOUT device = deviceOf(device_);
    api_->waveOutReset(device);
    api_->waveOutUnprepareHeader(device, &current_->header, sizeof current_->header);
    current_.reset();
}

void WaveOutPlayer::takeBackIfDone()
{
    if (!current_ || !(current_->header.dwFlags & WHDR_DONE)) return;
    api_->waveOutUnprepareHeader(deviceOf(device_), &current_->header, sizeof current_->header);
    current_.reset();
}

std::unique_ptr<Player> makePlayer() { return std::make_unique<WaveOutPlayer>(); }

}  // namespace sound
