// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record read and the round chosen beside the window, the answer queued to its thread.
#include "app/practicechoice.h"
#include "language/text.h"
#include "practice/roundchoice.h"
#include "record/childfiles.h"
#include "record/recordreader.h"
#include <QCoreApplication>
#include <QDir>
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
// What is said of the record before the round: why it is not used or cannot be read, and then,
// with no round to be had of it, that the usual game starts.
QStringList toldOf(const record::Reading &reading, const QString &child, const QString &directory, bool usualGame,
                   bool ofSet)
{
    const auto line = [](const QString &words) { return QStringLiteral("ondileta: --practice: ") + words; };
    if (!reading.refused.isEmpty())
        return {line(
            language::tr("message", "el registro no se usa: %1; empieza la partida de siempre").arg(reading.refused))};
    QStringList lines;
    for (const QString &copy : reading.unreadCopies) lines.append(line(copy));
    const QDir dir(directory);
    const QString path = dir.filePath(record::chosenFileName(
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), child));
    if (!reading.unreadable.isEmpty())
        lines.append(line(
            usualGame ? language::tr("message", "no se puede leer el registro %1 (%2); empieza la partida de siempre")
                            .arg(path, reading.unreadable)
                      : language::tr("message", "no se puede leer el registro %1 (%2)").arg(path, reading.unreadable)));
    else if (usualGame) lines.append(nothingToPractise(child, ofSet));
    return lines;
}

void choose(const QString &directory, const QString &child, QDate today,
            const std::function<void(std::vector<int>)> &chosen, const std::function<void(const QString &)> &say,
            const std::optional<PracticeSet> &set, const std::shared_ptr<PracticeChoice::Handover> &to)
{
    const record::Reading reading = record::readChildRecord(directory, child);
    std::vector<int> round = set ? practice::chooseSetRound(set->id, set->words, reading.games, today)
                                 : practice::chooseRound(reading.games, today);
    const QStringList lines = toldOf(reading, record::childName(child), directory, round.empty(), set.has_value());
    const std::lock_guard lock(to->mutex);  // held only while the choice is queued
    if (!to->wanted) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [chosen, say, lines, to, round = std::move(round)]() mutable {
            if (!to->wanted) return;  // on the application's thread, as the destructor
            if (say)
                for (const QString &l : lines) say(l);
            chosen(std::move(round));
        },
        Qt::QueuedConnection);
}
}  // namespace

PracticeChoice::PracticeChoice(QString directory, QString child, QDate today,
                               std::function<void(std::vector<int>)> chosen, std::function<void(const QString &)> say,
                               std::optional<PracticeSet> set)
    : handover_(std::make_shared<Handover>())
{
    try {
        thread_ = std::thread(choose, directory, child, today, chosen, say, set, handover_);
    } catch (const std::system_error &) {
        choose(directory, child, today, chosen, say, set, handover_);  // no thread to be had: read here, once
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

QString nothingToPractise(const QString &child, bool ofSet)
{
    if (ofSet)
        return QStringLiteral("ondileta: ") +
               (child.isEmpty() ? language::tr("message",
                                               "--practice: todav\u00eda no ha salido ninguna palabra de este juego "
                                               "de palabras en el registro; empieza la partida de siempre")
                                : language::tr("message",
                                               "--practice: todav\u00eda no ha salido ninguna palabra de este juego "
                                               "de palabras en el registro de %1; empieza la partida de siempre")
                                      .arg(child));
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
