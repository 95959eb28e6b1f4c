// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The writing thread: started for a burst of choices, it writes until none is left and ends.
#include "settings/settingswriter.h"
#include "language/printable.h"
#include "language/text.h"
#include "settings/settings.h"
#include "settings/settingsdisk.h"
#include "settings/settingsfile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace settings {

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

// A file the game makes is the account's alone, like the record.
constexpr unsigned kNewFileMode = 0600;

// A value as the file holds it; a name is written as it is, the empty one too.
QString fileText(const QString &key, const QVariant &value)
{
    const SettingKey *known = findSettingKey(key);
    if (known && known->type == SettingType::Folders) return value.toStringList().join(QLatin1Char(';'));
    return !known || known->type == SettingType::Text || known->type == SettingType::Folder
               ? value.toString()
               : settingText(*known, value);
}

// Each value's line is set in the file as the game reads it, and the rest of the file is left
// byte for byte: comments, other keys, quotes, a name in another encoding.
bool writeValues(const QString &path, const QMap<QString, QVariant> &values)
{
    QString target = path;
    // A link (to a folder of dotfiles, say) stays a link: its target is what changes.
    if (const QFileInfo info(path); info.isSymLink() && info.exists()) target = info.canonicalFilePath();
    if (!QDir().mkpath(QFileInfo(target).path())) return false;
    // The lock Qt's settings take, as older games took it for M: games on one account take turns.
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!lock.lock()) return false;
    const settingsfile::Loaded old = settingsfile::load(target);
    // A file not read whole (too long, a pipe, a folder) is not written over.
    if ((old.status != settingsfile::Loaded::Read && old.status != settingsfile::Loaded::Missing) || old.cut)
        return false;
    QByteArray bytes = old.bytes;
    for (auto v = values.cbegin(); v != values.cend(); ++v) {
        const std::optional<QByteArray> next =
            settingsfile::withValue(bytes, v.key().section(QLatin1Char('/'), 0, 0).toUtf8(),
                                    v.key().section(QLatin1Char('/'), 1).toUtf8(), fileText(v.key(), v.value()));
        if (!next) return false;
        bytes = *next;
    }
    if (old.status == settingsfile::Loaded::Read && bytes == old.bytes) return true;
    return settingsfile::replace(target, bytes, old.status == settingsfile::Loaded::Read ? old.mode : kNewFileMode);
}

void write(State &s, const QMap<QString, QVariant> &values)
{
    if (writeValues(s.file, values) || s.warned) return;
    s.warned = true;
    const QString line =
        language::tr("message", "ondileta: %1: no se ha podido guardar la elecci\u00f3n; vale solo para esta partida")
            .arg(s.file);
    if (s.warn) s.warn(line);
    else std::fprintf(stderr, "%s\n", qPrintable(language::printable(line)));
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

}  // namespace settings
