// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word sets found in their folders, each folder read on a thread of its own and each set
// handed to the caller's thread as it is read.
#pragma once
#include "sets/setsources.h"
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QObject;

namespace sets {

// What the title screen needs of a set that can be played, without its pictures and sounds.
struct FoundSet {
    QString file;  // its whole path
    QUuid id;
    QString title;
    int words = 0;   // those that can be played
    int source = 0;  // the index of its source
};

// A folder's sets read at most so many a folder, the first by their names.
inline constexpr int kMostSetsAFolder = 200;

// The files of one source that may be sets, in the order they are read: the file asked for, or a
// folder's by their names, at most kMostSetsAFolder; a folder missing or holding too many said.
QStringList setFiles(const SetSource &source, const std::function<void(QString)> &say);

// Reads one source where it is called, giving each set that can be played and each line (a set
// refused, a word left out, a folder missing or holding too many sets) as it comes. A file past
// the set's limit is refused by its size, unread.
void readSource(const SetSource &source, int index, const std::function<void(FoundSet)> &found,
                const std::function<void(QString)> &say);

class SetFinder {
public:
    using Reader = std::function<void(const SetSource &, int, const std::function<void(FoundSet)> &,
                                      const std::function<void(QString)> &)>;
    // Starts reading each source on a thread of its own; nothing is waited for. On the thread that
    // makes the finder, which must run Qt's event loop: `found` for each set as it is handed (a set
    // of an id handed before comes again only from a source before that one's, and takes its
    // place), `say` for each line, and `done` once every source is read, which a source that
    // never answers keeps from coming. `reader` is the disk's, but for the tests.
    SetFinder(std::vector<SetSource> sources, std::function<void(const FoundSet &)> found,
              std::function<void(const QString &)> say, std::function<void()> done = {}, Reader reader = readSource);
    // A source still being read is left to finish alone, and what it finds is dropped: a network
    // share that does not answer never holds up the end.
    ~SetFinder();
    SetFinder(const SetFinder &) = delete;
    SetFinder &operator=(const SetFinder &) = delete;

    // The sets handed so far, in the sources' order and each source's by file name.
    const std::vector<FoundSet> &sets() const { return sets_; }

    struct Handover;

private:
    void take(FoundSet set);
    void sourceDone();

    std::shared_ptr<Handover> handover_;
    std::unique_ptr<QObject> context_;  // on the caller's thread: what is handed runs there
    std::function<void(const FoundSet &)> found_;
    std::function<void(const QString &)> say_;
    std::function<void()> done_;
    std::vector<FoundSet> sets_;
    std::size_t sourcesLeft_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace sets
