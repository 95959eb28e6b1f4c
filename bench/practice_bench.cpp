// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Google Benchmark: a practice round chosen from a record of 1,000 games, on the thread that
// reads it, and what the round's start costs the game's thread once the choice is handed over.
#include "game/form1.h"
#include "practice/roundchoice.h"
#include "quiz/questions.h"
#include "record/childfiles.h"
#include "record/recordline.h"
#include "record/recordreader.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 1,000 whole games of 35 answers, a day apart, the last of them yesterday, with a miss here and
// there; each tenth a practice round of 8.
QString thousandGames(const QTemporaryDir &home)
{
    const QString path = QDir(home.path()).filePath(record::recordFileName(QStringLiteral("Ana")));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const qint64 yesterday = QDateTime::currentDateTime().addDays(-1).toMSecsSinceEpoch();
    for (int g = 0; g < 1000; ++g) {
        record::Event e;
        e.game = QString::number(g);
        e.startMs = yesterday - qint64(999 - g) * 86'400'000;
        e.player = QStringLiteral("Ana");
        e.practice = g % 10 == 9;
        f.write(record::lineOf(e));
        for (int q = 1; q <= (e.practice ? 8 : 35); ++q) {
            record::Event a = e;
            a.kind = record::Event::Answer;
            a.question = e.practice ? (g + q * 4) % 35 + 1 : q;
            a.name = QString::fromUtf8(quiz::questions()[size_t(a.question - 1)].right);
            a.misses = (g + q) % 5 == 0;
            a.seconds = 2.5;
            f.write(record::lineOf(a));
        }
        e.kind = record::Event::End;
        f.write(record::lineOf(e));
    }
    return path;
}

// The reading thread's work: the record and its copies read, and the round chosen.
void PracticeChoiceOf1000Games(benchmark::State &state)
{
    QTemporaryDir home;
    thousandGames(home);
    size_t chosen = 0;
    for (auto _ : state) {
        const std::vector<int> round = practice::chooseRound(
            record::readChildRecord(home.path(), QStringLiteral("Ana")).games, QDate::currentDate());
        chosen = round.size();
        benchmark::DoNotOptimize(round.data());
    }
    state.counters["chosen"] = double(chosen);
}
BENCHMARK(PracticeChoiceOf1000Games)->Unit(benchmark::kMillisecond);

// The choice alone, from the games already read.
void PracticeChoiceFromGamesRead(benchmark::State &state)
{
    QTemporaryDir home;
    const record::Reading reading = record::readRecord(thousandGames(home));
    for (auto _ : state) benchmark::DoNotOptimize(practice::chooseRound(reading.games, QDate::currentDate()).data());
    state.counters["games"] = double(reading.games.size());
}
BENCHMARK(PracticeChoiceFromGamesRead)->Unit(benchmark::kMillisecond);

// On the game's thread: the choice's arrival, queued from the reading thread, and the round laid
// into the window waiting on its title.
void PracticeRoundHandedToTheWindow(benchmark::State &state)
{
    const std::vector<int> chosen{4, 9, 2, 17, 33, 10, 1, 3};
    for (auto _ : state) {
        state.PauseTiming();
        auto form1 = std::make_unique<game::Form1>();
        form1->awaitPractice();
        state.ResumeTiming();
        QMetaObject::invokeMethod(
            qApp, [&form1, chosen] { form1->practise(chosen); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        state.PauseTiming();
        form1.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PracticeRoundHandedToTheWindow)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
