// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The records read twice, a file at a time: once for whose games each holds and which sets, then a
// pupil at a time, whose games are let go of as soon as the pupil's figures are made.
#include "classview/classfigures.h"
#include "language/text.h"
#include "practice/names.h"
#include "practice/schedule.h"
#include "quiz/questions.h"
#include "record/childfiles.h"
#include "record/recordreader.h"
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>

namespace classview {

PupilWord Pupil::word(size_t set, qsizetype index) const
{
    if (set >= words.size() || index < 0 || index >= qsizetype(words[set].size())) return {};
    return words[set][size_t(index)];
}

namespace {
// The pupil a game is of: the name its start gave, else the one its file was named for, else the
// pupil's folder's.
QString pupilOf(const record::Game &game, const RecordFile &file)
{
    if (const QString named = record::childName(game.player); !named.isEmpty()) return named;
    if (const QString named = record::childName(nameInFileName(file.fileName)); !named.isEmpty()) return named;
    return record::childName(file.pupilFolder);
}

QString keyOf(const record::Game &g)
{
    return g.set.isNull() ? g.id : g.set.toString(QUuid::WithoutBraces) + QLatin1Char(' ') + g.id;
}

Taken sortedTaken(const QHash<QString, int> &counts)
{
    Taken out(counts.keyValueBegin(), counts.keyValueEnd());
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return out;
}

// What the file's reading says to the teacher: why it was not read, or what of it was not.
void tell(const RecordFile &file, const record::Reading &r, std::vector<Unread> &unread)
{
    if (!r.found) unread.push_back({file.path, language::tr("message", "no existe")});
    else if (!r.unreadable.isEmpty()) unread.push_back({file.path, r.unreadable});
    else if (r.damagedLines > 0 && r.linesRead == 0)
        unread.push_back({file.path, language::tr("message", "no es un registro de Ondileta")});
    else if (r.damagedLines > 0)
        unread.push_back({file.path, language::tr("message",
                                                  "tiene %1 l\u00ednea(s) da\u00f1ada(s), la primera es la "
                                                  "l\u00ednea %2; se lee el resto")
                                         .arg(r.damagedLines)
                                         .arg(r.damagedLine)});
}

struct SetSeen {
    qint64 firstMs = 0;
    qint64 titleMs = 0;
    QString title;
    QStringList titles;  // every title its games had, for --set
};

// A word's place among its set's words as its latest game had it.
struct Place {
    qint64 ms = 0;
    int question = 0;
};

bool within(const record::Game &g, const Narrowing &n)
{
    const QDate day = practice::dayOf(g);
    return (!n.since.isValid() || day >= n.since) && (!n.until.isValid() || day <= n.until);
}

QString folded(const QString &s) { return s.trimmed().toCaseFolded(); }

// The records are read on two threads besides the caller's (a school's computer has two cores,
// and the reading is nearly all of the work), each item made while the one before is taken: the
// items are handed to `take` on the calling thread in their order, at most kAhead of them
// waiting, so that what is kept (and the order of the page) is as if read one after the other.
constexpr unsigned kReaders = 2;
constexpr size_t kAhead = 2;

template <typename T>
void inOrder(size_t count, const std::function<T(size_t)> &make, const std::function<void(size_t, T &&)> &take)
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<T>> made(count);
    size_t next = 0, taken = 0;
    const auto work = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return next >= count || next < taken + kAhead; });
            if (next >= count) return;
            const size_t i = next++;
            lock.unlock();
            T item = make(i);
            lock.lock();
            made[i] = std::move(item);
            changed.notify_all();
        }
    };
    std::vector<std::thread> readers;
    const unsigned cores = std::max(1u, std::min(kReaders, std::thread::hardware_concurrency()));
    for (unsigned k = 0; k < cores && k < count; ++k) {
        try {
            readers.emplace_back(work);
        } catch (const std::system_error &) {
            break;  // no thread to be had: the caller reads on its own
        }
    }
    for (size_t i = 0; i < count; ++i) {
        std::optional<T> item;
        if (readers.empty()) item = make(i);
        else {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return made[i].has_value(); });
            item = std::move(made[i]);
            made[i].reset();
            taken = i + 1;
            changed.notify_all();
        }
        take(i, std::move(*item));
    }
    for (std::thread &t : readers) t.join();
}
}  // namespace

ClassFigures classFigures(const RecordsFound &found, const Narrowing &narrowing, QDate today,
                          const std::function<void(int, int)> &progress)
{
    ClassFigures out;
    out.unread = found.unread;
    const int files = int(found.files.size());
    int read = 0;
    const auto step = [&] {
        ++read;
        if (progress) progress(read, 2 * files);
    };

    // Whose games each file holds, and the sets played.
    std::map<QString, std::vector<size_t>> filesOf;  // by name, each pupil's files in the order found
    QHash<QUuid, SetSeen> seen;
    // Of each file only whose games it holds and of which sets: the answers are let go of at once.
    const std::function<record::Reading(size_t)> readOne = [&found](size_t i) {
        record::Reading r = record::readRecord(found.files[i].path);
        for (record::Game &g : r.games) std::vector<record::Answer>().swap(g.answers);
        return r;
    };
    inOrder<record::Reading>(found.files.size(), readOne, [&](size_t i, record::Reading &&r) {
        const RecordFile &file = found.files[i];
        step();
        tell(file, r, out.unread);
        if (!r.found || !r.unreadable.isEmpty() || (r.linesRead == 0 && r.damagedLines > 0)) return;
        ++out.records;
        const auto add = [&](const QString &name) {
            std::vector<size_t> &list = filesOf[name];
            if (list.empty() || list.back() != i) list.push_back(i);
        };
        if (r.games.empty()) add(pupilOf(record::Game{}, file));
        for (const record::Game &g : r.games) {
            add(pupilOf(g, file));
            if (g.set.isNull()) continue;
            SetSeen &s = seen[g.set];
            if (s.titles.isEmpty() || g.startMs < s.firstMs) s.firstMs = g.startMs;
            if (s.titles.isEmpty() || g.startMs >= s.titleMs) {
                s.titleMs = g.startMs;
                s.title = g.setTitle;
            }
            if (!s.titles.contains(g.setTitle)) s.titles.append(g.setTitle);
        }
    });

    // The sets shown: the animals, then each set by its first game; or the one asked for.
    const QString animalsTitle = language::tr("report", "Los 35 animales");
    const QList<QUuid> ids = seen.keys();
    std::vector<QUuid> order(ids.begin(), ids.end());
    std::sort(order.begin(), order.end(), [&](const QUuid &a, const QUuid &b) {
        return seen[a].firstMs != seen[b].firstMs ? seen[a].firstMs < seen[b].firstMs : a < b;
    });
    order.insert(order.begin(), QUuid());
    if (!narrowing.set.isEmpty()) {
        const QString asked = folded(narrowing.set);
        const QUuid id = QUuid::fromString(narrowing.set.trimmed());
        const auto answers = [&](const QUuid &set) {
            if (set.isNull()) return asked == QLatin1String("animals") || asked == folded(animalsTitle);
            if (!id.isNull()) return set == id;
            const QStringList &titles = seen[set].titles;
            return std::any_of(titles.begin(), titles.end(), [&](const QString &t) { return folded(t) == asked; });
        };
        order.erase(std::remove_if(order.begin(), order.end(), [&](const QUuid &s) { return !answers(s); }),
                    order.end());
        if (order.empty()) out.setAsked = narrowing.set;
    }
    QHash<QUuid, size_t> setIndex;
    std::vector<QHash<QString, qsizetype>> wordIndex;
    std::vector<std::vector<Place>> places;
    std::vector<std::vector<QHash<QString, int>>> taken;
    for (const QUuid &set : order) {
        setIndex.insert(set, out.sets.size());
        ClassSet cs{set, set.isNull() ? animalsTitle : seen[set].title, {}};
        if (cs.title.trimmed().isEmpty()) cs.title = set.toString(QUuid::WithoutBraces);
        if (set.isNull())
            for (const quiz::Question &q : quiz::questions()) cs.words.append(QString::fromUtf8(q.right));
        out.sets.push_back(cs);
        wordIndex.emplace_back();
        places.emplace_back();
        taken.emplace_back(size_t(cs.words.size()));
        out.totals.emplace_back(size_t(cs.words.size()));
    }

    // A pupil at a time: the pupil's games from each of the pupil's files, then only the figures.
    // The names taken for a word are kept once each, however many answers chose them: read
    // afresh from each line, a thousand pupils' would otherwise hold 200,000 strings.
    QSet<QString> chosenNames;
    const QDate waitsDay = narrowing.until.isValid() ? std::min(today, narrowing.until) : today;
    std::vector<std::pair<QString, std::vector<size_t>>> byName(filesOf.begin(), filesOf.end());
    const std::function<std::vector<record::Game>(size_t)> gamesOfPupil = [&](size_t n) {
        const QString &name = byName[n].first;
        std::vector<record::Game> games;
        QHash<QString, size_t> byKey;
        QStringList folders;
        for (const size_t i : byName[n].second) {
            const RecordFile &file = found.files[i];
            const record::Reading r = record::readRecord(file.path);
            const QString folder = file.path.left(file.path.lastIndexOf(QLatin1Char('/')));
            if (!folders.contains(folder)) folders.append(folder);
            for (const record::Game &g : r.games) {
                if (pupilOf(g, file) != name) continue;
                // A game begun in a copy and gone on with in the record is one game.
                const auto at = byKey.constFind(keyOf(g));
                if (at == byKey.constEnd()) {
                    byKey.insert(keyOf(g), games.size());
                    games.push_back(g);
                } else {
                    record::Game &had = games[*at];
                    had.answers.insert(had.answers.end(), g.answers.begin(), g.answers.end());
                    had.finished |= g.finished;
                    had.practice |= g.practice;
                }
            }
        }
        // Records kept in two places (two computers) meet by the clock; one place keeps its order.
        if (folders.size() > 1)
            std::stable_sort(games.begin(), games.end(),
                             [](const record::Game &a, const record::Game &b) { return a.startMs < b.startMs; });
        games.erase(
            std::remove_if(games.begin(), games.end(), [&](const record::Game &g) { return !within(g, narrowing); }),
            games.end());
        return games;
    };
    inOrder<std::vector<record::Game>>(byName.size(), gamesOfPupil, [&](size_t n, std::vector<record::Game> &&games) {
        const QString &name = byName[n].first;
        for (size_t k = 0; k < byName[n].second.size(); ++k) step();
        Pupil p;
        p.name = name;
        p.words.resize(out.sets.size());
        for (size_t s = 0; s < out.sets.size(); ++s) {
            const QUuid &set = out.sets[s].id;
            const QStringList written = set.isNull() ? out.sets[s].words : practice::wordsPlayed(games, set);
            const practice::Names names =
                set.isNull() ? practice::Names::animals() : practice::Names::ofSet(set, written);
            const std::vector<record::Game> of = names.gamesOf(games);
            if (of.empty()) continue;
            const std::vector<practice::Standing> stand =
                set.isNull() ? [&] {
                    const auto a = practice::standings(of);
                    return std::vector<practice::Standing>(a.begin(), a.end());
                }()
                             : practice::standings(of, names);
            const std::vector<practice::Due> due =
                set.isNull() ? [&] {
                    const auto a = practice::dues(of, waitsDay);
                    return std::vector<practice::Due>(a.begin(), a.end());
                }()
                             : practice::dues(of, waitsDay, names);
            const QDate day = practice::practiceDay(of, waitsDay);
            // Each of the pupil's words in the class's columns, a new word of a set given one.
            std::vector<qsizetype> column(size_t(written.size()));
            for (qsizetype w = 0; w < written.size(); ++w) {
                if (set.isNull()) {
                    column[size_t(w)] = w;
                    continue;
                }
                const QString key = written[w].toCaseFolded();
                auto at = wordIndex[s].constFind(key);
                if (at == wordIndex[s].constEnd()) {
                    at = wordIndex[s].insert(key, out.sets[s].words.size());
                    out.sets[s].words.append(written[w]);
                    places[s].emplace_back();
                    taken[s].emplace_back();
                    out.totals[s].emplace_back();
                }
                column[size_t(w)] = *at;
            }
            std::vector<QHash<QString, int>> mine(size_t(written.size()));
            for (const record::Game &g : of) {
                for (const record::Answer &a : g.answers) {
                    const int w = names.indexOf(a);
                    if (w < 0) continue;
                    for (const QString &c : a.chosen) ++mine[size_t(w)][*chosenNames.insert(c)];
                    if (!set.isNull()) {
                        Place &place = places[s][size_t(column[size_t(w)])];
                        if (g.startMs >= place.ms) place = {g.startMs, a.question};
                    }
                }
                if (g.practice) ++p.rounds;
                else {
                    ++p.games;
                    if (g.startMs >= p.lastMs) {
                        p.lastMs = g.startMs;
                        p.lastOffset = g.startOffset;
                    }
                }
            }
            std::vector<PupilWord> &row = p.words[s];
            row.resize(out.sets[s].words.size());
            for (qsizetype w = 0; w < written.size(); ++w) {
                const qsizetype c = column[size_t(w)];
                PupilWord &pw = row[size_t(c)];
                pw.state = stand[size_t(w)].state;
                pw.games = stand[size_t(w)].games;
                pw.misses = stand[size_t(w)].misses;
                pw.taken = sortedTaken(mine[size_t(w)]);
                WordTotals &t = out.totals[s][size_t(c)];
                t.known += pw.state == practice::State::Known;
                t.learning += pw.state == practice::State::Learning;
                t.misses += pw.misses;
                for (const auto &[n, count] : pw.taken) taken[s][size_t(c)][n] += count;
                p.known += pw.state == practice::State::Known;
                p.met += due[size_t(w)].met;
                p.due += due[size_t(w)].met && practice::daysToDue(due[size_t(w)], day) <= 0;
            }
        }
        out.pupils.push_back(std::move(p));
    });

    // The files not read again (unreadable, or of no pupil's) are done with too.
    if (progress && files > 0) progress(2 * files, 2 * files);

    // A set's words in their places in the set, as the latest game of each had it.
    for (size_t s = 0; s < out.sets.size(); ++s) {
        if (out.sets[s].id.isNull()) continue;
        std::vector<qsizetype> perm(size_t(out.sets[s].words.size()));
        std::iota(perm.begin(), perm.end(), 0);
        std::stable_sort(perm.begin(), perm.end(), [&](qsizetype a, qsizetype b) {
            return places[s][size_t(a)].question < places[s][size_t(b)].question;
        });
        const auto reorder = [&perm](auto &v) {
            auto copy = v;
            v.clear();
            for (const qsizetype i : perm)
                if (size_t(i) < copy.size()) v.push_back(std::move(copy[size_t(i)]));
        };
        QStringList words;
        for (const qsizetype i : perm) words.append(out.sets[s].words[i]);
        out.sets[s].words = words;
        reorder(out.totals[s]);
        reorder(taken[s]);
        for (Pupil &p : out.pupils) {
            std::vector<PupilWord> &row = p.words[s];
            if (row.empty()) continue;
            row.resize(perm.size());
            reorder(row);
        }
    }
    for (size_t s = 0; s < out.sets.size(); ++s)
        for (size_t w = 0; w < out.totals[s].size(); ++w) {
            out.totals[s][w].taken = sortedTaken(taken[s][w]);
            if (out.totals[s][w].misses > 0)
                out.mostMissed.push_back({s, qsizetype(w), out.totals[s][w].misses, out.totals[s][w].taken});
        }
    std::stable_sort(out.mostMissed.begin(), out.mostMissed.end(),
                     [](const MostMissed &a, const MostMissed &b) { return a.misses > b.misses; });
    if (out.mostMissed.size() > size_t(kMostMissedShown)) out.mostMissed.resize(size_t(kMostMissedShown));
    for (MostMissed &m : out.mostMissed)
        if (m.taken.size() > size_t(kTakenShown)) m.taken.resize(size_t(kTakenShown));
    // By name as people read a list of names, capitals and accents aside.
    std::stable_sort(out.pupils.begin(), out.pupils.end(),
                     [](const Pupil &a, const Pupil &b) { return a.name.localeAwareCompare(b.name) < 0; });
    return out;
}

}  // namespace classview
