// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the child's choices in the user's settings file from a thread of its own, so that a slow
// disk or a lock left by another machine never holds the window up.
#pragma once
#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>

namespace settings {

class SettingsWriter {
public:
    // warn is called once, from the writing thread, the first time a choice cannot be kept.
    explicit SettingsWriter(QString file, std::function<void(const QString &)> warn = {});
    // Gives a write under way a moment to end, then leaves it.
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter &) = delete;
    SettingsWriter &operator=(const SettingsWriter &) = delete;

    // Never waits: the value is written soon, and of a burst of choices the last one stays.
    void keep(const QString &key, const QVariant &value);
    // Waits up to the time given until everything kept so far is on disk (or has failed); true
    // when nothing is left to write.
    bool finish(std::chrono::milliseconds within);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace settings
