// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player: the game's thread hands each play over to libpulse's own thread, which holds one context
// and one short stream per play, cut off by the next.
#include "sound/pulseplayer.h"
#include "sound/pulseapi.h"
#include <cstdlib>
#include <memory>
#include <sys/eventfd.h>
#include <sys/time.h>
#include <system_error>
#include <unistd.h>

namespace sound {

namespace {
// A short buffer keeps the time from a press to the first sample heard small.
constexpr pa_usec_t kTargetLatency = 30'000, kStartAfter = 5'000;

class Locked {
public:
    Locked(const PulseApi *api, pa_threaded_mainloop *loop) : api_(api), loop_(loop)
    {
        api_->pa_threaded_mainloop_lock(loop_);
    }
    ~Locked() { api_->pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    const PulseApi *api_;
    pa_threaded_mainloop *loop_;
};
}  // namespace

struct PulsePlayer::Playback {
    PulsePlayer *owner;
    std::vector<std::int16_t> samples;
    std::size_t sent = 0;
    pa_stream *stream = nullptr;
    pa_operation *drain = nullptr;
};

struct PulsePlayer::Events {
    static void woken(pa_mainloop_api *, pa_io_event *, int fd, pa_io_event_flags_t, void *self)
    {
        std::uint64_t count;
        while (read(fd, &count, sizeof count) > 0) {}
        static_cast<PulsePlayer *>(self)->takeHanded();
    }
    static void retryDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *self)
    {
        auto *player = static_cast<PulsePlayer *>(self);
        api->time_free(event);
        player->retry_ = nullptr;
        if (player->waiting_) player->connect();
    }
};

PulsePlayer::~PulsePlayer()
{
    if (loader_.joinable()) loader_.join();
    delete handed_.exchange(nullptr);
    if (!loaded_) return;
    api_->pa_threaded_mainloop_lock(loop_);
    pa_mainloop_api *events = api_->pa_threaded_mainloop_get_api(loop_);
    if (woken_) events->io_free(woken_);
    if (retry_) events->time_free(retry_);
    cutOff();
    dropContext();
    api_->pa_threaded_mainloop_unlock(loop_);
    api_->pa_threaded_mainloop_stop(loop_);
    api_->pa_threaded_mainloop_free(loop_);
    close(wake_);
}

void PulsePlayer::endNow()
{
    if (!loaded_) return;
    Locked locked(api_, loop_);
    cutOff();
    waiting_.reset();
    dropContext();
}

void PulsePlayer::dropContext()
{
    if (!context_) return;
    api_->pa_context_set_state_callback(context_, nullptr, nullptr);
    api_->pa_context_disconnect(context_);
    api_->pa_context_unref(context_);
    context_ = nullptr;
}

void PulsePlayer::start()
{
    if (loader_.joinable() || loaded_ || noThread_) return;
    try {
        startLoader();
    } catch (const std::system_error &) {
        noThread_ = true;  // the process may start no more threads: the game plays on silently
        delete handed_.exchange(nullptr);
    }
}

void PulsePlayer::startLoader()
{
    loader_ = std::thread([this] {
        const PulseApi *api = pulseApi();
        if (!api) return;
        const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wake < 0) return;
        pa_threaded_mainloop *loop = api->pa_threaded_mainloop_new();
        if (!loop || api->pa_threaded_mainloop_start(loop) < 0) {
            if (loop) api->pa_threaded_mainloop_free(loop);
            close(wake);
            return;
        }
        api_ = api;
        loop_ = loop;
        wake_ = wake;
        Locked locked(api_, loop_);
        pa_mainloop_api *events = api_->pa_threaded_mainloop_get_api(loop_);
        woken_ = events->io_new(events, wake_, PA_IO_EVENT_INPUT, &Events::woken, this);
        connect();
        // From here on a play wakes the loop; one handed over before is taken now.
        loaded_ = true;
        takeHanded();
    });
}

void PulsePlayer::connect()
{
    lastTry_ = std::chrono::steady_clock::now();
    dropContext();
    pa_proplist *properties = api_->pa_proplist_new();
    api_->pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Ondileta");
    api_->pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, ONDILETA_APP_ID);
    api_->pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, ONDILETA_APP_ID);
    api_->pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context_ = api_->pa_context_new_with_proplist(api_->pa_threaded_mainloop_get_api(loop_), "Ondileta", properties);
    api_->pa_proplist_free(properties);
    if (!context_) return;
    api_->pa_context_set_state_callback(context_, &PulsePlayer::contextChanged, this);
    // Never start a server of our own: where the desktop has none, the game is silent.
    api_->pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

// A server that went away may be back: it is tried again now, or once the last try is old enough,
// and what is waiting plays once it answers (if it is still fresh then).
void PulsePlayer::retry()
{
    if (retry_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!lastTry_ || now - *lastTry_ >= kRetryAfter) {
        connect();
        return;
    }
    const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(*lastTry_ + kRetryAfter - now).count();
    struct timeval at;
    gettimeofday(&at, nullptr);
    const long long micros = at.tv_usec + wait;
    at.tv_sec += static_cast<time_t>(micros / 1'000'000);
    at.tv_usec = static_cast<suseconds_t>(micros % 1'000'000);
    pa_mainloop_api *events = api_->pa_threaded_mainloop_get_api(loop_);
    retry_ = events->time_new(events, &at, &Events::retryDue, this);
}

void PulsePlayer::contextChanged(pa_context *context, void *self)
{
    auto *player = static_cast<PulsePlayer *>(self);
    const pa_context_state_t state = player->api_->pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && player->waiting_) {
        Sound sound = std::move(*player->waiting_);
        player->waiting_.reset();
        if (std::chrono::steady_clock::now() - sound.asked < kStaleAfter) player->begin(std::move(sound));
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        player->waiting_.reset();
    }
}

void PulsePlayer::play(const QStringList &clips)
{
    if (noThread_) return;
    handToSoundThread(clips_.join(clips));
}

void PulsePlayer::stop() { handToSoundThread({}); }

// A play or stop not yet taken is replaced: it would have been cut off at once anyway.
void PulsePlayer::handToSoundThread(Sound sound)
{
    const bool silent = sound.samples.empty();
    delete handed_.exchange(new Sound(std::move(sound)));
    if (loaded_) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
    } else if (!silent) {
        start();
    }
}

void PulsePlayer::takeHanded()
{
    const std::unique_ptr<Sound> sound(handed_.exchange(nullptr));
    if (sound) switchTo(std::move(*sound));
}

void PulsePlayer::switchTo(Sound sound)
{
    cutOff();
    waiting_.reset();
    if (sound.samples.empty()) return;
    const pa_context_state_t state = context_ ? api_->pa_context_get_state(context_) : PA_CONTEXT_FAILED;
    if (state == PA_CONTEXT_READY) {
        begin(std::move(sound));
        return;
    }
    waiting_ = std::move(sound);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) retry();
}

void PulsePlayer::begin(Sound sound)
{
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sound.rate), 1};
    pa_stream *stream = api_->pa_stream_new(context_, "Ondileta", &format, nullptr);
    if (!stream) return;
    auto *playback = new Playback{this, std::move(sound.samples), 0, stream, nullptr};
    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(api_->pa_usec_to_bytes(kTargetLatency, &format));
    attributes.prebuf = static_cast<std::uint32_t>(api_->pa_usec_to_bytes(kStartAfter, &format));
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    api_->pa_stream_set_write_callback(stream, &PulsePlayer::writable, playback);
    current_ = playback;
    if (api_->pa_stream_connect_playback(stream, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        cutOff();
}

// The whole play goes to the server at its first request, beyond the short buffer asked for: held
// there, it plays on whole however long a busy machine keeps this program waiting, and a cut-off
// still drops it at once with the stream.
void PulsePlayer::writable(pa_stream *stream, size_t, void *p)
{
    auto *playback = static_cast<Playback *>(p);
    const PulseApi *api = playback->owner->api_;
    const std::size_t now = (playback->samples.size() - playback->sent) * sizeof(std::int16_t);
    if (now > 0) {
        api->pa_stream_write(stream, playback->samples.data() + playback->sent, now, nullptr, 0, PA_SEEK_RELATIVE);
        playback->sent += now / sizeof(std::int16_t);
    }
    if (playback->sent == playback->samples.size() && !playback->drain) {
        api->pa_stream_set_write_callback(stream, nullptr, nullptr);
        playback->drain = api->pa_stream_drain(stream, &PulsePlayer::drained, playback);
    }
}

void PulsePlayer::drained(pa_stream *, int, void *p)
{
    auto *playback = static_cast<Playback *>(p);
    PulsePlayer *owner = playback->owner;
    owner->api_->pa_operation_unref(playback->drain);
    playback->drain = nullptr;
    if (owner->current_ == playback) owner->cutOff();
}

void PulsePlayer::cutOff()
{
    Playback *playback = current_;
    if (!playback) return;
    current_ = nullptr;
    if (playback->drain) {
        api_->pa_operation_cancel(playback->drain);
        api_->pa_operation_unref(playback->drain);
    }
    api_->pa_stream_set_write_callback(playback->stream, nullptr, nullptr);
    api_->pa_stream_disconnect(playback->stream);
    api_->pa_stream_unref(playback->stream);
    delete playback;
}

std::unique_ptr<Player> makePlayer() { return std::make_unique<PulsePlayer>(); }

}  // namespace sound
