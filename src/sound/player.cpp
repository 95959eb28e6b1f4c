// The player: one context on libpulse's own thread, one short stream per play, cut off by the next.
#include "sound/player.h"
#include "sound/pulseapi.h"
#include <QFile>
#include <cstdlib>

namespace sound {

namespace {
// Short buffers keep the time from a press to the first sample heard small.
constexpr pa_usec_t kTargetLatency = 30'000, kStartAfter = 5'000;
// A clip asked for before the server answered is not worth hearing this much later.
constexpr auto kStaleAfter = std::chrono::milliseconds(400);

// Holds the loop's lock for a scope. libpulse runs its callbacks with this lock held, so none of
// them can run in between. It is for threads other than the loop's own: a callback already has the
// lock and must not take it again.
class Locked {
public:
    Locked(const PulseApi *api, pa_threaded_mainloop *loop) : api_(api), loop_(loop) { api_->pa_threaded_mainloop_lock(loop_); }
    ~Locked() { api_->pa_threaded_mainloop_unlock(loop_); }
    // A copy would unlock the loop a second time.
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    const PulseApi *api_;
    pa_threaded_mainloop *loop_;
};
}  // namespace

// What one stream's callbacks need. It lives on the heap because libpulse holds its address; begin
// makes it, current_ owns it and cutOff deletes it.
struct Player::Playback {
    Player *owner;
    std::vector<std::int16_t> samples;
    // Counted in samples, while libpulse counts in bytes.
    std::size_t sent = 0;
    pa_stream *stream = nullptr;
    pa_operation *drain = nullptr;
};

Player::~Player()
{
    // The loader sets api_, loop_ and loaded_, so none of them may be looked at before it has
    // ended.
    if (loader_.joinable()) loader_.join();
    if (!loaded_) return;
    api_->pa_threaded_mainloop_lock(loop_);
    cutOff();
    if (context_) {
        // Taken off first, so that the disconnect does not call contextChanged on a player that is
        // going away.
        api_->pa_context_set_state_callback(context_, nullptr, nullptr);
        api_->pa_context_disconnect(context_);
        api_->pa_context_unref(context_);
    }
    // The loop's thread needs the lock to finish, so stopping it with the lock held would wait for
    // ever.
    api_->pa_threaded_mainloop_unlock(loop_);
    api_->pa_threaded_mainloop_stop(loop_);
    api_->pa_threaded_mainloop_free(loop_);
}

void Player::start()
{
    // A loader that found no library or no loop stays joinable, so the attempt is made once and
    // later plays stay silent.
    if (loader_.joinable() || loaded_) return;
    loader_ = std::thread([this] {
        const PulseApi *api = pulseApi();
        if (!api) return;
        pa_threaded_mainloop *loop = api->pa_threaded_mainloop_new();
        if (!loop || api->pa_threaded_mainloop_start(loop) < 0) {
            if (loop) api->pa_threaded_mainloop_free(loop);
            return;
        }
        api_ = api;
        loop_ = loop;
        // Both locks are held until loaded_ is set. play and stop let go of starting_ before they
        // take the loop's lock, so the two are never waited for in opposite orders.
        Locked locked(api_, loop_);
        const std::lock_guard<std::mutex> starting(starting_);
        // Set before connect, so the play asked for during loading is there when the context
        // becomes ready. A moved-from optional still counts as filled, hence the reset after it.
        waiting_ = std::move(early_);
        early_.reset();
        connect();
        // Last, because play and stop take it, read under starting_, as leave to use api_ and
        // loop_.
        loaded_ = true;
    });
}

// Needs the loop's lock, which both callers hold. It also replaces a context that has failed or
// ended.
void Player::connect()
{
    if (context_) {
        // The old context must not report its end to contextChanged, which would drop the play
        // that is waiting for the new one.
        api_->pa_context_set_state_callback(context_, nullptr, nullptr);
        api_->pa_context_disconnect(context_);
        api_->pa_context_unref(context_);
    }
    pa_proplist *properties = api_->pa_proplist_new();
    api_->pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Ondileta");
    api_->pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, ONDILETA_APP_ID);
    api_->pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, ONDILETA_APP_ID);
    api_->pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context_ = api_->pa_context_new_with_proplist(api_->pa_threaded_mainloop_get_api(loop_), "Ondileta", properties);
    api_->pa_proplist_free(properties);
    // play treats a null context as a failed one and tries again.
    if (!context_) return;
    api_->pa_context_set_state_callback(context_, &Player::contextChanged, this);
    // Never start a server of our own: where the desktop has none, the game is silent.
    api_->pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

// Runs on libpulse's thread with the loop's lock held, so it may use waiting_ and call begin
// without locking. The states on the way to ready are passed over.
void Player::contextChanged(pa_context *context, void *self)
{
    auto *player = static_cast<Player *>(self);
    const pa_context_state_t state = player->api_->pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && player->waiting_) {
        Sound sound = std::move(*player->waiting_);
        player->waiting_.reset();
        // The age counts from the call to play: a context ready after 250 ms still plays the
        // sound, one ready after 450 ms drops it.
        if (std::chrono::steady_clock::now() - sound.asked < kStaleAfter) player->begin(std::move(sound));
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        player->waiting_.reset();
    }
}

const std::optional<Clip> &Player::clip(const QString &path)
{
    auto found = clips_.find(path);
    if (found == clips_.end()) {
        QFile file(path);
        // A failed read is kept as an empty optional, so the file is not tried again. The
        // reference returned is into clips_ and may not outlast the next insertion; join is done
        // with each before it asks for another.
        found = clips_.insert(path, file.open(QIODevice::ReadOnly) ? readWav(file.readAll()) : std::nullopt);
    }
    return *found;
}

// Clips of one play follow one another on one stream, with a short gap; a clip at another rate
// than the first, or one that cannot be read, is left out.
Player::Sound Player::join(const QStringList &clips)
{
    Sound sound;
    sound.asked = std::chrono::steady_clock::now();
    for (const QString &path : clips) {
        const std::optional<Clip> &c = clip(path);
        // A rate of 0 means no clip has been taken yet, so the first readable one with samples
        // sets the rate for the rest.
        if (!c || c->samples.empty() || (sound.rate && c->rate != sound.rate)) continue;
        // Put in before each clip but the first, so no silence follows the last and delays the end
        // of the stream.
        if (sound.rate) sound.samples.insert(sound.samples.end(), std::size_t(c->rate) * kGapMilliseconds / 1000, 0);
        sound.rate = c->rate;
        sound.samples.insert(sound.samples.end(), c->samples.begin(), c->samples.end());
    }
    return sound;
}

void Player::play(const QStringList &clips)
{
    // Done before any lock is taken, so reading files does not hold up libpulse's thread.
    Sound sound = join(clips);
    {
        const std::lock_guard<std::mutex> starting(starting_);
        if (!loaded_) {
            // Only the latest early play is kept, and one without samples clears it, as a stop
            // would.
            early_ = sound.samples.empty() ? std::nullopt : std::optional<Sound>(std::move(sound));
            // starting_ is still held here; start does not take it on this thread, and the new
            // thread waits for it until play returns.
            if (!loader_.joinable()) start();
            return;
        }
    }
    Locked locked(api_, loop_);
    cutOff();
    waiting_.reset();
    // The old sound is already cut off by now, so a play with nothing to hear acts as a stop.
    if (sound.samples.empty()) return;
    const pa_context_state_t state = context_ ? api_->pa_context_get_state(context_) : PA_CONTEXT_FAILED;
    if (state == PA_CONTEXT_READY) {
        begin(std::move(sound));
        return;
    }
    // A server that went away may be back: try it again, and play once it answers.
    waiting_ = std::move(sound);
    // While a context is still connecting nothing more is needed: contextChanged picks up waiting_
    // once it is ready.
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) connect();
}

void Player::stop()
{
    {
        const std::lock_guard<std::mutex> starting(starting_);
        // Forgets a play made during loading, which the loader would otherwise hand on to
        // waiting_.
        early_.reset();
        if (!loaded_) return;
    }
    Locked locked(api_, loop_);
    waiting_.reset();
    cutOff();
}

// Called with the loop's lock held, a ready context and no current playback, since play cuts off
// the old one before it begins or queues another.
void Player::begin(Sound sound)
{
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sound.rate), 1};
    pa_stream *stream = api_->pa_stream_new(context_, "Ondileta", &format, nullptr);
    if (!stream) return;
    auto *playback = new Playback{this, std::move(sound.samples), 0, stream, nullptr};
    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    // At 48000 samples a second, 30 ms of 16-bit mono is 1440 samples or 2880 bytes, and playing
    // starts once 5 ms, 480 bytes, are there. The fields set to -1 are left to the server.
    attributes.tlength = static_cast<std::uint32_t>(api_->pa_usec_to_bytes(kTargetLatency, &format));
    attributes.prebuf = static_cast<std::uint32_t>(api_->pa_usec_to_bytes(kStartAfter, &format));
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    api_->pa_stream_set_write_callback(stream, &Player::writable, playback);
    // Set before connecting, so that cutOff can free the playback if the connection is refused.
    current_ = playback;
    if (api_->pa_stream_connect_playback(stream, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
        cutOff();
}

void Player::writable(pa_stream *stream, size_t bytes, void *p)
{
    auto *playback = static_cast<Playback *>(p);
    const PulseApi *api = playback->owner->api_;
    const std::size_t left = (playback->samples.size() - playback->sent) * sizeof(std::int16_t);
    // Whole samples only: asked for 7 bytes with 10 left, it sends 6, which is 3 samples.
    const std::size_t now = std::min(bytes, left) & ~std::size_t(1);
    if (now > 0) {
        // With no free callback given, libpulse copies the data, so the samples may be deleted
        // with the playback.
        api->pa_stream_write(stream, playback->samples.data() + playback->sent, now, nullptr, 0, PA_SEEK_RELATIVE);
        playback->sent += now / sizeof(std::int16_t);
    }
    // All is handed over but not yet heard. The drain calls drained once the server has played it;
    // cutting off here would lose the end.
    if (playback->sent == playback->samples.size() && !playback->drain) {
        api->pa_stream_set_write_callback(stream, nullptr, nullptr);
        playback->drain = api->pa_stream_drain(stream, &Player::drained, playback);
    }
}

void Player::drained(pa_stream *, int, void *p)
{
    auto *playback = static_cast<Playback *>(p);
    Player *owner = playback->owner;
    // Let go of and cleared first, so that cutOff does not cancel an operation that is already
    // done.
    owner->api_->pa_operation_unref(playback->drain);
    playback->drain = nullptr;
    if (owner->current_ == playback) owner->cutOff();
}

// Needs the loop's lock. Does nothing when no sound is playing.
void Player::cutOff()
{
    Playback *playback = current_;
    if (!playback) return;
    current_ = nullptr;
    if (playback->drain) {
        // Without this drained could still be called with a playback already deleted; the write
        // callback is taken off below for the same reason.
        api_->pa_operation_cancel(playback->drain);
        api_->pa_operation_unref(playback->drain);
    }
    api_->pa_stream_set_write_callback(playback->stream, nullptr, nullptr);
    api_->pa_stream_disconnect(playback->stream);
    api_->pa_stream_unref(playback->stream);
    delete playback;
}

}  // namespace sound
