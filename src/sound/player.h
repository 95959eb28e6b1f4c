// Plays the game's clips through the desktop's sound server, never holding up the window.
#pragma once
#include "sound/output.h"
#include "sound/wavclip.h"
#include <QHash>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace sound {

struct PulseApi;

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

    // The gap between two clips of one play.
    static constexpr int kGapMilliseconds = 60;

private:
    struct Playback;
    struct Sound {
        int rate = 0;
        std::vector<std::int16_t> samples;
        std::chrono::steady_clock::time_point asked;
    };

    Sound join(const QStringList &clips);
    const std::optional<Clip> &clip(const QString &path);
    void startLoader();
    // With the sound thread's lock held:
    void connect();
    void begin(Sound sound);
    void cutOff();
    static void contextChanged(pa_context *context, void *self);
    static void writable(pa_stream *stream, size_t bytes, void *playback);
    static void drained(pa_stream *stream, int success, void *playback);

    std::thread loader_;
    bool noThread_ = false;  // no thread could be had for the loader: silent for good
    std::atomic<bool> loaded_{false};
    const PulseApi *api_ = nullptr;
    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    Playback *current_ = nullptr;
    std::optional<Sound> waiting_;  // asked for while the server was being reached
    std::mutex starting_;           // guards early_ and the change of loaded_
    std::optional<Sound> early_;    // asked for before the library was loaded
    QHash<QString, std::optional<Clip>> clips_;
};

}  // namespace sound
