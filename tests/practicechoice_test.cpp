// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice round's choice read beside the window: it comes on the application's thread, from
// the child's own record and its copies moved aside, and none comes of a record with no name met.
#include "printers.h"
#include "app/practicechoice.h"
#include "record/childfiles.h"
#include "record/recordwriter.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QUuid>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <tuple>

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

std::optional<std::vector<int>> chosenFor(const QString &directory, const QString &child, QDate today,
                                          QStringList *said = nullptr, std::optional<app::PracticeSet> set = {})
{
    std::optional<std::vector<int>> chosen;
    bool onAppThread = false;
    {
        app::PracticeChoice choice(
            directory, child, today,
            [&](std::vector<int> round) {
                onAppThread = QThread::currentThread() == QCoreApplication::instance()->thread();
                chosen = std::move(round);
            },
            [&](const QString &line) {
                EXPECT_FALSE(chosen) << "said before the round begins";
                if (said) said->append(line);
            },
            std::move(set));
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

// Ana's round is chosen from Ana's names alone: ANA's record and its copy moved aside lie beside
// hers, of names that differ from hers in case alone.
TEST(PracticeStart, TheRoundIsChosenFromTheChildsNamesAloneWhateverTheCase)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir dir(home.path());
    write(dir.filePath("record-p-Ana.jsonl"), answer("2026-03-02", 4, "Frog", 1));
    write(dir.filePath("record-p-ANA.jsonl"), answer("2026-03-02", 7, "Owl", 1));
    write(dir.filePath("record-p-ANA.jsonl.damaged-20260301-100000"), answer("2026-03-01", 2, "Whale", 2));
    EXPECT_EQ(chosenFor(home.path(), "Ana", {2026, 3, 2}), (std::vector<int>{4}));
    EXPECT_EQ(chosenFor(home.path(), "ANA", {2026, 3, 2}), (std::vector<int>{2, 7}));
}

// A record that cannot be read, or that the game will not use: the reason is said, in one line
// before the usual game, never that no name has been met; nothing of a refused one is chosen.
TEST(PracticeStart, ARecordThatCannotBeReadOrIsRefusedIsSaidWithItsReason)
{
    const bool root = ::geteuid() == 0;
    enum Kind { Fifo, Folder, NoAccess, LooseFolder, LooseRecord, OthersRecord };
    const struct {
        const char *what;
        Kind kind;
        const char *reason;  // in the line said
    } cases[] = {
        {"a FIFO", Fifo, "not a regular file"},
        {"a folder", Folder, "not a regular file"},
        {"a record of mode 000", NoAccess, "Permission denied"},
        {"a folder others can write to", LooseFolder, "others can write to"},
        {"a record others can write to", LooseRecord, "others can write to"},
        {"a record of another user", OthersRecord, "another user"},
    };
    for (const auto &c : cases) {
        if ((c.kind == NoAccess && root) || (c.kind == OthersRecord && !root)) continue;  // root reads mode 000
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.filePath("ondileta"), path = QDir(folder).filePath("record-p-Ana.jsonl");
        ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
        const QByteArray game = answer("2026-03-02", 4, "Frog", 1);
        switch (c.kind) {
        case Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
        case Folder: ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0); break;
        default: write(path, game);
        }
        const QByteArray name = QFile::encodeName(path);
        if (c.kind == NoAccess) {
            ASSERT_EQ(::chmod(name.constData(), 0), 0);
        }
        if (c.kind == LooseRecord) {
            ASSERT_EQ(::chmod(name.constData(), 0666), 0);
        }
        if (c.kind == OthersRecord) {
            ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
        }
        if (c.kind == LooseFolder) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        }
        QStringList said;
        EXPECT_EQ(chosenFor(folder, "Ana", {2026, 3, 2}, &said), std::vector<int>{}) << c.what;
        ASSERT_EQ(said.size(), 1) << c.what << ": " << said.join('\n').toStdString();
        EXPECT_TRUE(said[0].contains(c.reason) && said[0].contains("usual game"))
            << c.what << ": " << said[0].toStdString();
        EXPECT_FALSE(said[0].contains("no name")) << c.what << ": " << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(c.kind == LooseFolder ? folder : path)) << c.what << ": " << said[0].toStdString();
    }
    // With nothing wrong and nothing met, that is what is said.
    QTemporaryDir home;
    QStringList said;
    EXPECT_EQ(chosenFor(home.path(), "Marta", {2026, 3, 2}, &said), std::vector<int>{});
    EXPECT_EQ(said, QStringList{app::nothingToPractise("Marta")});
}

TEST(PracticeStart, ASetsRoundIsChosenAmongItsWordsFromItsOwnGames)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QDir dir(home.path());
    // Ana missed Frog in a game of the animals, and in a game of the colours, as the writer keeps
    // it, was right at once with red and missed blue once and green twice.
    write(dir.filePath(record::recordFileName("Ana")), answer("2026-03-02", 4, "Frog", 1));
    const QUuid colours = QUuid::fromString(QStringLiteral("3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4"));
    {
        record::Writer writer(home.path(), "Ana");
        record::Event e;
        e.game = QStringLiteral("c");
        e.startMs = QDateTime(QDate(2026, 3, 2), QTime(11, 0), QTimeZone::utc()).toMSecsSinceEpoch();
        e.set = colours;
        e.setTitle = QStringLiteral("Los colores");
        e.player = QStringLiteral("Ana");
        writer.post(e);
        e.kind = record::Event::Answer;
        for (const auto &[question, name, misses] :
             {std::tuple(1, "red", 0), std::tuple(2, "blue", 1), std::tuple(3, "green", 2)}) {
            e.question = question;
            e.name = QString::fromUtf8(name);
            e.misses = misses;
            writer.post(e);
        }
        ASSERT_TRUE(writer.drain(std::chrono::seconds(10)));
    }
    const QDate later(2026, 3, 5);  // every word due, whatever the zone the game's day is read in
    const auto set = [&](QStringList words) { return app::PracticeSet{colours, std::move(words)}; };
    QStringList said;
    EXPECT_EQ(chosenFor(home.path(), "Ana", later, &said, set({"red", "blue", "green"})), (std::vector<int>{3, 2, 1}))
        << "the most missed first";
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    EXPECT_EQ(chosenFor(home.path(), "Ana", later, nullptr, set({"Green", "blue", "RED", "yellow"})),
              (std::vector<int>{1, 2, 3}))
        << "the set reordered, a word added: known by their written words";
    EXPECT_EQ(chosenFor(home.path(), "Ana", later), (std::vector<int>{4})) << "the animals' round has no colour";

    // A set never played: nothing met of it, said as a set's.
    said.clear();
    EXPECT_EQ(chosenFor(home.path(), "Ana", later, &said, app::PracticeSet{QUuid::createUuid(), {"cat", "dog"}}),
              std::vector<int>{});
    EXPECT_EQ(said, QStringList{app::nothingToPractise("Ana", true)});
    EXPECT_NE(app::nothingToPractise("Ana", true), app::nothingToPractise("Ana"));
    EXPECT_TRUE(app::nothingToPractise("Ana", true).contains("Ana"));
    EXPECT_EQ(app::nothingToPractise({}, true).count('\n'), 0) << "one line";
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
