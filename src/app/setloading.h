// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A chosen word set read and made ready on a thread of its own, so that the window's thread never
// waits on the disk; the set is handed back on the application's thread.
#pragma once
#include "game/playableset.h"
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

namespace app {

class SetLoading {
public:
    // Reads the set in `file`, its pictures drawn for `placePixels`; `ready` is called on the
    // application's thread, which must be made already, with the set (playable or not: its lines
    // say why not).
    SetLoading(QString file, QSize placePixels, std::function<void(std::shared_ptr<const game::PlayableSet>)> ready);
    // A set still being read (from a share that does not answer, say) is left to finish alone and
    // dropped.
    ~SetLoading();
    SetLoading(const SetLoading &) = delete;
    SetLoading &operator=(const SetLoading &) = delete;

    const QString &file() const { return file_; }

    struct Handover;

private:
    QString file_;
    std::shared_ptr<Handover> handover_;
    std::thread thread_;
};

}  // namespace app
