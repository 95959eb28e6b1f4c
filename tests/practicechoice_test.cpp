// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice round's choice read beside the window: it comes on the application's thread, from
// the child's own record and its copies moved aside, and none comes of a record with no name met.
#include "printers.h"
#include "app/practicechoice.h"
#include "record/childfiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

void write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray answer(const char *day, int question, const char *name, int misses)
{
    return QByteArray("{\"game\":\"") + day + "T10:00:00.000+01:00\",\"id\":\"" + day +
           "\",\"misses\":" + QByteArray::number(misses) + ",\"name\":\"" + name +
           "\",\"question\":" + QByteArray::number(question) + ",\"seconds\":2,\"type\":\"answer\"}\n";
}

std::optional<std::vector<int>> chosenFor(const QString &directory, const QString &child, QDate today)
{
    std::optional<std::vector<int>> chosen;
    bool onAppThread = false;
    {
        app::PracticeChoice choice(directory, child, today, [&](std::vector<int> round) {
            onAppThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            chosen = std::move(round);
        });
        EXPECT_FALSE(chosen) << "the choice is handed over by the event loop, not from the reading thread";
        EXPECT_TRUE(QTest::qWaitFor([&] { return chosen.has_value(); }, 10000));
    }
    EXPECT_TRUE(onAppThread);
    return chosen;
}

TEST(PracticeStart, TheChoiceComesOnTheApplicationsThreadFromTheChildsOwnRecord)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir dir(home.path());
    // Ana missed Frog; her record's copy moved aside holds a miss of Whale; Luis missed Bear.
    write(dir.filePath(record::recordFileName("Ana")), answer("2026-03-02", 4, "Frog", 1));
    write(dir.filePath(record::recordFileName("Ana") + ".damaged-20260301-100000"),
          answer("2026-03-01", 2, "Whale", 2));
    write(dir.filePath(record::recordFileName("Luis")), answer("2026-03-02", 1, "Bear", 1));
    EXPECT_EQ(chosenFor(home.path(), "Ana", {2026, 3, 2}), (std::vector<int>{2, 4}));
    EXPECT_EQ(chosenFor(home.path(), "Luis", {2026, 3, 2}), (std::vector<int>{1}));
    EXPECT_EQ(chosenFor(home.path(), "Marta", {2026, 3, 2}), std::vector<int>{}) << "no record: none";
    EXPECT_EQ(chosenFor(dir.filePath("nowhere"), "Ana", {2026, 3, 2}), std::vector<int>{}) << "no folder: none";
    EXPECT_TRUE(app::nothingToPractise("Marta").contains("Marta"));
    EXPECT_EQ(app::nothingToPractise("Marta").count('\n'), 0) << "one line";
}

TEST(PracticeStart, AChoiceComingAfterItsAskerIsGoneIsDropped)
{
    // The program ends before the reading is done: nothing the window no longer has is called.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    write(QDir(home.path()).filePath(record::recordFileName("Ana")), answer("2026-03-02", 4, "Frog", 1));
    int calls = 0;
    // Gone at once, while the record is being read; and gone once its choice is queued (the
    // application's thread held up meanwhile, as by a long paint), before the queue is seen to.
    for (const auto wait : {std::chrono::milliseconds(0), std::chrono::milliseconds(300)}) {
        {
            app::PracticeChoice choice(home.path(), "Ana", {2026, 3, 2}, [&](std::vector<int>) { ++calls; });
            std::this_thread::sleep_for(wait);
        }
        // Time enough for the reading of so small a record to end and its choice to be queued.
        QTest::qWait(300);
        EXPECT_EQ(calls, 0) << wait.count() << " ms";
    }
}

}  // namespace
