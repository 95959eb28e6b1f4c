// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The writer of one child's record: a thread of its own takes the game's events and appends
// them, so that the game's thread never waits on the disk or on another game's lock.
#pragma once
#include "record/recordline.h"
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace record {

class Writer {
public:
    // The record of `child` in `directory`; nothing is touched until the first event comes.
    // `say` takes the one-line messages meant for standard error.
    Writer(QString directory, QString child, std::function<void(const QString &)> say = {});
    // Writes what is still waiting, then ends the thread.
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // Without its thread (the process may start no more), nothing of the record is kept.
    bool running() const { return thread_.joinable(); }

    // Returns at once, never waiting on the disk or the lock, so that the game's thread may post.
    void post(Event event);
    // Waits until every event posted so far is written (or has failed), at most `most`; true
    // when none is left. For the end of the program, and for tests.
    bool drain(std::chrono::milliseconds most);
    // The program is ending: the lock is no longer waited for, what is left is written at once.
    void hurry() { hurry_ = true; }

    // How long the lock is waited for before it is taken for stale: once, for the whole run.
    void setLockPatience(std::chrono::milliseconds patience) { patience_ = patience; }

    // The record's file: known once the first event has been written (on the writer's thread).
    const QString &path() const { return path_; }

private:
    void run();
    void write(const Event &event);
    bool prepare();
    bool checkOnce();
    bool refuse(const QString &what);
    void failed(const QString &why);

    const QString directory_, child_;
    QString path_;  // chosen on the writer's thread, at the first event
    std::function<void(const QString &)> say_;
    std::chrono::milliseconds patience_{2000};

    // Touched by the writer's thread alone.
    bool checked_ = false;  // the record was read through once and found sound (or moved aside)
    bool refused_ = false;  // never written: a damaged record that could not be moved aside, or
                            // a folder or file others could have put there or could change
    bool folderChecked_ = false;
    bool lockPassedBy_ = false;  // found held all the patience long, or failing: not waited for again
    bool toldFailure_ = false;
    std::atomic<bool> hurry_{false};

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Event> queue_;
    quint64 posted_ = 0, written_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace record
