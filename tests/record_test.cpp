// The record of the games, as the real window writes it: whole games, halves, two players, and a
// record that is damaged, cut short or cannot be written at all.
#include "printers.h"
#include "formfixture.h"
#include "quiz/questions.h"
#include "record/playerfiles.h"
#include "record/recordline.h"
#include "record/recordreader.h"
#include "record/recordwriter.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

std::vector<QJsonObject> linesOf(const QString &path)
{
    std::vector<QJsonObject> out;
    for (const QByteArray &line : contents(path).split('\n'))
        if (!line.isEmpty()) out.push_back(QJsonDocument::fromJson(line).object());
    return out;
}

record::Event answerEvent(const QString &game, qint64 start, int question, int misses)
{
    record::Event e;
    e.kind = record::Event::Answer;
    e.game = game;
    e.startMs = start;
    e.question = question;
    e.name = QString::fromUtf8(quiz::questions()[size_t(question - 1)].right);
    e.misses = misses;
    e.seconds = 1.5;
    return e;
}

// A whole game of lines, as an older run would have left it.
QByteArray gameLines(const QString &game, qint64 start, int answered, bool finished)
{
    record::Event s;
    s.game = game;
    s.startMs = start;
    s.player = QStringLiteral("Ana");
    QByteArray data = record::lineOf(s);
    for (int q = 1; q <= answered; ++q) data += record::lineOf(answerEvent(game, start, q, q % 4 == 0));
    if (finished) {
        s.kind = record::Event::End;
        data += record::lineOf(s);
    }
    return data;
}

class RecordTest : public FormTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        FormTest::SetUp();
        keep(*form1, QStringLiteral("Ana"));
    }
    void keep(app::Form1 &form, const QString &player)
    {
        form.record().keepFor(player, folder());
        form.record().say = [this](const QString &line) { said.append(line); };
    }
    // The game started again, for Ana, after the window before it closed.
    void reopen()
    {
        form1 = std::make_unique<app::Form1>();
        keep(*form1, QStringLiteral("Ana"));
        form1->show();
    }
    QString folder() const { return home.filePath(QStringLiteral("ondileta")); }
    QString recordOf(const QString &player) const { return QDir(folder()).filePath(record::recordFileName(player)); }
    void written(app::Form1 &form) { ASSERT_TRUE(form.record().writer() && form.record().writer()->drain(10s)); }

    // Plays the questions from..to (the quiz open), with the misses given for some of them.
    void answer(int from, int to, const std::map<int, int> &misses = {})
    {
        for (int n = from; n <= to; ++n) {
            ASSERT_EQ(c().contador->caption().toInt(), n);
            const auto m = misses.find(n);
            for (int i = 0; m != misses.end() && i < m->second; ++i) click(i % 2 ? *c().r3 : *c().r2);
            click(*c().r1);
        }
    }

    QTemporaryDir home;
    QStringList said;
};

TEST_F(RecordTest, AWholeGameWithMissesIsKeptLineByLine)
{
    click(*c().Label4);
    EXPECT_FALSE(QFileInfo::exists(folder())) << "nothing is touched before the quiz opens";
    click(*c().Label2);
    const std::map<int, int> misses{{3, 2}, {17, 1}, {30, 4}};
    QTest::qWait(60);
    answer(1, 35, misses);
    ASSERT_TRUE(c().Label10->visible());
    written(*form1);

    const std::vector<QJsonObject> lines = linesOf(recordOf("Ana"));
    ASSERT_EQ(lines.size(), 37u);
    EXPECT_EQ(lines.front()["type"].toString(), "start");
    EXPECT_EQ(lines.front()["player"].toString(), "Ana");
    EXPECT_EQ(lines.back()["type"].toString(), "end");
    for (int n = 1; n <= 35; ++n) {
        const QJsonObject &a = lines[size_t(n)];
        EXPECT_EQ(a["type"].toString(), "answer");
        EXPECT_EQ(a["question"].toInt(), n);
        EXPECT_EQ(a["name"].toString(), QString::fromUtf8(quiz::questions()[size_t(n - 1)].right));
        EXPECT_EQ(a["misses"].toInt(), misses.count(n) ? misses.at(n) : 0) << "question " << n;
        EXPECT_GE(a["seconds"].toDouble(), n == 1 ? 0.05 : 0.0);
    }
    for (const QJsonObject &l : lines) {
        EXPECT_EQ(l["id"], lines.front()["id"]);
        EXPECT_EQ(l["game"], lines.front()["game"]);
    }
    const record::Reading r = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(r.games.size(), 1u);
    EXPECT_TRUE(r.games[0].finished);
    EXPECT_FALSE(r.damaged() || r.cutOff);
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();

    // Private: the folder and the record are the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(recordOf("Ana")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RecordTest, AGameLeftHalfWayStillCountsAndTheNextOneFollowsIt)
{
    openQuiz();
    answer(1, 9, {{5, 1}});
    form1.reset();  // the window closed on question 10
    reopen();
    openQuiz();
    answer(1, 2);
    written(*form1);

    const record::Reading r = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(r.games.size(), 2u);
    EXPECT_FALSE(r.games[0].finished);
    ASSERT_EQ(r.games[0].answers.size(), 9u);
    EXPECT_EQ(r.games[0].answers[4].misses, 1);
    EXPECT_EQ(r.games[0].answers[8].name, "Turkey");
    EXPECT_EQ(r.games[1].answers.size(), 2u);
    EXPECT_NE(r.games[0].id, r.games[1].id);
    EXPECT_LE(r.games[0].startMs, r.games[1].startMs);
}

TEST_F(RecordTest, AGamePlayedWithTheKeysIsKeptAsWell)
{
    QTest::keyClick(window(), Qt::Key_Return);
    QTest::keyClick(window(), Qt::Key_Return);  // the story: on to the quiz
    ASSERT_TRUE(c().r1->visible());
    for (const Qt::Key k : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Left, Qt::Key_Return}) QTest::keyClick(window(), k);
    ASSERT_EQ(c().aciertos->caption(), "1");
    QTest::keyClick(window(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(ended);
    const record::Reading r = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(r.games.size(), 1u);
    ASSERT_EQ(r.games[0].answers.size(), 1u);
    EXPECT_EQ(r.games[0].answers[0].misses, 1) << "Chick first, then Bear";
}

TEST_F(RecordTest, TheExitMarkLeavesNoAnswerBehind)
{
    openQuiz();
    answer(1, 4);
    click(form1->label("Label8"));
    ASSERT_TRUE(ended);
    // No drain here: the exit itself waited for the record.
    EXPECT_EQ(record::readRecord(recordOf("Ana")).games.at(0).answers.size(), 4u);
}

TEST_F(RecordTest, TwoPlayersAtOnceKeepTwoRecords)
{
    const QString other = QStringLiteral("../Luis/ñ");
    auto second = std::make_unique<app::Form1>();
    keep(*second, other);
    second->show();
    openQuiz();
    QTest::mouseClick(second->form().widget()->windowHandle(), Qt::LeftButton, {}, centreOf(*second->controls().Label4));
    QTest::mouseClick(second->form().widget()->windowHandle(), Qt::LeftButton, {}, centreOf(*second->controls().Label2));
    for (int n = 1; n <= 5; ++n) {
        click(*c().r1);
        if (n <= 3) QTest::mouseClick(second->form().widget()->windowHandle(), Qt::LeftButton, {}, centreOf(*second->controls().r2));
        QTest::mouseClick(second->form().widget()->windowHandle(), Qt::LeftButton, {}, centreOf(*second->controls().r1));
    }
    written(*form1);
    written(*second);

    const record::Reading ana = record::readRecord(recordOf("Ana"));
    const record::Reading luis = record::readRecord(recordOf(other));
    ASSERT_EQ(ana.games.size(), 1u);
    ASSERT_EQ(luis.games.size(), 1u);
    EXPECT_EQ(luis.games[0].player, other);
    EXPECT_EQ(ana.games[0].answers.size(), 5u);
    ASSERT_EQ(luis.games[0].answers.size(), 5u);
    EXPECT_EQ(luis.games[0].answers[2].misses, 1);
    EXPECT_EQ(luis.games[0].answers[3].misses, 0);
    EXPECT_EQ(ana.games[0].answers[2].misses, 0);
    // Both lie in the folder itself, whatever the name says.
    EXPECT_EQ(QDir(folder()).entryList({"record-*"}, QDir::Files).size(), 2);
}

TEST(PlayerFiles, AnyNameBecomesOneSafeFileName)
{
    const QString composed = QString::fromUtf8("Mar\u00eda"), decomposed = QString::fromUtf8("Mari\u0301a");
    EXPECT_EQ(record::recordFileName(QString()), "record.jsonl");
    EXPECT_EQ(record::recordFileName(QStringLiteral("  ")), "record.jsonl");
    EXPECT_EQ(record::recordFileName(QStringLiteral(" Ana ")), record::recordFileName(QStringLiteral("Ana")));
    EXPECT_EQ(record::recordFileName(composed), record::recordFileName(decomposed)) << "one child, typed two ways";
    EXPECT_EQ(record::recordFileName(QStringLiteral("Ana")), "record-p-Ana.jsonl");
    const QStringList names{"Ana", "ana", "..", ".", "/etc/passwd", "a/b", "a%2Fb", "a b", "-rf", "x\ny",
                            QString(300, QChar(u'\u00f1')), QString(301, QChar(u'\u00f1')), "h-0", "record",
                            QString::fromUtf8("\U0001F600"), "Ana.jsonl.damaged-1"};
    QSet<QString> seen;
    for (const QString &n : names) {
        const QString file = record::recordFileName(n);
        EXPECT_FALSE(file.contains('/') || file.startsWith('.') || file.contains("..")) << file.toStdString();
        EXPECT_LE(file.toUtf8().size(), 200) << file.toStdString();
        for (const QChar ch : file) EXPECT_TRUE(ch.unicode() > 0x20 && ch.unicode() < 0x7f) << file.toStdString();
        seen.insert(file);
    }
    EXPECT_EQ(seen.size(), names.size()) << "distinct names, distinct files";
}

TEST_F(RecordTest, ADamagedRecordIsMovedAsideAndANewOneBegun)
{
    QDir().mkpath(folder());
    const QByteArray old = gameLines("old", 1000, 3, false) + "this is not a line of ours\n" + gameLines("older", 500, 2, true);
    put(recordOf("Ana"), old);
    openQuiz();
    answer(1, 2);
    written(*form1);

    const QStringList aside = QDir(folder()).entryList({record::recordFileName("Ana") + ".damaged-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(contents(QDir(folder()).filePath(aside[0])), old) << "kept as it was";
    const record::Reading r = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(r.games.size(), 1u);
    EXPECT_EQ(r.games[0].answers.size(), 2u);
    ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].contains("line 5") && said[0].contains(aside[0])) << said[0].toStdString();

    // Damaged again within the same second: the second copy goes beside the first.
    form1.reset();
    put(recordOf("Ana"), "\x01\x02\n" + old);
    reopen();
    openQuiz();
    answer(1, 1);
    written(*form1);
    EXPECT_EQ(QDir(folder()).entryList({record::recordFileName("Ana") + ".damaged-*"}, QDir::Files).size(), 2);
    EXPECT_EQ(contents(QDir(folder()).filePath(aside[0])), old);
}

TEST_F(RecordTest, ARecordThatCannotBeReadIsMovedAsideToo)
{
    QDir().mkpath(recordOf("Ana"));  // a folder where the record should be
    openQuiz();
    answer(1, 1);
    written(*form1);
    EXPECT_EQ(QDir(folder()).entryList({record::recordFileName("Ana") + ".damaged-*"}, QDir::Dirs).size(), 1);
    EXPECT_EQ(record::readRecord(recordOf("Ana")).games.size(), 1u);
    EXPECT_EQ(said.size(), 1);
}

TEST_F(RecordTest, ACutOffLastLineIsLeftOutAndTheRecordGoesOn)
{
    QDir().mkpath(folder());
    const QByteArray whole = gameLines("before", 1000, 35, true);
    const QByteArray cut = record::lineOf(answerEvent("crashed", 2000, 1, 0)).left(30);
    put(recordOf("Ana"), whole + cut);
    const record::Reading before = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(before.games.size(), 1u);
    EXPECT_TRUE(before.cutOff);
    EXPECT_FALSE(before.damaged());

    openQuiz();
    answer(1, 3);
    written(*form1);
    const QByteArray after = contents(recordOf("Ana"));
    EXPECT_TRUE(after.startsWith(whole));
    EXPECT_FALSE(after.contains(cut));
    const record::Reading r = record::readRecord(recordOf("Ana"));
    EXPECT_FALSE(r.damaged() || r.cutOff);
    ASSERT_EQ(r.games.size(), 2u);
    EXPECT_EQ(r.games[0].answers.size(), 35u);
    EXPECT_EQ(r.games[1].answers.size(), 3u);
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    EXPECT_TRUE(QDir(folder()).entryList({"*.damaged-*"}).isEmpty());
}

TEST(RecordReader, WhatIsReadOfEachKindOfRecord)
{
    const QByteArray game = gameLines("g", 1000, 2, false);
    struct Case {
        const char *what;
        QByteArray data;
        size_t games;
        int damagedLine;
        bool cutOff;
    } cases[] = {
        {"empty", "", 0, 0, false},
        {"one game", game, 1, 0, false},
        {"a last line with no newline", game + "{\"game\":\"20", 1, 0, true},
        {"zero bytes from a power cut", game + QByteArray(40, '\0'), 1, 0, true},
        {"a line of a later version", game + "{\"type\":\"hint\",\"id\":\"g\",\"game\":\"2026-12-22T10:00:00.000Z\"}\n", 1, 0, false},
        {"blank lines", "\n\n" + game + "\n", 1, 0, false},
        {"garbage in the middle", game + "garbage\n" + gameLines("h", 2000, 1, true), 2, 4, false},
        {"an answer with no question", game + "{\"type\":\"answer\",\"id\":\"g\",\"game\":\"2026-12-22T10:00:00.000Z\"}\n", 1, 4, false},
        {"not UTF-8", game + "{\"type\":\"start\",\"id\":\"\xff\xfe\"}\n", 1, 4, false},
    };
    for (const Case &c : cases) {
        const record::Reading r = record::readRecordData(c.data);
        EXPECT_EQ(r.games.size(), c.games) << c.what;
        EXPECT_EQ(r.damagedLine, c.damagedLine) << c.what;
        EXPECT_EQ(r.cutOff, c.cutOff) << c.what;
    }
    // Games come out oldest first, whatever order their lines lie in.
    const record::Reading r = record::readRecordData(gameLines("late", 9000, 1, false) + gameLines("early", 1000, 1, false));
    ASSERT_EQ(r.games.size(), 2u);
    EXPECT_EQ(r.games[0].id, "early");
}

TEST_F(RecordTest, ARecordThatCannotBeWrittenLeavesTheGamePlaying)
{
    const QString file = home.filePath("data-home-is-a-file");
    put(file, "x");
    form1 = std::make_unique<app::Form1>();
    form1->record().keepFor("Ana", file + "/ondileta");
    form1->record().say = [this](const QString &line) { said.append(line); };
    form1->show();
    openQuiz();
    answer(1, 35, {{2, 1}});
    EXPECT_TRUE(c().Label10->visible());
    EXPECT_EQ(c().aciertos->caption(), "35");
    written(*form1);
    ASSERT_EQ(said.size(), 1) << "said once: " << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].contains(file)) << said[0].toStdString();
    EXPECT_EQ(contents(file), "x");
}

TEST(RecordWriter, AStaleLockDelaysTheRecordButNeverStopsIt)
{
    QTemporaryDir home;
    QStringList said;
    // A lock file left behind by a game that was killed holds nothing.
    put(home.filePath(record::lockFileName()), "12345 otherhost\n");
    {
        record::Writer w(home.path(), "Ana", [&](const QString &l) { said.append(l); });
        w.post(answerEvent("g", 1000, 1, 0));
        ASSERT_TRUE(w.drain(10s));
    }
    EXPECT_TRUE(said.isEmpty());
    // A lock held all along (a machine gone from the network) is waited for, then passed by.
    const int held = ::open(QFile::encodeName(home.filePath(record::lockFileName())).constData(), O_RDWR);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    {
        record::Writer w(home.path(), "Ana", [&](const QString &l) { said.append(l); });
        w.setLockPatience(100ms);
        w.post(answerEvent("g", 1000, 2, 0));
        w.post(answerEvent("g", 1000, 3, 0));
        ASSERT_TRUE(w.drain(10s));
    }
    ::close(held);
    EXPECT_EQ(said.size(), 1) << said.join('\n').toStdString();
    EXPECT_EQ(record::readRecord(QDir(home.path()).filePath(record::recordFileName("Ana"))).games.at(0).answers.size(), 3u);
}

TEST(RecordWriter, GamesAtOnceNeverMixTheirLines)
{
    QTemporaryDir home;
    constexpr int kLines = 400;
    std::vector<std::unique_ptr<record::Writer>> writers;
    for (int w = 0; w < 3; ++w) writers.push_back(std::make_unique<record::Writer>(home.path(), "Ana"));
    std::vector<std::thread> games;
    for (int w = 0; w < 3; ++w)
        games.emplace_back([&, w] {
            for (int i = 0; i < kLines; ++i) writers[size_t(w)]->post(answerEvent(QString::number(w), 1000 + w, 1 + i % 35, i));
        });
    for (std::thread &t : games) t.join();
    writers.clear();  // each writes all it was given before it goes

    const record::Reading r = record::readRecord(QDir(home.path()).filePath(record::recordFileName("Ana")));
    EXPECT_FALSE(r.damaged() || r.cutOff);
    ASSERT_EQ(r.games.size(), 3u);
    int lines = 0;
    for (const QByteArray &l : contents(QDir(home.path()).filePath(record::recordFileName("Ana"))).split('\n'))
        lines += !l.isEmpty();
    EXPECT_EQ(lines, 3 * kLines);
}

}  // namespace
