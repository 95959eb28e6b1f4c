// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record's lines gathered into games by their id.
#include "record/recordreader.h"
#include "record/childfiles.h"
#include "record/recordfile.h"
#include "record/recordline.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <optional>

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

using GameIndex = QHash<QString, qsizetype>;

// The lines of one file into `games`, and what was passed over into `counts`: a game already
// there (from another file) is gone on with.
void gather(QByteArrayView data, std::vector<Game> &games, GameIndex &byId, Reading &counts)
{
    qsizetype at = 0;
    int number = 0;
    while (at < data.size()) {
        const qsizetype end = data.indexOf('\n', at);
        const bool complete = end >= 0;
        QByteArrayView line = data.sliced(at, (complete ? end : data.size()) - at);
        at = complete ? end + 1 : data.size();
        ++number;
        if (line.isEmpty()) continue;
        Event e;
        const LineRead read = (!complete || allZero(line)) ? LineRead::Bad : readLine(line, e);
        if (read == LineRead::Bad) {
            if (!complete || allZero(line)) {
                counts.cutOff = true;
                continue;
            }
            if (!counts.damagedLine) counts.damagedLine = number;
            ++counts.damagedLines;
            continue;
        }
        ++counts.linesRead;
        if (read == LineRead::Unknown) continue;
        qsizetype index = byId.value(e.game, -1);
        if (index < 0) {
            index = qsizetype(games.size());
            byId.insert(e.game, index);
            games.push_back(Game{e.game, e.startMs, {}, false, {}, false, e.startOffset});
        }
        Game &g = games[size_t(index)];
        g.practice |= e.practice;
        switch (e.kind) {
        case Event::Start: g.player = e.player; break;
        case Event::End: g.finished = true; break;
        case Event::Answer:
            if (answerCounts(g, e.question)) g.answers.push_back(Answer{e.question, e.name, e.misses, e.seconds});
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
    gather(data, r.games, byId, r);
    return r;
}

Reading readRecord(const QString &path)
{
    Reading r;
    const std::optional<QByteArray> data = readRecordFile(path, r.unreadable);
    if (data) return readRecordData(*data);
    r.found = !r.unreadable.isEmpty();
    return r;
}

Reading readChildRecord(const QString &directory, const QString &child)
{
    const QDir dir(directory);
    const QString file = recordFileName(child);
    Reading r;
    GameIndex byId;
    // The copies first: each was the record until it was moved aside. Their names end in the
    // date they were moved, so by name is oldest first.
    const QStringList copies =
        dir.entryList({file + QStringLiteral(".damaged-*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &copy : copies) {
        QString why;
        const std::optional<QByteArray> data = readRecordFile(dir.filePath(copy), why);
        if (!data) continue;  // a FIFO or a folder moved aside holds nothing to read
        Reading passedOver;   // a copy's damage was told when it was moved aside
        gather(*data, r.games, byId, passedOver);
        r.aside.append(dir.filePath(copy));
    }
    const std::optional<QByteArray> data = readRecordFile(dir.filePath(file), r.unreadable);
    if (data) gather(*data, r.games, byId, r);
    r.found = data.has_value() || !r.unreadable.isEmpty() || !r.aside.isEmpty();
    return r;
}

}  // namespace record
