// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Google Benchmark: building the window's region, and one right answer on the real window.
#include "forms/regions.h"
#include "game/form1.h"
#include "quiz/questions.h"
#include "window/windowshape.h"
#include <QApplication>
#include <benchmark/benchmark.h>

// Qt's offscreen platform keeps no window masks and says so at every mask the window sets, which
// each new game window does: that one known line is dropped, every other message goes through.
static QtMessageHandler passOn = nullptr;
static void dropMaskNotice(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support setting window masks")) return;
    passOn(type, context, message);
}

static void BuildWindowRegion(benchmark::State &state)
{
    for (auto _ : state) {
        std::int32_t region = 0;
        benchmark::DoNotOptimize(window::BuildWindowRegion(1, 1, 0, 0, region));
        forms::DeleteObject(region);
    }
}
BENCHMARK(BuildWindowRegion);

static void RightAnswer(benchmark::State &state)
{
    auto form = std::make_unique<game::Form1>();
    form->show();
    quiz::Controls *c = &form->controls();
    for (auto _ : state) {
        if (c->contador->caption() == "35") {
            state.PauseTiming();
            form = std::make_unique<game::Form1>();
            form->show();
            c = &form->controls();
            state.ResumeTiming();
        }
        quiz::r1_Click(*c);
    }
}
BENCHMARK(RightAnswer);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    passOn = qInstallMessageHandler(dropMaskNotice);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
