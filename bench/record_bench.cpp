// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Google Benchmark: what keeping the record costs the game's thread for one answer, and the time
// to read a record of 1,000 games and write its report.
#include "game/recordcues.h"
#include "quiz/questions.h"
#include "record/childfiles.h"
#include "record/recordline.h"
#include "record/recordreader.h"
#include "report/reportpage.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// One right answer, with a miss before it, as the window hands it on: the writer's thread does
// the writing meanwhile.
static void RecordOneAnswer(benchmark::State &state)
{
    QTemporaryDir home;
    game::RecordCues cues;
    cues.keepFor(QStringLiteral("Ana"), home.path());
    cues.quizOpened();
    int n = 1;
    for (auto _ : state) {
        cues.miss();
        cues.rightAnswer(n, QStringLiteral("Bear"));
        n = n % 35 + 1;
    }
    cues.finish(std::chrono::minutes(5));  // after the timed loop
}
BENCHMARK(RecordOneAnswer)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The opening of the quiz: the writer's thread is started and the game's first line handed on.
static void RecordQuizOpened(benchmark::State &state)
{
    QTemporaryDir home;
    for (auto _ : state) {
        auto cues = std::make_unique<game::RecordCues>();
        cues->keepFor(QStringLiteral("Ana"), home.path());
        cues->quizOpened();
        state.PauseTiming();
        cues.reset();  // its line written and its thread ended, untimed
        state.ResumeTiming();
    }
}
BENCHMARK(RecordQuizOpened)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The report of a record of 1,000 whole games, from the file to the page on disk.
static void ReportOf1000Games(benchmark::State &state)
{
    QTemporaryDir home;
    const QString path = QDir(home.path()).filePath(record::recordFileName(QStringLiteral("Ana")));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int g = 0; g < 1000; ++g) {
            record::Event e;
            e.game = QString::number(g);
            e.startMs = 1'700'000'000'000 + qint64(g) * 86'400'000;
            e.player = QStringLiteral("Ana");
            f.write(record::lineOf(e));
            for (int q = 1; q <= 35; ++q) {
                record::Event a = e;
                a.kind = record::Event::Answer;
                a.question = q;
                a.name = QString::fromUtf8(quiz::questions()[size_t(q - 1)].right);
                a.misses = (g + q) % 5 == 0;
                a.seconds = 2.5;
                f.write(record::lineOf(a));
            }
            e.kind = record::Event::End;
            f.write(record::lineOf(e));
        }
    }
    const QString page = QDir(home.path()).filePath(QStringLiteral("report.html"));
    for (auto _ : state) {
        const record::Reading reading = record::readRecord(path);
        QSaveFile out(page);
        out.open(QIODevice::WriteOnly);
        out.write(report::reportPage(reading, QStringLiteral("Ana"), QDateTime::currentDateTime()));
        benchmark::DoNotOptimize(out.commit());
    }
    state.counters["games"] = double(record::readRecord(path).games.size());
}
BENCHMARK(ReportOf1000Games)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
