// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// classwriter: a class's records written by the game's own writer, for bench/classview.py.
//   classwriter FOLDER PUPILS GAMES   writes FOLDER/Alumno NNNN/.local/share/ondileta/record-*.jsonl
// and prints each record's path, its lines and its bytes, a record a line.
#include "quiz/questions.h"
#include "record/recordline.h"
#include "record/recordwriter.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct BenchSet {
    QUuid id;
    QString title;
    QStringList words;
};

// Two teacher's sets: one as long as a set may be, and one of forty words.
std::vector<BenchSet> benchSets()
{
    const char *words[] = {"apple",  "pear",  "plum",  "grape", "lemon",  "melon",  "peach",  "cherry", "orange",
                           "banana", "red",   "green", "blue",  "yellow", "pink",   "purple", "brown",  "black",
                           "white",  "grey",  "one",   "two",   "three",  "four",   "five",   "six",    "seven",
                           "eight",  "nine",  "ten",   "chair", "table",  "door",   "window", "pencil", "book",
                           "bag",    "ruler", "clock", "lamp",  "hat",    "shoe",   "sock",   "coat",   "shirt",
                           "dress",  "scarf", "glove", "bread", "milk",   "cheese", "egg",    "rice",   "soup",
                           "cake",   "water", "sun",   "moon",  "star",   "cloud"};
    BenchSet long_{QUuid::fromString(QStringLiteral("5a0f3c7e-2b9d-4e61-8c4a-1d7e9f30b6a2")),
                   QStringLiteral("Palabras del curso"),
                   {}};
    for (const char *w : words) long_.words.append(QString::fromLatin1(w));
    BenchSet short_{QUuid::fromString(QStringLiteral("c41e8b2d-7f03-4a95-b6d1-0e2f5a9c8374")),
                    QStringLiteral("En clase y en casa"), long_.words.mid(20, 40)};
    return {long_, short_};
}

// A small generator of its own, so that every run writes the very same records.
struct Dice {
    quint32 state;
    int below(int n)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(n));
    }
};

// One pupil's games: the animals and a set's in turn, the long set twice as often as the short,
// every tenth a practice round; one in twenty left half-way; a miss in about one answer in six,
// with the wrong names chosen.
void playAll(record::Writer &writer, const QString &child, int pupil, int games, const std::vector<BenchSet> &sets)
{
    Dice dice{quint32(pupil) * 2654435761u + 1u};
    const qint64 first = 1'772'323'200'000;  // 1 March 2026, 00:00 UTC
    for (int g = 0; g < games; ++g) {
        record::Event e;
        e.game = QStringLiteral("%1-%2").arg(pupil).arg(g);
        // A game or two a school day, in the morning.
        e.startMs = first + qint64(g / 2) * 86'400'000 + (9 + g % 2 * 2) * 3'600'000 + dice.below(3'000'000);
        e.practice = g % 10 == 9;
        const BenchSet *set = g % 2 == 1 ? &sets[size_t(g / 2 % 3 == 2)] : nullptr;
        if (set) {
            e.set = set->id;
            e.setTitle = set->title;
        }
        e.player = child;
        writer.post(e);
        e.player.clear();
        e.kind = record::Event::Answer;
        const int count = set ? int(set->words.size()) : quiz::kQuestionCount;
        const int asked = e.practice ? 10 : dice.below(20) == 0 ? 1 + dice.below(count) : count;
        for (int a = 0; a < asked; ++a) {
            e.question = e.practice ? 1 + dice.below(count) : a + 1;
            e.name = set ? set->words.at(e.question - 1)
                         : QString::fromUtf8(quiz::questions()[size_t(e.question - 1)].right);
            e.chosen.clear();
            if (dice.below(6) == 0)
                for (int m = 1 + dice.below(2); m > 0; --m) {
                    const int other = dice.below(count);
                    e.chosen.append(set ? set->words.at(other)
                                        : QString::fromUtf8(quiz::questions()[size_t(other)].right));
                }
            e.misses = int(e.chosen.size());
            e.seconds = 1 + dice.below(60) / 10.0;
            writer.post(e);
        }
        if (asked == count || e.practice) {
            e.kind = record::Event::End;
            writer.post(e);
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: classwriter FOLDER PUPILS GAMES\n", stderr);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const int pupils = std::atoi(argv[2]), games = std::atoi(argv[3]);
    const std::vector<BenchSet> sets = benchSets();
    // Fifty writers at a time, each on its own thread as in the game.
    constexpr int kAtOnce = 50;
    for (int from = 0; from < pupils; from += kAtOnce) {
        std::vector<std::unique_ptr<record::Writer>> writers;
        for (int p = from; p < std::min(pupils, from + kAtOnce); ++p) {
            const QString child = QStringLiteral("Alumno %1").arg(p + 1, 4, 10, QLatin1Char('0'));
            const QString folder = root.filePath(child + QStringLiteral("/.local/share/ondileta"));
            if (!QDir().mkpath(folder)) {
                std::fprintf(stderr, "classwriter: cannot make %s\n", qPrintable(folder));
                return 1;
            }
            writers.push_back(std::make_unique<record::Writer>(folder, child));
            playAll(*writers.back(), child, p, games, sets);
        }
        for (const auto &w : writers) {
            if (!w->drain(std::chrono::minutes(10))) {
                std::fputs("classwriter: a record was not written in ten minutes\n", stderr);
                return 1;
            }
            QFile f(w->path());
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "classwriter: no record at %s\n", qPrintable(w->path()));
                return 1;
            }
            const QByteArray bytes = f.readAll();
            std::printf("%s\t%lld\t%lld\n", QFile::encodeName(w->path()).constData(), qint64(bytes.count('\n')),
                        qint64(bytes.size()));
        }
    }
    return 0;
}
