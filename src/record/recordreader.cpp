// The record's lines gathered into games by their id.
#include "record/recordreader.h"
#include "record/recordline.h"
#include <QFile>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace record {

namespace {
bool allZero(QByteArrayView line) { return std::all_of(line.begin(), line.end(), [](char c) { return c == '\0'; }); }
}  // namespace

Reading readRecordData(QByteArrayView data)
{
    Reading r;
    r.found = true;
    QHash<QString, qsizetype> byId;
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
        if (read == LineRead::Unknown) continue;
        if (read == LineRead::Bad) {
            if (!complete || allZero(line)) {
                r.cutOff = true;
                continue;
            }
            if (!r.damagedLine) r.damagedLine = number;
            continue;
        }
        qsizetype index = byId.value(e.game, -1);
        if (index < 0) {
            index = qsizetype(r.games.size());
            byId.insert(e.game, index);
            r.games.push_back(Game{e.game, e.startMs, {}, false, {}});
        }
        Game &g = r.games[size_t(index)];
        switch (e.kind) {
        case Event::Start: g.player = e.player; break;
        case Event::End: g.finished = true; break;
        case Event::Answer:
            if (std::none_of(g.answers.begin(), g.answers.end(), [&](const Answer &a) { return a.question == e.question; }))
                g.answers.push_back(Answer{e.question, e.name, e.misses, e.seconds});
            break;
        }
    }
    std::stable_sort(r.games.begin(), r.games.end(), [](const Game &a, const Game &b) { return a.startMs < b.startMs; });
    return r;
}

Reading readRecord(const QString &path)
{
    Reading r;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            r.found = true;
            r.unreadable = QString::fromLocal8Bit(std::strerror(errno));
        }
        return r;
    }
    QByteArray data;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.found = true;
        r.unreadable = QStringLiteral("not a file");
        return r;
    }
    data.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.found = true;
            r.unreadable = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        data.append(buffer, n);
    }
    ::close(fd);
    return readRecordData(data);
}

}  // namespace record
