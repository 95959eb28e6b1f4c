// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The set read and made ready beside the window, and queued to its thread.
#include "app/setloading.h"
#include "game/setgame.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <mutex>
#include <system_error>

namespace app {

// The set goes to the application only while the SetLoading that asked for it lives.
struct SetLoading::Handover {
    std::mutex mutex;
    bool wanted = true;
};

namespace {
void load(const QString &file, QSize pixels, const std::function<void(std::shared_ptr<const game::PlayableSet>)> &ready,
          const std::shared_ptr<SetLoading::Handover> &to)
{
    const game::Level level = game::namesLevel();
    auto set = std::make_shared<const game::PlayableSet>(
        game::prepareSet(file, pixels, level.loudness, level.peak, game::nameFits));
    const std::lock_guard lock(to->mutex);  // held only while the set is queued
    if (!to->wanted) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [ready, set, to] {
            if (to->wanted) ready(set);  // on the application's thread, as the destructor
        },
        Qt::QueuedConnection);
}
}  // namespace

SetLoading::SetLoading(QString file, QSize placePixels,
                       std::function<void(std::shared_ptr<const game::PlayableSet>)> ready)
    : file_(std::move(file)), handover_(std::make_shared<Handover>())
{
    try {
        thread_ = std::thread(load, file_, placePixels, ready, handover_);
    } catch (const std::system_error &) {
        load(file_, placePixels, ready, handover_);  // no thread to be had: read here, once
    }
}

SetLoading::~SetLoading()
{
    {
        const std::lock_guard lock(handover_->mutex);
        handover_->wanted = false;
    }
    if (thread_.joinable()) thread_.detach();
}

}  // namespace app
