// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's lines gathered into games by their id.
#include "record/recordreader.h"
#include "language/text.h"
#include "record/childfiles.h"
#include "record/recordfile.h"
#include "record/recordline.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <functional>

namespace record {

namespace {
bool allZero(QByteArrayView line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == '\0'; });
}

// A usual game answers each question once, so a second line of it is the same answer repeated.
// A practice round writes a line at each showing, and shows a name again only after a miss at
// its first showing, twice at most: each such line is an answer, with misses of its own.
constexpr int kMostShowings = 3;

bool answerCounts(const Game &g, int question)
{
    int before = 0;
    bool missedFirst = false;
    for (const Answer &a : g.answers) {
        if (a.question != question) continue;
        if (before++ == 0) missedFirst = a.misses > 0;
    }
    return before == 0 || (g.practice && missedFirst && before < kMostShowings);
}

// The lines of a file, read a piece at a time into a buffer of bounded size: a line longer than
// kLongestLine is passed over to its end, never held.
class Lines {
public:
    // `fill` puts up to its length of the next bytes into the buffer given, and says how many (0
    // at the end, or on an error).
    explicit Lines(std::function<qint64(char *, qint64)> fill) : fill_(std::move(fill)) {}

    // The next line, without its newline: `complete` when a newline ends it, `overlong` when it
    // was too long to hold (then `line` is empty). False after the last.
    bool next(QByteArrayView &line, bool &complete, bool &overlong)
    {
        overlong = false;
        for (;;) {
            const qsizetype newline = buffer_.indexOf('\n', at_);
            if (newline >= 0) {
                line = QByteArrayView(buffer_).sliced(at_, newline - at_);
                at_ = newline + 1;
                complete = true;
                if (!skipping_) return true;
                skipping_ = false;
                overlong = true;
                line = {};
                return true;
            }
            if (skipping_ || buffer_.size() - at_ > kLongestLine) {
                skipping_ = true;  // its bytes so far are dropped, and the rest up to its newline
                buffer_.clear();
                at_ = 0;
            }
            if (!more()) {
                if (at_ >= buffer_.size() && !skipping_) return false;
                line = skipping_ ? QByteArrayView() : QByteArrayView(buffer_).sliced(at_);
                overlong = skipping_;
                complete = false;
                skipping_ = false;
                at_ = buffer_.size();
                return true;
            }
        }
    }

private:
    bool more()
    {
        if (ended_) return false;
        buffer_.remove(0, at_);
        at_ = 0;
        const qsizetype had = buffer_.size();
        buffer_.resize(had + kPiece);
        const qint64 n = fill_(buffer_.data() + had, kPiece);
        buffer_.resize(had + qsizetype(std::max<qint64>(n, 0)));
        ended_ = n <= 0;
        return n > 0;
    }

    static constexpr qsizetype kPiece = 65536;
    std::function<qint64(char *, qint64)> fill_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    bool skipping_ = false, ended_ = false;
};

// By the game's id, and its set's for a set's game: lines that name different sets, or a set and
// the animals, are of different games.
using GameIndex = QHash<QString, qsizetype>;
QString keyOf(const QString &game, const QUuid &set)
{
    return set.isNull() ? game : set.toString(QUuid::WithoutBraces) + QLatin1Char(' ') + game;
}

// The lines of one file into `games`, and what was passed over into `counts`: a game already
// there (from another file) is gone on with.
void gather(Lines &lines, std::vector<Game> &games, GameIndex &byId, Reading &counts)
{
    int number = 0;
    QByteArrayView line;
    bool complete = false, overlong = false;
    while (lines.next(line, complete, overlong)) {
        ++number;
        if (line.isEmpty() && !overlong) continue;
        Event e;
        const LineRead read = (!complete || overlong || allZero(line)) ? LineRead::Bad : readLine(line, e);
        if (read == LineRead::Bad) {
            if (!complete || (!overlong && allZero(line))) {
                counts.cutOff = true;
                continue;
            }
            if (!counts.damagedLine) counts.damagedLine = number;
            ++counts.damagedLines;
            continue;
        }
        ++counts.linesRead;
        if (read == LineRead::Unknown) continue;
        const QString key = keyOf(e.game, e.set);
        qsizetype index = byId.value(key, -1);
        if (index < 0) {
            index = qsizetype(games.size());
            byId.insert(key, index);
            games.push_back(Game{e.game, e.startMs, {}, false, {}, false, e.startOffset, e.set, e.setTitle});
        }
        Game &g = games[size_t(index)];
        g.practice |= e.practice;
        switch (e.kind) {
        case Event::Start: g.player = e.player; break;
        case Event::End: g.finished = true; break;
        case Event::Answer:
            if (answerCounts(g, e.question))
                g.answers.push_back(Answer{e.question, e.name, e.misses, e.seconds, e.chosen});
            break;
        }
    }
}

}  // namespace

Reading readRecordData(QByteArrayView data)
{
    Reading r;
    r.found = true;
    GameIndex byId;
    Lines lines([&data, at = qsizetype(0)](char *into, qint64 length) mutable {
        const qsizetype n = std::min<qsizetype>(qsizetype(length), data.size() - at);
        std::copy_n(data.data() + at, n, into);
        at += n;
        return qint64(n);
    });
    gather(lines, r.games, byId, r);
    return r;
}

namespace {
QString megabytes(qint64 bytes) { return QString::number(double(bytes) / double(1 << 20), 'f', 0); }

// The lines of the file at `path` into `games`; false, with why in `unreadable`, when it cannot
// be read (a file too large to read is not read at all, and `tooLarge` says so), and when there
// is no file (then `unreadable` is left empty).
bool gatherFile(const QString &path, std::vector<Game> &games, GameIndex &byId, Reading &counts, QString &unreadable,
                bool *tooLarge = nullptr)
{
    InputFile file(path);
    if (!file.opened()) {
        unreadable = file.unreadable();
        return false;
    }
    if (file.size() > kLargestRecord) {
        unreadable =
            language::tr("message", "es demasiado grande para leerlo (%1 MB; se leen registros de hasta %2 MB)")
                .arg(megabytes(file.size()), megabytes(kLargestRecord));
        if (tooLarge) *tooLarge = true;
        return false;
    }
    // Another game may append while it is read: what comes past the size it was opened at is
    // left for the next reading, and the bound holds whatever the file becomes.
    qint64 left = file.size();
    Lines lines([&](char *into, qint64 length) {
        const qint64 n = left > 0 ? file.read(into, std::min(length, left)) : 0;
        if (n > 0) left -= n;
        return n;
    });
    gather(lines, games, byId, counts);
    unreadable = file.unreadable();
    return unreadable.isEmpty();
}
}  // namespace

Reading readRecord(const QString &path)
{
    Reading r;
    GameIndex byId;
    const bool read = gatherFile(path, r.games, byId, r, r.unreadable);
    r.found = read || !r.unreadable.isEmpty();
    return r;
}

Reading readChildRecord(const QString &directory, const QString &given)
{
    const QString child = childName(given);
    Reading r;
    const ChildFiles files = childFilesIn(directory, child);
    if (files.records.isEmpty() && files.aside.isEmpty() && files.shared.isEmpty()) return r;
    r.found = true;
    // The writer's checks: what it will not write to is not read either.
    if (const Outcome folder = checkRecordFolder(directory); folder.kind == Outcome::Refused) {
        r.refused = folder.why;
        return r;
    }
    for (const QString &path : files.records)
        if (const Outcome existing = checkExistingRecord(path); !existing.done()) {
            r.refused = existing.why;
            return r;
        }
    GameIndex byId;
    const auto passOver = [&r](const QString &copy, const QString &why) {
        r.unreadCopies.append(
            language::tr("message", "no se puede leer la copia apartada %1 (%2); se pasa por alto").arg(copy, why));
    };
    // The copies first: each was the record until it was moved aside.
    for (const QString &copy : files.aside) {
        QString why;
        bool tooLarge = false;
        Reading passedOver;  // a copy's damage was told when it was moved aside
        const Outcome existing = checkExistingRecord(copy);
        if (!existing.done()) passOver(copy, existing.why);
        else if (gatherFile(copy, r.games, byId, passedOver, why, &tooLarge)) r.aside.append(copy);
        // A FIFO or a folder moved aside holds nothing to read, and was told of when it was.
        else if (tooLarge || passedOver.linesRead > 0) passOver(copy, why);
    }
    // Then the files of a name in another case: another child's, where this child's games may
    // have gone too on a file system that folds case. Only a game that names this child is.
    for (const QString &other : files.shared) {
        std::vector<Game> games;
        GameIndex gamesById;
        Reading passedOver;
        QString why;
        if (!checkExistingRecord(other).done() || !gatherFile(other, games, gamesById, passedOver, why)) continue;
        for (Game &g : games)
            if (g.player == child && !byId.contains(keyOf(g.id, g.set))) {
                byId.insert(keyOf(g.id, g.set), qsizetype(r.games.size()));
                r.games.push_back(std::move(g));
            }
    }
    for (const QString &path : files.records) {
        QString why;
        gatherFile(path, r.games, byId, r, why);
        if (!why.isEmpty() && r.unreadable.isEmpty()) r.unreadable = why;
    }
    // A game whose first line names another child is that child's.
    const auto another = [&](const Game &g) { return !g.player.isEmpty() && g.player != child; };
    r.games.erase(std::remove_if(r.games.begin(), r.games.end(), another), r.games.end());
    return r;
}

}  // namespace record
