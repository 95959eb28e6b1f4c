// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Appending to the record: one write of a whole line (continued after a short one) to the end of
// the file, under the folder's lock; a damaged record moved aside first, a cut-off last line
// trimmed away. The file operations themselves are the system's (recordfile.h).
#include "record/recordwriter.h"
#include "language/printable.h"
#include "language/text.h"
#include "record/childfiles.h"
#include "record/recordfile.h"
#include "record/recordlock.h"
#include "record/recordreader.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <system_error>

namespace record {

namespace {
void toStderr(const QString &line)
{
    std::fprintf(stderr, "ondileta: %s\n", language::printable(line).toLocal8Bit().constData());
}
}  // namespace

Writer::Writer(QString directory, QString child, std::function<void(const QString &)> say)
    : directory_(std::move(directory)), child_(std::move(child)), say_(say ? std::move(say) : toStderr)
{
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error &e) {
        say_(language::tr("message", "el registro de esta partida no se guarda: no hay un hilo para \u00e9l (%1)")
                 .arg(QString::fromLocal8Bit(e.what())));
    }
}

Writer::~Writer()
{
    if (!thread_.joinable()) return;
    hurry_ = true;  // the program is ending
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Writer::post(Event event)
{
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);  // held only to queue: the writer never holds it over the disk
        queue_.push_back(std::move(event));
        ++posted_;
    }
    wake_.notify_one();
}

bool Writer::drain(std::chrono::milliseconds most)
{
    std::unique_lock lock(mutex_);
    const quint64 wanted = posted_;
    return done_.wait_for(lock, most, [&] { return written_ >= wanted; });
}

void Writer::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and all written
        std::deque<Event> batch;
        batch.swap(queue_);
        lock.unlock();
        for (const Event &e : batch) write(e);
        lock.lock();
        written_ += batch.size();
        done_.notify_all();
    }
}

void Writer::failed(const QString &why)
{
    if (toldFailure_) return;
    toldFailure_ = true;
    say_(language::tr("message", "no se puede escribir el registro en %1 (%2); el juego sigue sin \u00e9l")
             .arg(path_.isEmpty() ? QDir(directory_).filePath(recordFileName(child_)) : path_, why));
}

bool Writer::refuse(const QString &what)
{
    refused_ = true;
    say_(language::tr("message", "el registro no se guarda: %1; el juego sigue sin \u00e9l").arg(what));
    return false;
}

bool Writer::prepare()
{
    if (refused_) return false;
    if (const Outcome made = makeRecordFolder(directory_); !made.done()) {
        failed(made.why);
        return false;
    }
    if (!folderChecked_) {
        const Outcome checked = checkRecordFolder(directory_);
        if (checked.kind == Outcome::Refused) return refuse(checked.why);
        if (!checked.done()) {
            failed(checked.why);
            return false;
        }
        folderChecked_ = true;
    }
    if (path_.isEmpty()) {
        // Where the file system folds case, a name another child holds in another case is left to
        // that child; the listing is the folder's own, which keeps each name's case.
        const QDir dir(directory_);
        path_ = dir.filePath(chosenFileName(
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), child_));
    }
    return true;
}

// Read through once per run, before the first line: a damaged line is passed over, said once; a
// record of which nothing can be read is never written over: it is moved aside, and a new one
// begun. A link, or a file another user could have put there or may change, is not used at all.
bool Writer::checkOnce()
{
    if (checked_) return true;
    if (const Outcome existing = checkExistingRecord(path_); !existing.done()) return refuse(existing.why);
    const Reading reading = readRecord(path_);
    if (reading.nothingRead()) {
        const QString base = path_ + QStringLiteral(".damaged-") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = base;
        for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = base + QStringLiteral("~%1").arg(n);
        const QString what = reading.unreadable.isEmpty()
                                 ? language::tr("message", "no se puede leer ninguna de sus l\u00edneas")
                                 : reading.unreadable;
        if (QString why; !moveRecordAside(path_, aside, why)) {
            refused_ = true;
            failed(language::tr("message", "%1, y no se puede apartar: %2").arg(what, why));
            return false;
        }
        say_(language::tr("message",
                          "no se ha podido leer el registro %1 (%2); se guarda como %3, y se empieza un registro nuevo")
                 .arg(path_, what, aside));
    } else if (reading.damagedLines > 0) {
        say_(language::tr(
                 "message",
                 "el registro %1 tiene %2 l\u00ednea(s) da\u00f1ada(s), la primera es la l\u00ednea %3: se pasan por "
                 "alto, y se guarda el resto")
                 .arg(path_)
                 .arg(reading.damagedLines)
                 .arg(reading.damagedLine));
    }
    checked_ = true;
    return true;
}

void Writer::write(const Event &event)
{
    if (!prepare()) return;
    // A lock found held all the patience long is not waited for again in this run: each line
    // would wait as long, and the exit would come before them.
    const RecordLock lock(QDir(directory_).filePath(lockFileName()),
                          lockPassedBy_ ? std::chrono::milliseconds(0) : patience_, &hurry_);
    // A lock that cannot be had at all (no lock service on a network home, say) is said with its
    // own reason, once, as a stale one is.
    if ((lock.stale() || lock.failed()) && !lockPassedBy_) {
        lockPassedBy_ = true;
        say_(
            language::tr("message",
                         "no se puede tener el cerrojo del registro (%1); esta partida escribe su registro sin \u00e9l")
                .arg(lock.why()));
    }
    if (!checkOnce()) return;
    AppendFile file(path_);
    if (file.opened().kind == Outcome::Refused) {
        refuse(file.opened().why);
        return;
    }
    if (!file.opened().done()) {
        failed(file.opened().why);
        return;
    }
    QByteArray line = lineOf(event);
    if (lock.held()) file.trimCutOff();
    else if (!file.endsWithNewline()) line.prepend('\n');  // another game may be writing: only start a line of its own
    if (const QString why = file.append(line); !why.isEmpty()) failed(why);
    // The end of a game is worth the wait of a sync, on this thread; the answers before it are
    // safe from a crash as soon as they are written, and reach the disk with it or soon after.
    if (event.kind == Event::End) file.sync();
}

}  // namespace record
