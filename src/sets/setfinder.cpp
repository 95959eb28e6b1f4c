// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sets' folders listed and their sets read beside the caller, each summary queued to its thread.
#include "sets/setfinder.h"
#include "language/text.h"
#include "sets/limits.h"
#include "sets/problem.h"
#include "sets/setreader.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <mutex>
#include <system_error>

namespace sets {

// What a source's thread finds goes to the caller only while the SetFinder that asked lives.
struct SetFinder::Handover {
    std::mutex mutex;
    bool wanted = true;
};

namespace {
void readFile(const QString &path, int index, const std::function<void(FoundSet)> &found,
              const std::function<void(QString)> &say)
{
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMostSetBytes) {
        say(line(Problem{Fault::SetTooBig, path, {}, {}, kMostSetBytes / kMegabyte}));
        return;
    }
    // Only the words are counted: each is let go as soon as it is read and checked.
    const ReadSet read = readSetFile(path, PictureCheck::Decoded, [](Word &word) {
        word.picture = {};
        word.sound = {};
    });
    for (const QString &l : read.lines()) say(l);
    if (read.set) found(FoundSet{path, read.set->id, read.set->title, int(read.set->words.size()), index});
}
}  // namespace

QStringList setFiles(const SetSource &source, const std::function<void(QString)> &say)
{
    if (source.kind == SetSource::File) return {source.path};
    const QFileInfo folder(source.path);
    if (!folder.isDir()) {
        if (source.kind == SetSource::Folder)
            say(language::tr("message", "%1: no es una carpeta que se pueda leer; sus juegos de palabras no se ofrecen")
                    .arg(source.path));
        return {};
    }
    // Links and pipes too, so that each is said rather than passed by in silence; hidden files
    // (a desktop's lock files, another system's shadows of a file) are no sets. The names are
    // told by their ending here, not by the iterator's name filter, which is a regular expression:
    // in the Windows build a thread that has matched one crashes as it ends
    // (setdescription.cpp).
    QStringList names;
    QDirIterator it(source.path, QDir::Files | QDir::System);
    while (it.hasNext()) {
        const QString name = it.next().section(QLatin1Char('/'), -1);
        if (name.endsWith(QLatin1String(".ondileta"), Qt::CaseInsensitive)) names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    if (names.size() > kMostSetsAFolder) {
        say(language::tr("message", "%1: tiene %2 juegos de palabras; solo se leen los %3 primeros por su nombre")
                .arg(source.path, QString::number(names.size()), QString::number(kMostSetsAFolder)));
        names.resize(kMostSetsAFolder);
    }
    const QDir dir(source.path);
    QStringList paths;
    for (const QString &name : names) paths.append(QDir::cleanPath(dir.filePath(name)));
    return paths;
}

void readSource(const SetSource &source, int index, const std::function<void(FoundSet)> &found,
                const std::function<void(QString)> &say)
{
    for (const QString &path : setFiles(source, say)) readFile(path, index, found, say);
}

SetFinder::SetFinder(std::vector<SetSource> sources, std::function<void(const FoundSet &)> found,
                     std::function<void(const QString &)> say, std::function<void()> done, Reader reader)
    : handover_(std::make_shared<Handover>()), context_(std::make_unique<QObject>()), found_(std::move(found)),
      say_(std::move(say)), done_(std::move(done)), sourcesLeft_(sources.size())
{
    if (sources.empty()) {
        QMetaObject::invokeMethod(
            context_.get(), [this] { sourceDone(); }, Qt::QueuedConnection);
        sourcesLeft_ = 1;
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // Each call is queued under the lock, while the finder and its context live; the context
        // going takes with it what is still queued.
        const auto work = [to = handover_, context = context_.get(), this, reader, source = sources[i],
                           index = int(i)] {
            const auto post = [&](auto call) {
                const std::lock_guard lock(to->mutex);
                if (to->wanted) QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
            };
            reader(
                source, index,
                [&](FoundSet set) { post([this, set = std::move(set)]() mutable { take(std::move(set)); }); },
                [&](QString line) {
                    post([this, line = std::move(line)] {
                        if (say_) say_(line);
                    });
                });
            post([this] { sourceDone(); });
        };
        try {
            threads_.emplace_back(work);
        } catch (const std::system_error &) {
            work();  // no thread to be had: read here
        }
    }
}

SetFinder::~SetFinder()
{
    {
        const std::lock_guard lock(handover_->mutex);
        handover_->wanted = false;
    }
    for (std::thread &thread : threads_)
        if (thread.joinable()) thread.detach();
}

void SetFinder::take(FoundSet set)
{
    const auto same = std::find_if(sets_.begin(), sets_.end(), [&](const FoundSet &s) { return s.id == set.id; });
    if (same != sets_.end()) {
        const bool earlier = set.source < same->source;
        const FoundSet &kept = earlier ? set : *same, &passed = earlier ? *same : set;
        if (say_)
            say_(language::tr("message", "%1: es el mismo juego de palabras que %2 (el mismo id); se ofrece el de %2")
                     .arg(passed.file, kept.file));
        if (!earlier) return;
        sets_.erase(same);
    }
    // A source's sets come in the order its thread read them, which is their names' order.
    const auto place = std::upper_bound(sets_.begin(), sets_.end(), set,
                                        [](const FoundSet &a, const FoundSet &b) { return a.source < b.source; });
    const FoundSet &taken = *sets_.insert(place, std::move(set));
    if (found_) found_(taken);
}

void SetFinder::sourceDone()
{
    if (--sourcesLeft_ == 0 && done_) done_();
}

}  // namespace sets
