// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record read and the round chosen beside the window, the answer queued to its thread.
#include "app/practicechoice.h"
#include "practice/roundchoice.h"
#include "record/recordreader.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <system_error>

namespace app {

namespace {
void choose(const QString &directory, const QString &child, QDate today,
            const std::function<void(std::vector<int>)> &chosen)
{
    std::vector<int> round = practice::chooseRound(record::readChildRecord(directory, child).games, today);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [chosen, round = std::move(round)]() mutable { chosen(std::move(round)); },
        Qt::QueuedConnection);
}
}  // namespace

PracticeChoice::PracticeChoice(QString directory, QString child, QDate today,
                               std::function<void(std::vector<int>)> chosen)
{
    try {
        thread_ = std::thread(choose, directory, child, today, chosen);
    } catch (const std::system_error &) {
        choose(directory, child, today, chosen);  // no thread to be had: read here, once
    }
}

PracticeChoice::~PracticeChoice()
{
    if (thread_.joinable()) thread_.join();
}

QString nothingToPractise(const QString &child)
{
    return QStringLiteral(
               "ondileta: --practice: todav\u00eda no ha salido ning\u00fan nombre en el registro%1; empieza la "
               "partida de siempre")
        .arg(child.isEmpty() ? QString() : QStringLiteral(" de %1").arg(child));
}

}  // namespace app
