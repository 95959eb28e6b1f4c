// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record read and the round chosen beside the window, the answer queued to its thread.
#include "app/practicechoice.h"
#include "language/text.h"
#include "practice/roundchoice.h"
#include "record/recordreader.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <mutex>
#include <system_error>

namespace app {

// The choice goes to the application only while the PracticeChoice that asked for it lives.
struct PracticeChoice::Handover {
    std::mutex mutex;
    bool wanted = true;
};

namespace {
void choose(const QString &directory, const QString &child, QDate today,
            const std::function<void(std::vector<int>)> &chosen, const std::shared_ptr<PracticeChoice::Handover> &to)
{
    std::vector<int> round = practice::chooseRound(record::readChildRecord(directory, child).games, today);
    const std::lock_guard lock(to->mutex);  // held only while the choice is queued
    if (!to->wanted) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [chosen, to, round = std::move(round)]() mutable {
            if (to->wanted) chosen(std::move(round));  // on the application's thread, as the destructor
        },
        Qt::QueuedConnection);
}
}  // namespace

PracticeChoice::PracticeChoice(QString directory, QString child, QDate today,
                               std::function<void(std::vector<int>)> chosen)
    : handover_(std::make_shared<Handover>())
{
    try {
        thread_ = std::thread(choose, directory, child, today, chosen, handover_);
    } catch (const std::system_error &) {
        choose(directory, child, today, chosen, handover_);  // no thread to be had: read here, once
    }
}

PracticeChoice::~PracticeChoice()
{
    {
        const std::lock_guard lock(handover_->mutex);
        handover_->wanted = false;
    }
    if (thread_.joinable()) thread_.detach();
}

QString nothingToPractise(const QString &child)
{
    const QString line =
        child.isEmpty()
            ? language::tr("message",
                           "--practice: todav\u00eda no ha salido ning\u00fan nombre en el registro; empieza "
                           "la partida de siempre")
            : language::tr("message",
                           "--practice: todav\u00eda no ha salido ning\u00fan nombre en el registro de %1; "
                           "empieza la partida de siempre")
                  .arg(child);
    return QStringLiteral("ondileta: ") + line;
}

}  // namespace app
