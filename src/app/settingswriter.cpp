// The writing thread: started for a burst of choices, it writes until none is left and ends.
#include "app/settingswriter.h"
#include <QMap>
#include <QSettings>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace app {

struct SettingsWriter::State {
    QString file;
    std::function<void(const QString &)> warn;
    std::mutex mutex;
    std::condition_variable idle;
    QMap<QString, QVariant> pending;  // kept but not yet written
    bool running = false;             // a thread is writing, or about to
    bool warned = false;
};

namespace {
using State = SettingsWriter::State;

// Qt's own writer keeps the other keys of the file and replaces it whole, under its lock file.
void write(State &s, const QMap<QString, QVariant> &values)
{
    QSettings settings(s.file, QSettings::IniFormat);
    for (auto v = values.cbegin(); v != values.cend(); ++v) settings.setValue(v.key(), v.value());
    settings.sync();
    if (settings.status() == QSettings::NoError || s.warned) return;
    s.warned = true;
    const QString line = QStringLiteral("ondileta: %1: the choice could not be saved; it holds for this run only")
                             .arg(s.file);
    if (s.warn) s.warn(line);
    else std::fprintf(stderr, "%s\n", qPrintable(line));
}

void writeWhilePending(const std::shared_ptr<State> &s)
{
    std::unique_lock lock(s->mutex);
    while (!s->pending.isEmpty()) {
        const QMap<QString, QVariant> values = std::exchange(s->pending, {});
        lock.unlock();
        write(*s, values);
        lock.lock();
    }
    s->running = false;
    s->idle.notify_all();
}
}  // namespace

SettingsWriter::SettingsWriter(QString file, std::function<void(const QString &)> warn)
    : state_(std::make_shared<State>())
{
    state_->file = std::move(file);
    state_->warn = std::move(warn);
}

SettingsWriter::~SettingsWriter() { finish(std::chrono::seconds(2)); }

void SettingsWriter::keep(const QString &key, const QVariant &value)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->pending.insert(key, value);
        if (state_->running) return;  // the thread at work takes it up
        state_->running = true;
    }
    try {
        std::thread(writeWhilePending, state_).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the choice is written here, as it always was.
        writeWhilePending(state_);
    }
}

bool SettingsWriter::finish(std::chrono::milliseconds within)
{
    std::unique_lock lock(state_->mutex);
    return state_->idle.wait_for(lock, within, [this] { return !state_->running; });
}

}  // namespace app
