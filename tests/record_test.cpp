// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The record of the games, as the real window writes it: whole games, halves, two players, and a
// record that is damaged, cut short or cannot be written at all.
#include "printers.h"
#include "app/commandline.h"
#include "app/recordtasks.h"
#include "formfixture.h"
#include "game/recordcues.h"
#include "quiz/questions.h"
#include "record/childfiles.h"
#include "record/lockwait.h"
#include "record/recordline.h"
#include "record/recordreader.h"
#include "record/recordwriter.h"
#include "sets/limits.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A file that is missing or cannot be opened gives the same empty result as an empty file, so a
// test that must tell them apart checks for existence itself.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. The data is complete on return, since the QFile closes as it
// goes out of scope. A failed ASSERT leaves this function alone; the calling test goes on.
void put(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// One object for each line that is not blank, so the newline at the end of the record adds
// nothing. A line that does not parse still takes its place, as an empty object, and so still
// counts in the size.
std::vector<QJsonObject> linesOf(const QString &path)
{
    std::vector<QJsonObject> out;
    for (const QByteArray &line : contents(path).split('\n'))
        if (!line.isEmpty()) out.push_back(QJsonDocument::fromJson(line).object());
    return out;
}

// An answer as the game would hand it over. The name comes from the quiz's own table at index
// question - 1, so question must lie within 1 to 35. The seconds are a fixed 1.5, and fields not
// set here keep Event's defaults.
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
    // The event keeps its default kind for the first line, which reads back as the game's start;
    // the same event then serves for the end with its kind changed. A finished game of 35 answers
    // is therefore 37 lines.
    record::Event s;
    s.game = game;
    s.startMs = start;
    s.player = QStringLiteral("Ana");
    QByteArray data = record::lineOf(s);
    // Every fourth question gets one miss: 4, 8 and so on to 32, eight in all. That leaves 35 - 8
    // = 27 names right at the first try, the number the report tests look for.
    for (int q = 1; q <= answered; ++q) data += record::lineOf(answerEvent(game, start, q, q % 4 == 0));
    if (finished) {
        s.kind = record::Event::End;
        data += record::lineOf(s);
    }
    return data;
}

// The folder of the records as the game makes it, the user's alone, whatever the umask.
void makePrivateFolder(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0700), 0);
}

// Another program holding the record's lock: flock(1) in a process of its own, around a cat that
// holds it until its input is closed.
class LockHolder {
public:
    // If the flock program cannot be started, held_ stays false and the constructor returns; tests
    // assert held() before they rely on the lock.
    explicit LockHolder(const QString &lockFile) : file_(QFile::encodeName(lockFile))
    {
        process_.start(QStringLiteral("flock"), {lockFile, QStringLiteral("cat")});
        if (!process_.waitForStarted()) return;
        // A started process has not necessarily taken the lock yet, so this polls until our own
        // try is refused. Should a poll get the lock for a moment, flock(1) waits for it, as it is
        // run without its non-blocking option.
        held_ = QTest::qWaitFor([this] { return heldElsewhere(); }, 20000);
    }
    // Closing the pipe gives cat the end of its input; it exits, flock exits after it, and the
    // lock goes with them. The wait keeps the test from running on while the other process is
    // still finishing.
    ~LockHolder()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool held() const { return held_; }

private:
    // Our own try at the lock is refused.
    bool heldElsewhere() const
    {
        // Opened without O_CREAT, so a lock file that flock(1) has not made yet reads as not held.
        // A fresh open matters: flock locks belong to the open file description, and LOCK_NB makes
        // the try return at once.
        const int fd = ::open(file_.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return false;
        // Only EWOULDBLOCK means that someone else has the lock; another error is not taken for a
        // refusal.
        const bool refused = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);  // lets ours go, if it was had
        return refused;
    }
    QByteArray file_;
    QProcess process_;
    bool held_ = false;
};

// Gives the window of FormTest a record for Ana in a temporary folder and gathers the lines the
// record says. The tests play through clicks, wait for the writer, then read the file back.
// Messages from every window passed to keep() land in the one list, so a size of 1 means said once
// in the whole test.
class RecordTest : public FormTest {
protected:
    void SetUp() override
    {
        // Checked before a window is built, because the record goes below this folder.
        // FormTest::SetUp() comes before keep(), which dereferences form1.
        ASSERT_TRUE(home.isValid());
        FormTest::SetUp();
        keep(*form1, QStringLiteral("Ana"));
    }
    // Takes any window, so that a second player's can be pointed at the same folder under another
    // name.
    void keep(game::Form1 &form, const QString &child)
    {
        form.record().keepFor(child, folder());
        form.record().say = [this](const QString &line) { said.append(line); };
    }
    // The game started again, for Ana, after the window before it closed.
    void reopen()
    {
        // The new window is built before the assignment destroys an old one. Tests that want the
        // earlier run fully over therefore reset form1 before they call this.
        form1 = std::make_unique<game::Form1>();
        keep(*form1, QStringLiteral("Ana"));
        form1->show();
    }
    // Names the folder without making it. A test that plants a file there calls makeFolder()
    // first; in the others the game has to make it.
    QString folder() const { return home.filePath(QStringLiteral("ondileta")); }
    void makeFolder() { makePrivateFolder(folder()); }
    QString recordOf(const QString &child) const { return QDir(folder()).filePath(record::recordFileName(child)); }
    // Must come before the record is read: a click hands its answer to the writer and may return
    // before the line is in the file. Having no writer fails here as well as a drain that takes
    // over ten seconds.
    void written(game::Form1 &form) { ASSERT_TRUE(form.record().writer() && form.record().writer()->drain(10s)); }

    // Plays the questions from..to (the quiz open), with the misses given for some of them.
    void answer(int from, int to, const std::map<int, int> &misses = {})
    {
        for (int n = from; n <= to; ++n) {
            // Stops at the first question that did not come up as expected, rather than letting
            // later clicks answer the wrong ones.
            ASSERT_EQ(c().contador->caption().toInt(), n);
            const auto m = misses.find(n);
            // Misses alternate between the two wrong labels, r2 first: four misses click r2, r3,
            // r2, r3, and then r1 answers. A question not in the map gets none.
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
    // Holds question 1 on screen for 60 ms, so that its recorded seconds can be checked against a
    // floor of 0.05. The other questions are answered at once and need only not be negative.
    QTest::qWait(60);
    answer(1, 35, misses);
    ASSERT_TRUE(c().Label10->visible());
    written(*form1);

    const std::vector<QJsonObject> lines = linesOf(recordOf("Ana"));
    // One start, 35 answers and one end. With the start at index 0, the answer to question n
    // stands at index n, which the loop below relies on.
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
        // Each line carries the game's id and start time, not just the first, so a line can still
        // be placed in its game when the start line is lost.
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
    // No end line was written, which is what leaves a game unfinished; its nine answers are read
    // all the same. Answers are indexed from 0, so answers[4] is question 5 with its one miss and
    // answers[8] is question 9.
    EXPECT_FALSE(r.games[0].finished);
    ASSERT_EQ(r.games[0].answers.size(), 9u);
    EXPECT_EQ(r.games[0].answers[4].misses, 1);
    EXPECT_EQ(r.games[0].answers[8].name, "Turkey");
    EXPECT_EQ(r.games[1].answers.size(), 2u);
    EXPECT_NE(r.games[0].id, r.games[1].id);
    // Not strictly less, since two games can begin within the same millisecond. It is the ids that
    // must differ.
    EXPECT_LE(r.games[0].startMs, r.games[1].startMs);
}

TEST_F(RecordTest, AGamePlayedWithTheKeysIsKeptAsWell)
{
    // The same way to the quiz as the clicks on Label4 and Label2, taken with the keyboard: the
    // first Return leaves the title.
    QTest::keyClick(window(), Qt::Key_Return);
    QTest::keyClick(window(), Qt::Key_Return);  // the story: on to the quiz
    ASSERT_TRUE(c().r1->visible());
    // Two Tabs bring the choice to Chick in the right slot, and Return counts a miss. Left moves
    // it to Bear in the left slot, and the last Return answers question 1.
    for (const Qt::Key k : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Left, Qt::Key_Return})
        QTest::keyClick(window(), k);
    ASSERT_EQ(c().aciertos->caption(), "1");
    // The record is read straight after this with no drain, so leaving by the keyboard must itself
    // wait for the writer.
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
    // As a path this name would climb out of the folder and into another one, and its last letter
    // is not ASCII. The record has to keep the name whole in its lines while the file stays in the
    // folder.
    const QString other = QStringLiteral("../Luis/ñ");
    auto second = std::make_unique<game::Form1>();
    keep(*second, other);
    second->show();
    openQuiz();
    QTest::mouseClick(second->form().widget()->windowHandle(), Qt::LeftButton, {},
                      centreOf(*second->controls().Label4));
    QTest::mouseClick(second->form().widget()->windowHandle(), Qt::LeftButton, {},
                      centreOf(*second->controls().Label2));
    // The two games advance in turns, so a line credited to the wrong player would show. The
    // second player misses once on each of questions 1 to 3 and Ana never does, hence one miss at
    // answers[2] and none at answers[3] for the second.
    for (int n = 1; n <= 5; ++n) {
        click(*c().r1);
        if (n <= 3)
            QTest::mouseClick(second->form().widget()->windowHandle(), Qt::LeftButton, {},
                              centreOf(*second->controls().r2));
        QTest::mouseClick(second->form().widget()->windowHandle(), Qt::LeftButton, {},
                          centreOf(*second->controls().r1));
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
    // The accented letter once as a single code point and once as a plain i followed by a
    // combining accent. They look alike but compare unequal as strings, so the file name must come
    // from a normalised form.
    const QString composed = QString::fromUtf8("Mar\u00eda"), decomposed = QString::fromUtf8("Mari\u0301a");
    EXPECT_EQ(record::recordFileName(QString()), "record.jsonl");
    // No name and a name of blanks share the plain record; blanks around a real name are dropped
    // before the name is used.
    EXPECT_EQ(record::recordFileName(QStringLiteral("  ")), "record.jsonl");
    EXPECT_EQ(record::recordFileName(QStringLiteral(" Ana ")), record::recordFileName(QStringLiteral("Ana")));
    EXPECT_EQ(record::recordFileName(composed), record::recordFileName(decomposed)) << "one child, typed two ways";
    EXPECT_EQ(record::recordFileName(QStringLiteral("Ana")), "record-p-Ana.jsonl");
    // Several of these would collide under a simpler scheme. Writing a slash as %2F without
    // escaping the percent sign would join "a/b" and "a%2Fb"; cutting long names would join the
    // 300 and 301 letters; the last one resembles the name of a copy moved aside.
    const QStringList names{"Ana",
                            "ana",
                            "..",
                            ".",
                            "/etc/passwd",
                            "a/b",
                            "a%2Fb",
                            "a b",
                            "-rf",
                            "x\ny",
                            QString(300, QChar(u'\u00f1')),
                            QString(301, QChar(u'\u00f1')),
                            "h-0",
                            "record",
                            QString::fromUtf8("\U0001F600"),
                            "Ana.jsonl.damaged-1"};
    QSet<QString> seen;
    for (const QString &n : names) {
        const QString file = record::recordFileName(n);
        EXPECT_FALSE(file.contains('/') || file.startsWith('.') || file.contains("..")) << file.toStdString();
        // Two hundred bytes leave room for a .damaged- ending within the 255 bytes that common
        // Linux filesystems allow for a name.
        EXPECT_LE(file.toUtf8().size(), 200) << file.toStdString();
        // Printable ASCII without the space, so newlines, blanks and accented letters all have to
        // be encoded.
        for (const QChar ch : file) EXPECT_TRUE(ch.unicode() > 0x20 && ch.unicode() < 0x7f) << file.toStdString();
        seen.insert(file);
    }
    EXPECT_EQ(seen.size(), names.size()) << "distinct names, distinct files";
}

// The report's page of Ana's record, as --report=FILE writes it.
QByteArray reportOf(const QString &folder, const QString &page)
{
    // Runs the report in this process, with its cache beside the page. A status other than 0 gives
    // an empty page, so the checks on its text fail instead of reading a page left from before.
    app::CommandLine line;
    line.report = true;
    line.reportFile = page;
    if (app::runRecordTask(line, "Ana", folder, QFileInfo(page).path() + "/cache").status != 0) return {};
    return contents(page);
}

// A game of `player`'s, as the game writes it: its start and one answer.
QByteArray gameOf(const QString &player, const QString &game, qint64 start)
{
    record::Event s;
    s.game = game;
    s.startMs = start;
    s.player = player;
    return record::lineOf(s) + record::lineOf(answerEvent(game, start, 1, 0));
}

QStringList folded(const QString &directory)
{
    QStringList names;
    for (const QString &n : QDir(directory).entryList(QDir::Files)) names.append(n.toLower());
    return names;
}

// Ana and ANA are two children: neither's files are read, chosen from or deleted for the other,
// neither where the file system keeps case (their records and copies lie side by side) nor where
// it folds it (Windows, a memory stick: a name in another case is the same file there).
TEST(ChildFiles, OneChildsFilesAreNeverAnothersWhateverTheCase)
{
    QTemporaryDir home;
    const QString folder = home.filePath("ondileta");
    makePrivateFolder(folder);
    const QDir dir(folder);
    put(dir.filePath("record-p-Ana.jsonl"), gameOf("Ana", "a1", 1000));
    put(dir.filePath("record-p-ANA.jsonl"), gameOf("ANA", "A1", 2000));
    put(dir.filePath("record-p-ANA.jsonl.damaged-20260101-100000"), gameOf("ANA", "A0", 500));
    for (const QString &child : {QStringLiteral("Ana"), QStringLiteral("ANA")}) {
        const record::Reading r = record::readChildRecord(folder, child);
        ASSERT_EQ(r.games.size(), child == "Ana" ? 1u : 2u) << child.toStdString();
        for (const record::Game &g : r.games) EXPECT_EQ(g.player, child);
    }
    EXPECT_EQ(record::childFiles(folder, "Ana"), QStringList{dir.filePath("record-p-Ana.jsonl")});
    app::CommandLine forget;
    forget.forget = true;
    EXPECT_EQ(app::runRecordTask(forget, "Ana", folder, home.filePath("cache")).status, 0);
    EXPECT_EQ(QDir(folder).entryList({"record-*"}, QDir::Files).size(), 2) << "ANA's record and copy are left";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("record-p-Ana.jsonl")));

    // Where names fold case, ANA's first game finds Ana's record in the name ANA's would have
    // had: ANA's games go to a file of a name of its own, and Ana's are left as they were.
    put(dir.filePath("record-p-Ana.jsonl"), gameOf("Ana", "a1", 1000));
    QFile::remove(dir.filePath("record-p-ANA.jsonl"));
    QFile::remove(dir.filePath("record-p-ANA.jsonl.damaged-20260101-100000"));
    {
        record::Writer w(folder, "ANA", [](const QString &) {});
        w.post(answerEvent("A2", 3000, 1, 0));
        ASSERT_TRUE(w.drain(10s));
    }
    EXPECT_EQ(contents(dir.filePath("record-p-Ana.jsonl")), gameOf("Ana", "a1", 1000));
    const QStringList names = folded(folder);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
        << "two files of one name once case is folded: " << names.join(' ').toStdString();
    EXPECT_EQ(record::readChildRecord(folder, "ANA").games.size(), 1u);
    EXPECT_EQ(record::readChildRecord(folder, "Ana").games.size(), 1u);

    // A record two children shared before (on a file system that folds case): the games are
    // told apart by the player their first line names.
    QTemporaryDir shared;
    put(QDir(shared.path()).filePath("record-p-Ana.jsonl"), gameOf("Ana", "a1", 1000) + gameOf("ANA", "A1", 2000));
    for (const QString &child : {QStringLiteral("Ana"), QStringLiteral("ANA")}) {
        const record::Reading r = record::readChildRecord(shared.path(), child);
        ASSERT_EQ(r.games.size(), 1u) << child.toStdString();
        EXPECT_EQ(r.games[0].player, child);
    }
}

TEST(ChildFiles, NamesThatDifferInCaseAloneStayApartOnceCaseIsFolded)
{
    const QStringList names{"Ana",
                            "ANA",
                            "ana",
                            "aNa",
                            "%41na",
                            "A%41",
                            QString::fromUtf8("Ñu"),
                            "ñu",
                            "Ñu ",
                            "ñU",
                            "Record",
                            "_A",
                            "_a",
                            QString(100, QChar('A')),
                            QString(100, QChar('a'))};
    QMap<QString, QString> byFolded;
    for (const QString &n : names) {
        const QString file = record::caseKeptFileName(n);
        EXPECT_FALSE(file.contains('/') || file.startsWith('.') || file.contains("..")) << file.toStdString();
        EXPECT_LE(file.toUtf8().size(), 200) << file.toStdString();
        const QString child = record::childName(n);
        const auto seen = byFolded.constFind(file.toLower());
        EXPECT_TRUE(seen == byFolded.cend() || seen.value() == child)
            << n.toStdString() << " and " << seen.value().toStdString() << " share " << file.toStdString();
        byFolded.insert(file.toLower(), child);
    }
    // Which file a child's games go to, as the folder stands.
    const QString first = "record-p-Ana.jsonl", kept = record::caseKeptFileName("Ana");
    const struct {
        const char *what;
        QStringList listing;
        QString chosen;
    } cases[] = {
        {"an empty folder", {}, first},
        {"the child's record", {first, "record-p-Luis.jsonl"}, first},
        {"another child's record of the name in another case", {"record-p-ANA.jsonl"}, kept},
        {"both", {"record-p-ANA.jsonl", first}, first},
        {"the name of its own already taken", {kept, first}, kept},
        {"a copy moved aside only", {"record-p-ANA.jsonl.damaged-20260101-100000"}, first},
    };
    for (const auto &c : cases) EXPECT_EQ(record::chosenFileName(c.listing, "Ana"), c.chosen) << c.what;
}

// A record of years is a few MB; one far larger (a disk's fault, a copy gone wrong) is said and
// left whole beside a new one, and read in bounded memory wherever it lies. A sparse file: the
// size without the disk.
TEST(RecordReader, ARecordTooLargeToReadIsSaidAndLeftWholeBesideANewOne)
{
    QTemporaryDir home;
    const QString folder = home.filePath("ondileta");
    makePrivateFolder(folder);
    const QString path = QDir(folder).filePath(record::recordFileName("Ana"));
    constexpr qint64 kHuge = qint64(200) << 30;
    put(path, gameOf("Ana", "g1", 1000));
    ASSERT_TRUE(QFile::resize(path, kHuge));
    const record::Reading huge = record::readRecord(path);
    EXPECT_TRUE(huge.found && huge.games.empty());
    EXPECT_TRUE(huge.unreadable.contains("too large")) << huge.unreadable.toStdString();

    QStringList said;
    {
        record::Writer w(folder, "Ana", [&](const QString &l) { said.append(l); });
        w.post(answerEvent("g2", 2000, 1, 0));
        ASSERT_TRUE(w.drain(10s));
    }
    ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].contains("too large") && said[0].contains(path)) << said[0].toStdString();
    const QStringList aside = QDir(folder).entryList({"record-p-Ana.jsonl.damaged-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(QFileInfo(QDir(folder).filePath(aside[0])).size(), kHuge) << "nothing of it lost";
    EXPECT_EQ(record::readRecord(path).games.size(), 1u);

    // The readers pass over the copy, said once, and read the rest.
    const record::Reading r = record::readChildRecord(folder, "Ana");
    EXPECT_EQ(r.games.size(), 1u);
    ASSERT_EQ(r.unreadCopies.size(), 1) << r.unreadCopies.join('\n').toStdString();
    EXPECT_TRUE(r.unreadCopies[0].contains(aside[0]) && r.unreadCopies[0].contains("too large"))
        << r.unreadCopies[0].toStdString();
    testing::internal::CaptureStderr();
    const QByteArray page = reportOf(folder, home.filePath("page.html"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(page.contains("<strong>1</strong>")) << "one game";
    EXPECT_NE(err.find("too large"), std::string::npos) << err;
}

// Within the size the game reads, a line far longer than any of the game's is one damaged line,
// passed over without being held, and so is a long run of the zeros a power cut leaves at the end.
TEST(RecordReader, ALineFarTooLongIsADamagedLineAndTheRestIsRead)
{
    const QByteArray longLine(4 * record::kLongestLine, 'x');
    const QByteArray zeros(4 * record::kLongestLine, '\0');
    const struct {
        const char *what;
        QByteArray data;
        int damagedLines;
        bool cutOff;
    } cases[] = {
        {"between two games", gameOf("Ana", "g1", 1000) + longLine + '\n' + gameOf("Ana", "g2", 2000), 1, false},
        {"at the end, whole", gameOf("Ana", "g1", 1000) + gameOf("Ana", "g2", 2000) + longLine + '\n', 1, false},
        {"zeros at the end", gameOf("Ana", "g1", 1000) + gameOf("Ana", "g2", 2000) + zeros, 0, true},
        {"just under the bound",
         gameOf("Ana", "g1", 1000) + gameOf("Ana", "g2", 2000) + QByteArray(record::kLongestLine - 1, 'x') + '\n', 1,
         false},
    };
    for (const auto &c : cases) {
        QTemporaryDir home;
        put(home.filePath("record.jsonl"), c.data);
        for (const record::Reading &r :
             {record::readRecordData(c.data), record::readRecord(home.filePath("record.jsonl"))}) {
            EXPECT_EQ(r.games.size(), 2u) << c.what;
            EXPECT_EQ(r.damagedLines, c.damagedLines) << c.what;
            EXPECT_EQ(r.cutOff, c.cutOff) << c.what;
        }
    }
}

// What the game will not write to (a folder or a record another user could have put there or may
// change) the report does not show: it says the same reason, and writes no page of it.
TEST(RecordReader, TheReportDoesNotShowARecordTheGameRefuses)
{
    const bool root = ::geteuid() == 0;
    const struct {
        const char *what;
        mode_t folderMode, fileMode;
        bool othersFile;
    } cases[] = {
        {"a folder others can write to", 0777, 0600, false},
        {"a record others can write to", 0700, 0666, false},
        {"a record of another user", 0700, 0600, true},
    };
    for (const auto &c : cases) {
        if (c.othersFile && !root) continue;
        QTemporaryDir home;
        const QString folder = home.filePath("ondileta"), path = QDir(folder).filePath("record-p-Ana.jsonl");
        makePrivateFolder(folder);
        put(path, gameOf("Ana", "g1", 1000));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        if (c.othersFile) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        QStringList writerSaid;
        {
            record::Writer w(folder, "Ana", [&](const QString &l) { writerSaid.append(l); });
            w.post(answerEvent("g2", 2000, 1, 0));
            ASSERT_TRUE(w.drain(10s));
        }
        ASSERT_EQ(writerSaid.size(), 1) << c.what;
        EXPECT_FALSE(record::readChildRecord(folder, "Ana").refused.isEmpty()) << c.what;
        EXPECT_TRUE(record::readChildRecord(folder, "Ana").games.empty()) << c.what;
        testing::internal::CaptureStderr();
        const QByteArray page = reportOf(folder, home.filePath("page.html"));
        const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_TRUE(page.isEmpty()) << c.what << ": a page of it is written";
        // The writer's reason, word for word.
        const QString reason = writerSaid[0].section(QStringLiteral(": "), 1, -1).section(QStringLiteral("; "), 0, 0);
        EXPECT_EQ(err.count('\n'), 1) << c.what << ": " << err.toStdString();
        EXPECT_TRUE(!reason.isEmpty() && err.contains(reason))
            << c.what << ": " << err.toStdString() << " / " << reason.toStdString();
    }
}

TEST_F(RecordTest, ADamagedLineIsPassedOverAndEveryOtherLineKept)
{
    makeFolder();
    // Three whole games; line 40 is the second game's answer to question 2.
    QList<QByteArray> lines =
        (gameLines("g1", 1000, 35, true) + gameLines("g2", 2000, 35, true) + gameLines("g3", 3000, 35, true))
            .split('\n');
    lines[39] = "this is not a line of ours";
    const QByteArray old = lines.join('\n');
    put(recordOf("Ana"), old);
    openQuiz();
    answer(1, 2);
    written(*form1);

    EXPECT_TRUE(QDir(folder()).entryList({"*.damaged-*"}, QDir::AllEntries | QDir::System).isEmpty())
        << "nothing moved aside";
    EXPECT_TRUE(contents(recordOf("Ana")).startsWith(old)) << "kept as it was, the new game after it";
    const record::Reading r = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(r.games.size(), 4u);
    // 35 answers less the one on the damaged line. The lines after it still belong to the second
    // game.
    EXPECT_EQ(r.games[1].answers.size(), 34u);
    EXPECT_EQ(r.games[3].answers.size(), 2u);
    EXPECT_EQ(r.damagedLine, 40);
    // One message for the whole run, though two answers were written after the damage was found.
    // It must name both the line and the file.
    ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].contains("line 40") && said[0].contains(recordOf("Ana"))) << said[0].toStdString();

    // The report counts the four games, and the names right at the first try in the last three
    // games of each (all but every fourth question, missed once in every game).
    const QByteArray page = reportOf(folder(), home.filePath("informe.html"));
    EXPECT_TRUE(page.contains("<strong>4</strong>")) << "four games";
    EXPECT_TRUE(page.contains("<strong>27 de 35</strong>"));
}

TEST_F(RecordTest, ARecordOfWhichNothingCanBeReadIsMovedAsideAndANewOneBegun)
{
    makeFolder();
    // Three kinds of unreadable line: plain text, control bytes, and valid JSON that has a type
    // but none of the other fields. With no line left to keep, the file is moved aside; a single
    // readable line would have kept it in place.
    const QByteArray old = "this is not a line of ours\n\x01\x02\n{\"type\":\"answer\"}\n";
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
    EXPECT_TRUE(said[0].contains(aside[0])) << said[0].toStdString();

    // Damaged again within the same second: the second copy goes beside the first.
    form1.reset();
    // The content differs from the first copy on purpose: if the second move had overwritten the
    // first copy, the comparison with old at the end would fail. The window is reset before this
    // so that a new run examines the file afresh.
    put(recordOf("Ana"), "\x01\x02\n" + old);
    reopen();
    openQuiz();
    answer(1, 1);
    written(*form1);
    EXPECT_EQ(QDir(folder()).entryList({record::recordFileName("Ana") + ".damaged-*"}, QDir::Files).size(), 2);
    EXPECT_EQ(contents(QDir(folder()).filePath(aside[0])), old);
}

TEST_F(RecordTest, TheReportCountsTheCopiesMovedAside)
{
    makeFolder();
    // Moved aside by an older version for one bad line: its games are the child's all the same.
    const QByteArray copy = gameLines("g1", 1000, 35, true) + "garbage\n" + gameLines("g2", 2000, 35, true);
    put(recordOf("Ana") + ".damaged-20261222-100000", copy);
    // A copy with nothing readable in it adds no game and must not keep the report from counting
    // the other copy.
    put(recordOf("Ana") + ".damaged-20261223-100000", "\x01\n");
    openQuiz();
    // The third game, played without a miss. Every fourth name is still missed in g1 and g2, two
    // of the last three games, so the report stays at 27 of 35.
    answer(1, 35);
    written(*form1);
    const QByteArray page = reportOf(folder(), home.filePath("informe.html"));
    EXPECT_TRUE(page.contains("<strong>3</strong>")) << "three games";
    EXPECT_TRUE(page.contains("<strong>27 de 35</strong>"));
}

TEST_F(RecordTest, ARecordThatCannotBeReadIsMovedAsideToo)
{
    makeFolder();
    // A folder can be neither read nor appended to as a record, so it is moved aside whole; that
    // is why the entries are listed with QDir::Dirs below.
    makePrivateFolder(recordOf("Ana"));  // a folder where the record should be
    openQuiz();
    answer(1, 1);
    written(*form1);
    EXPECT_EQ(QDir(folder()).entryList({record::recordFileName("Ana") + ".damaged-*"}, QDir::Dirs).size(), 1);
    EXPECT_EQ(record::readRecord(recordOf("Ana")).games.size(), 1u);
    EXPECT_EQ(said.size(), 1);
}

TEST_F(RecordTest, ACutOffLastLineIsLeftOutAndTheRecordGoesOn)
{
    makeFolder();
    const QByteArray whole = gameLines("before", 1000, 35, true);
    // The first 30 bytes of a line: unfinished JSON with no newline, as a write broken off half
    // way would leave.
    const QByteArray cut = record::lineOf(answerEvent("crashed", 2000, 1, 0)).left(30);
    put(recordOf("Ana"), whole + cut);
    const record::Reading before = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(before.games.size(), 1u);
    // An unfinished last line is reported apart from damage. It neither counts as a damaged line
    // nor causes a message.
    EXPECT_TRUE(before.cutOff);
    EXPECT_FALSE(before.damaged());

    openQuiz();
    answer(1, 3);
    written(*form1);
    const QByteArray after = contents(recordOf("Ana"));
    EXPECT_TRUE(after.startsWith(whole));
    // The tail must be gone before anything is appended. Left in place, the new game's start line
    // would run into it and the two would make one unreadable line.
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
        {"a line of a later version", game + "{\"type\":\"hint\",\"id\":\"g\",\"game\":\"2026-12-22T10:00:00.000Z\"}\n",
         1, 0, false},
        {"blank lines", "\n\n" + game + "\n", 1, 0, false},
        {"garbage in the middle", game + "garbage\n" + gameLines("h", 2000, 1, true), 2, 4, false},
        {"an answer with no question",
         game + "{\"type\":\"answer\",\"id\":\"g\",\"game\":\"2026-12-22T10:00:00.000Z\"}\n", 1, 4, false},
        {"not UTF-8", game + "{\"type\":\"start\",\"id\":\"\xff\xfe\"}\n", 1, 4, false},
        {"two damaged lines: the first is named", game + "garbage\n" + game + "more garbage\n", 1, 4, false},
        {"a damaged line before a cut-off end", game + "garbage\n" + game + "{\"game\":\"20", 1, 4, true},
    };
    for (const Case &c : cases) {
        const record::Reading r = record::readRecordData(c.data);
        EXPECT_EQ(r.games.size(), c.games) << c.what;
        EXPECT_EQ(r.damagedLine, c.damagedLine) << c.what;
        EXPECT_EQ(r.cutOff, c.cutOff) << c.what;
    }
    EXPECT_EQ(record::readRecordData(game + "garbage\n" + game + "more garbage\n").damagedLines, 2);
    // Games come out in the order they were begun, whatever their clocks said: a clock set back
    // never makes the newest game the oldest.
    const record::Reading r =
        record::readRecordData(gameLines("late", 9000, 1, false) + gameLines("early", 1000, 1, false));
    ASSERT_EQ(r.games.size(), 2u);
    EXPECT_EQ(r.games[0].id, "late");
}

// An answer line as the writer makes it, with one field changed (or, given no value, taken out).
QByteArray answerWith(const char *key, const QJsonValue &value, bool remove = false)
{
    // Starts from a line the writer really makes, for question 3 with one miss, so that a case
    // differs from a good line in the one field named. QJsonObject writes its keys sorted, so
    // their order may differ from the writer's; the cases within the bounds show that such lines
    // read.
    QJsonObject o = QJsonDocument::fromJson(record::lineOf(answerEvent("g", 1000, 3, 1))).object();
    if (remove) o.remove(QLatin1String(key));
    else o.insert(QLatin1String(key), value);
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// The same for a start line, with the id and start time of the game it is placed in, so that the
// missing field is what gets it refused.
QByteArray startWithout(const char *key)
{
    record::Event s;
    s.game = "g";
    s.startMs = 1000;
    QJsonObject o = QJsonDocument::fromJson(record::lineOf(s)).object();
    o.remove(QLatin1String(key));
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

TEST(RecordReader, ALineMissingAFieldOrOutOfBoundsIsPassedOverAsDamaged)
{
    const QByteArray game = gameLines("g", 1000, 2, false);  // lines 1 to 3
    // The limits are tried from just outside, questions 0 and 36, and from far off. Numbers given
    // as text, fractions and a practice mark of 1 show that values are not converted to fit.
    struct Case {
        const char *what;
        QByteArray line;
    } cases[] = {
        {"an answer without type", answerWith("type", {}, true)},
        {"an answer without id", answerWith("id", {}, true)},
        {"an answer without game", answerWith("game", {}, true)},
        {"an answer without question", answerWith("question", {}, true)},
        {"an answer without name", answerWith("name", {}, true)},
        {"an answer without misses", answerWith("misses", {}, true)},
        {"an answer without seconds", answerWith("seconds", {}, true)},
        {"a start without player", startWithout("player")},
        {"a start without version", startWithout("version")},
        {"question 0", answerWith("question", 0)},
        {"question 36", answerWith("question", 36)},
        {"question 135", answerWith("question", 135)},
        {"question 2.5", answerWith("question", 2.5)},
        {"question as text", answerWith("question", "3")},
        {"misses -1", answerWith("misses", -1)},
        {"misses 2147483647", answerWith("misses", 2147483647)},
        {"misses 1000", answerWith("misses", 1000)},
        {"misses 0.5", answerWith("misses", 0.5)},
        {"seconds -1", answerWith("seconds", -1)},
        {"seconds a year", answerWith("seconds", 31536000)},
        {"an empty name", answerWith("name", "")},
        {"a name that is a number", answerWith("name", 7)},
        {"a practice mark that is not true or false", answerWith("practice", 1)},
        {"a practice mark as text", answerWith("practice", "true")},
    };
    for (const Case &c : cases) {
        const record::Reading r = record::readRecordData(game + c.line + game);
        EXPECT_EQ(r.damagedLine, 4) << c.what;
        ASSERT_EQ(r.games.size(), 1u) << c.what;
        EXPECT_EQ(r.games[0].answers.size(), 2u) << c.what << ": the line's answer to question 3 is not read";
    }
    // The bounds themselves are read.
    const record::Reading within =
        record::readRecordData(game + answerWith("misses", record::kMostMisses) + answerWith("question", 35) +
                               answerWith("seconds", record::kLongestSeconds));
    EXPECT_EQ(within.damagedLine, 0);
    // Questions 1, 2, 3 and 35. The line with the longest seconds answers question 3 again, so it
    // is accepted but adds no answer, and answers[2] keeps the misses of the earlier line.
    ASSERT_EQ(within.games.at(0).answers.size(), 4u);
    EXPECT_EQ(within.games[0].answers[2].misses, record::kMostMisses);

    // Two crafted answers of the largest misses there are never reach a sum.
    const record::Reading crafted =
        record::readRecordData(game + answerWith("misses", 2147483647) + answerWith("misses", 2147483647));
    // 2147483647 is the largest 32-bit int, so adding two of them would overflow. Both lines are
    // refused one by one, before any adding.
    EXPECT_EQ(crafted.damagedLines, 2);
    for (const record::Answer &a : crafted.games.at(0).answers) EXPECT_LE(a.misses, record::kMostMisses);
}

TEST(RecordLine, APracticeRoundIsMarkedAndAnOlderRecordReadsAsGames)
{
    record::Event start;
    start.game = QStringLiteral("p");
    start.startMs = 5000;
    start.practice = true;
    record::Event answer = answerEvent("p", 5000, 12, 1);
    answer.practice = true;
    // A practice round's name missed comes back: each of its lines is kept, each an answer.
    record::Event again = answerEvent("p", 5000, 12, 0);
    again.practice = true;
    record::Event end;
    end.kind = record::Event::End;
    end.game = QStringLiteral("p");
    end.startMs = 5000;
    const QByteArray round =
        record::lineOf(start) + record::lineOf(answer) + record::lineOf(again) + record::lineOf(end);
    EXPECT_TRUE(record::lineOf(start).contains("\"practice\":true"));
    EXPECT_TRUE(record::lineOf(answer).contains("\"practice\":true"));
    EXPECT_FALSE(record::lineOf(answerEvent("g", 1000, 3, 0)).contains("practice"))
        << "a game's lines stay as they were";

    const record::Reading r = record::readRecordData(gameLines("g", 1000, 2, true) + round);
    ASSERT_EQ(r.games.size(), 2u);
    EXPECT_FALSE(r.games[0].practice) << "a line with no mark is a game's, as every older record's";
    EXPECT_TRUE(r.games[1].practice);
    EXPECT_TRUE(r.games[1].finished);
    ASSERT_EQ(r.games[1].answers.size(), 2u);
    EXPECT_EQ(r.games[1].answers[0].misses, 1);
    EXPECT_EQ(r.games[1].answers[1].misses, 0);
    EXPECT_EQ(r.damagedLines, 0);
    // Its start's line lost, the round's answers still say what they were.
    const record::Reading lost = record::readRecordData(record::lineOf(answer) + record::lineOf(end));
    ASSERT_EQ(lost.games.size(), 1u);
    EXPECT_TRUE(lost.games[0].practice);
}

TEST(RecordLine, WhatTheGameWritesAlwaysReadsBack)
{
    // A child who clicks wrong names for ever, a question left on screen over a holiday.
    record::Event e = answerEvent("g", 1000, 35, 100000);
    // Five million seconds is nearly 58 days. The reader refuses values past its bounds, so the
    // writer has to bring them down to the bounds; otherwise a true answer would later read as
    // damage.
    e.seconds = 5e6;
    record::Event read;
    // readLine takes a line without its newline, so the last byte is cut off. The view is into a
    // temporary, which lives until the call has returned.
    ASSERT_EQ(record::readLine(QByteArrayView(record::lineOf(e)).chopped(1), read), record::LineRead::Event);
    EXPECT_EQ(read.misses, record::kMostMisses);
    EXPECT_EQ(read.seconds, record::kLongestSeconds);
    EXPECT_EQ(read.question, 35);
}

TEST(RecordLine, TheNamesChosenBeforeTheRightOneAreKeptInTheirOrder)
{
    record::Event e = answerEvent("g", 1000, 4, 2);
    e.chosen = {QStringLiteral("Whale"), QStringLiteral("Chick \"Pío\"")};
    const QByteArray line = record::lineOf(e);
    // Every line still begins with its game, as the tools that pick a day's lines out take it.
    EXPECT_TRUE(line.startsWith("{\"game\":")) << line.constData();
    EXPECT_TRUE(line.endsWith(",\"wrong\":[\"Whale\",\"Chick \\\"Pío\\\"\"]}\n")) << line.constData();
    record::Event read;
    ASSERT_EQ(record::readLine(QByteArrayView(line).chopped(1), read), record::LineRead::Event);
    EXPECT_EQ(read.chosen, e.chosen);
    const record::Reading r = record::readRecordData(gameLines("g", 1000, 0, false) + line);
    ASSERT_EQ(r.games.size(), 1u);
    ASSERT_EQ(r.games[0].answers.size(), 1u);
    EXPECT_EQ(r.games[0].answers[0].chosen, e.chosen);

    // A child who clicks on and on: the first names are kept, each cut to its length.
    record::Event many = answerEvent("g", 1000, 5, 300);
    for (int i = 0; i < 300; ++i) many.chosen.append(QString(i == 0 ? 500 : 3, QLatin1Char('a' + i % 26)));
    ASSERT_EQ(record::readLine(QByteArrayView(record::lineOf(many)).chopped(1), read), record::LineRead::Event);
    ASSERT_EQ(read.chosen.size(), record::kMostChosen);
    EXPECT_EQ(read.chosen[0].size(), record::kMostChosenLength);
    EXPECT_EQ(read.chosen[1], "bbb");

    // An older line has none and reads as before; a line with them is read by a reader that looks
    // its keys up by name, as every version does, whatever else the line holds.
    record::Event older;
    ASSERT_EQ(record::readLine(QByteArrayView(record::lineOf(answerEvent("g", 1000, 4, 2))).chopped(1), older),
              record::LineRead::Event);
    EXPECT_TRUE(older.chosen.isEmpty());
    EXPECT_EQ(older.misses, 2);
    EXPECT_FALSE(record::lineOf(answerEvent("g", 1000, 4, 0)).contains("wrong")) << "a first try's line as ever";

    // A list that is not one of names is damage, as any field of another type.
    const auto answerWithChosen = [](const QJsonValue &v) {
        QJsonObject o = QJsonDocument::fromJson(record::lineOf(answerEvent("g", 1000, 4, 1))).object();
        o.insert(QStringLiteral("wrong"), v);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    };
    QJsonArray tooMany;
    for (int i = 0; i <= record::kMostChosen; ++i) tooMany.append(QStringLiteral("Bear"));
    const struct {
        const char *what;
        QJsonValue value;
    } bad[] = {
        {"a text", QStringLiteral("Bear")},
        {"a number in it", QJsonArray{QStringLiteral("Bear"), 3}},
        {"an empty name", QJsonArray{QString()}},
        {"a name too long", QJsonArray{QString(record::kMostChosenLength + 1, QLatin1Char('x'))}},
        {"too many", tooMany},
    };
    for (const auto &b : bad)
        EXPECT_EQ(record::readLine(answerWithChosen(b.value), read), record::LineRead::Bad) << b.what;
}

TEST_F(RecordTest, TheWrongNamesClickedAreWrittenBeforeTheRightOne)
{
    openQuiz();
    const QString second = c().r2->caption(), third = c().r3->caption();
    click(*c().r2);
    click(*c().r3);
    click(*c().r1);
    click(*c().r1);
    written(*form1);
    const std::vector<QJsonObject> lines = linesOf(recordOf("Ana"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["misses"].toInt(), 2);
    EXPECT_EQ(lines[1]["wrong"].toArray(), (QJsonArray{second, third}));
    EXPECT_FALSE(lines[2].contains("wrong")) << "the next question's first try has none";
    const record::Reading r = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(r.games.at(0).answers.size(), 2u);
    EXPECT_EQ(r.games[0].answers[0].chosen, (QStringList{second, third}));
}

// What a set's line may hold is what a set may be.
static_assert(record::kMostSetWords == sets::kMostWords);
static_assert(record::kMostWordLength == sets::kMostWordLength);
static_assert(record::kMostTitleLength == sets::kMostTitleLength);

// The colours set as a game of it names it.
const QUuid kColours = QUuid::fromString(QStringLiteral("3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4"));

// A set's game as the game writes it: the real cues and writer, into the child's record.
void playSetGame(const QString &folder, const QString &child, const QString &title,
                 const std::vector<std::pair<int, QString>> &answers, bool practice = false)
{
    game::RecordCues cues;
    cues.keepFor(child, folder);
    if (practice) cues.keepAsPractice();
    cues.playSet(kColours, title);
    cues.quizOpened();
    cues.miss();
    for (const auto &[question, name] : answers) cues.rightAnswer(question, name);
    cues.ended();
    ASSERT_TRUE(cues.writer() && cues.writer()->drain(10s));
}

TEST(SetRecord, ASetsGameNamesTheSetOnEveryLineAndReadsBackAsThatSet)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("ondileta"));
    // Question 40 is past the animals' 35: a set may have up to 60 words.
    playSetGame(folder, QStringLiteral("Ana"), QStringLiteral("Los colores"),
                {{3, QStringLiteral("red")}, {40, QStringLiteral("Light Blue")}, {1, QStringLiteral("green")}});
    const QString path = QDir(folder).filePath(record::recordFileName(QStringLiteral("Ana")));
    const std::vector<QJsonObject> lines = linesOf(path);
    ASSERT_EQ(lines.size(), 5u);
    const QJsonObject set{{"id", "3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4"}, {"title", "Los colores"}};
    const char *types[] = {"set-start", "set-answer", "set-answer", "set-answer", "set-end"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["type"].toString(), QLatin1String(types[i])) << "line " << i + 1;
        EXPECT_EQ(lines[i]["set"].toObject(), set) << "line " << i + 1 << ": a line read alone says its set";
        EXPECT_FALSE(lines[i].contains("practice"));
    }
    EXPECT_EQ(lines[0]["player"].toString(), "Ana");
    EXPECT_EQ(lines[2]["question"].toInt(), 40);
    EXPECT_EQ(lines[2]["name"].toString(), "Light Blue");
    EXPECT_EQ(lines[1]["misses"].toInt(), 1);

    const record::Reading r = record::readChildRecord(folder, QStringLiteral("Ana"));
    EXPECT_EQ(r.damagedLines, 0);
    ASSERT_EQ(r.games.size(), 1u);
    const record::Game &g = r.games[0];
    EXPECT_EQ(g.set, kColours);
    EXPECT_EQ(g.setTitle, "Los colores");
    EXPECT_TRUE(g.finished);
    EXPECT_FALSE(g.practice);
    EXPECT_EQ(g.player, "Ana");
    ASSERT_EQ(g.answers.size(), 3u);
    EXPECT_EQ(g.answers[1].question, 40);
    EXPECT_EQ(g.answers[1].name, "Light Blue");

    // A practice round of the set is marked as the animals' rounds are.
    playSetGame(folder, QStringLiteral("Ana"), QStringLiteral("Los colores"), {{2, QStringLiteral("blue")}}, true);
    const record::Reading both = record::readChildRecord(folder, QStringLiteral("Ana"));
    ASSERT_EQ(both.games.size(), 2u);
    EXPECT_TRUE(both.games[1].practice);
    EXPECT_EQ(both.games[1].set, kColours);
}

TEST(SetRecord, TheVersionsBeforeSetsPassOverASetsLines)
{
    // Those versions read the types "start", "answer" and "end" as the animals', and pass over any
    // other type without a word; a set's answer read as the animals' would count its word as the
    // animal of that number, and its question 40 as a damaged line.
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("ondileta"));
    playSetGame(folder, QString(), QStringLiteral("Los colores"), {{40, QStringLiteral("red")}});
    const std::vector<QJsonObject> lines = linesOf(QDir(folder).filePath(record::recordFileName(QString())));
    ASSERT_EQ(lines.size(), 3u);
    for (const QJsonObject &l : lines)
        for (const char *older : {"start", "answer", "end"})
            EXPECT_NE(l["type"].toString(), QLatin1String(older)) << "a set's line of a type the animals' lines have";

    // And the animals' lines stay as they were, byte for byte.
    record::Event start;
    start.game = QStringLiteral("3f9a0c2b7d1e4a65");
    start.startMs = 1000;
    start.player = QStringLiteral("Ana");
    const QByteArray game = "{\"game\":\"" + record::startText(1000).toUtf8() + "\",\"id\":\"3f9a0c2b7d1e4a65\"";
    EXPECT_EQ(record::lineOf(start), game + ",\"player\":\"Ana\",\"type\":\"start\",\"version\":1}\n");
    EXPECT_EQ(record::lineOf(answerEvent(start.game, 1000, 2, 1)),
              game + ",\"misses\":1,\"name\":\"" + quiz::questions()[1].right +
                  "\",\"question\":2,\"seconds\":1.5,\"type\":\"answer\"}\n");
    start.kind = record::Event::End;
    EXPECT_EQ(record::lineOf(start), game + ",\"type\":\"end\"}\n");
}

// A set's answer line as the writer makes it, with one field changed (or, given no value, taken out).
QByteArray setAnswerWith(const char *key, const QJsonValue &value, bool remove = false)
{
    record::Event e = answerEvent("s", 1000, 3, 0);
    e.set = kColours;
    e.setTitle = QStringLiteral("Los colores");
    e.name = QStringLiteral("red");
    QJsonObject o = QJsonDocument::fromJson(record::lineOf(e)).object();
    if (remove) o.remove(QLatin1String(key));
    else o.insert(QLatin1String(key), value);
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

TEST(SetRecord, ASetsLineOutOfItsBoundsIsDamagedAndOneWithinThemIsRead)
{
    const QJsonObject set{{"id", kColours.toString(QUuid::WithoutBraces)}, {"title", "Los colores"}};
    const auto setWith = [&](const char *key, const QJsonValue &v) {
        QJsonObject o = set;
        if (v.isUndefined()) o.remove(QLatin1String(key));
        else o.insert(QLatin1String(key), v);
        return o;
    };
    const QString word24(24, QLatin1Char('a')), title40(40, QLatin1Char('t'));
    struct Case {
        const char *what;
        QByteArray line;
        bool read;
    } cases[] = {
        {"as written", setAnswerWith("type", "set-answer"), true},
        {"question 36, past the animals'", setAnswerWith("question", 36), true},
        {"question 60, the most words a set has", setAnswerWith("question", record::kMostSetWords), true},
        {"a word of 24 characters", setAnswerWith("name", word24), true},
        {"a title of 40 characters", setAnswerWith("set", setWith("title", title40)), true},
        {"the id in braces", setAnswerWith("set", setWith("id", kColours.toString())), true},
        {"question 0", setAnswerWith("question", 0), false},
        {"question 61", setAnswerWith("question", record::kMostSetWords + 1), false},
        {"question 2.5", setAnswerWith("question", 2.5), false},
        {"a word of 25 characters", setAnswerWith("name", word24 + 'a'), false},
        {"an empty word", setAnswerWith("name", ""), false},
        {"a title of 41 characters", setAnswerWith("set", setWith("title", title40 + 't')), false},
        {"a title that is a number", setAnswerWith("set", setWith("title", 3)), false},
        {"no title", setAnswerWith("set", setWith("title", QJsonValue::Undefined)), false},
        {"no set", setAnswerWith("set", {}, true), false},
        {"a set that is its id alone", setAnswerWith("set", kColours.toString(QUuid::WithoutBraces)), false},
        {"a set with no id", setAnswerWith("set", setWith("id", QJsonValue::Undefined)), false},
        {"a set id that is not a UUID", setAnswerWith("set", setWith("id", "colours")), false},
        {"the null UUID", setAnswerWith("set", setWith("id", QUuid().toString(QUuid::WithoutBraces))), false},
        {"misses 1000", setAnswerWith("misses", 1000), false},
        {"no seconds", setAnswerWith("seconds", {}, true), false},
    };
    for (const Case &c : cases) {
        const record::Reading r = record::readRecordData(c.line);
        EXPECT_EQ(r.damagedLines, c.read ? 0 : 1) << c.what;
        ASSERT_EQ(r.games.size(), c.read ? 1u : 0u) << c.what;
        if (c.read) {
            EXPECT_EQ(r.games[0].set, kColours) << c.what;
        }
    }
    // An animals' line is read as it always was: a "set" in it is not looked at.
    const QByteArray animal = answerWith("set", setWith("title", 3));
    const record::Reading r = record::readRecordData(animal);
    EXPECT_EQ(r.damagedLines, 0);
    ASSERT_EQ(r.games.size(), 1u);
    EXPECT_TRUE(r.games[0].set.isNull());
}

TEST(SetRecord, WhatTheGameWritesOfASetAlwaysReadsBack)
{
    // A title or a word longer than a set may hold is cut, never half a character.
    record::Event e = answerEvent("s", 1000, 7, 0);
    e.set = kColours;
    e.setTitle = QString(39, QLatin1Char('t')) + QString::fromUtf8("\xf0\x9f\x8c\x88") + QStringLiteral("tail");
    e.name = QString(30, QLatin1Char('w'));
    record::Event read;
    ASSERT_EQ(record::readLine(QByteArrayView(record::lineOf(e)).chopped(1), read), record::LineRead::Event);
    EXPECT_EQ(read.setTitle, QString(39, QLatin1Char('t')));
    EXPECT_EQ(read.name, QString(record::kMostWordLength, QLatin1Char('w')));
    EXPECT_EQ(read.set, kColours);
    EXPECT_EQ(read.question, 7);
}

TEST(SetRecord, ASetAndTheAnimalsNeverShareAGame)
{
    // Two runs that drew the same game id, one of a set and one of the animals, or of two sets.
    record::Event animals = answerEvent("same", 1000, 3, 0);
    record::Event colours = animals, other = animals;
    colours.set = kColours;
    colours.name = QStringLiteral("red");
    other.set = QUuid::fromString(QStringLiteral("0d0e7b8a-1111-4c57-8e1d-6f2a7c90b5e4"));
    other.name = QStringLiteral("cat");
    const record::Reading r = record::readRecordData(record::lineOf(animals) + record::lineOf(colours) +
                                                     record::lineOf(other) + record::lineOf(animals));
    ASSERT_EQ(r.games.size(), 3u);
    EXPECT_TRUE(r.games[0].set.isNull());
    EXPECT_EQ(r.games[0].answers.size(), 1u) << "the repeated answer counts once";
    EXPECT_EQ(r.games[1].set, colours.set);
    EXPECT_EQ(r.games[2].set, other.set);
    EXPECT_EQ(r.games[2].answers.at(0).name, "cat");
}

TEST_F(RecordTest, ARecordThatCannotBeWrittenLeavesTheGamePlaying)
{
    // No folder can be made below a plain file, not even by root, so writing fails here whatever
    // the permissions of the user who runs the test.
    const QString file = home.filePath("data-home-is-a-file");
    put(file, "x");
    form1 = std::make_unique<game::Form1>();
    form1->record().keepFor("Ana", file + "/ondileta");
    form1->record().say = [this](const QString &line) { said.append(line); };
    form1->show();
    openQuiz();
    answer(1, 35, {{2, 1}});
    EXPECT_TRUE(c().Label10->visible());
    EXPECT_EQ(c().aciertos->caption(), "35");
    // The drain succeeds although nothing was stored: it means that the writer has dealt with all
    // it was given, not that the lines are on file.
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
        // The inner scope ends the writer before said is looked at, so no message can still be on
        // its way.
        record::Writer w(home.path(), "Ana", [&](const QString &l) { said.append(l); });
        w.post(answerEvent("g", 1000, 1, 0));
        ASSERT_TRUE(w.drain(10s));
    }
    EXPECT_TRUE(said.isEmpty());
    // A lock held all along (a machine gone from the network) is waited for, then passed by.
    const int held = ::open(QFile::encodeName(home.filePath(record::lockFileName())).constData(), O_RDWR);
    // This lock stops the writer even within one process, because the writer opens the file for
    // itself and flock treats separate opens as rivals.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    {
        record::Writer w(home.path(), "Ana", [&](const QString &l) { said.append(l); });
        // Short, so that passing the lock by fits well within the ten seconds allowed for the
        // drain.
        w.setLockPatience(100ms);
        w.post(answerEvent("g", 1000, 2, 0));
        w.post(answerEvent("g", 1000, 3, 0));
        ASSERT_TRUE(w.drain(10s));
    }
    ::close(held);
    // Two lines were posted past the held lock, but the message comes once.
    EXPECT_EQ(said.size(), 1) << said.join('\n').toStdString();
    // Question 1 from the first writer, then 2 and 3 written past the lock.
    EXPECT_EQ(record::readRecord(QDir(home.path()).filePath(record::recordFileName("Ana"))).games.at(0).answers.size(),
              3u);
}

// Three writers append to the same record from three threads, each under an id of its own. A line
// broken by another would read as damage, and a lost one would lower the count at the end.
TEST(RecordWriter, GamesAtOnceNeverMixTheirLines)
{
    QTemporaryDir home;
    constexpr int kLines = 400;
    std::vector<std::unique_ptr<record::Writer>> writers;
    for (int w = 0; w < 3; ++w) writers.push_back(std::make_unique<record::Writer>(home.path(), "Ana"));
    std::vector<std::thread> games;
    for (int w = 0; w < 3; ++w)
        games.emplace_back([&, w] {
            for (int i = 0; i < kLines; ++i)
                writers[size_t(w)]->post(answerEvent(QString::number(w), 1000 + w, 1 + i % 35, i));
        });
    for (std::thread &t : games) t.join();
    writers.clear();  // each writes all it was given before it goes

    const record::Reading r = record::readRecord(QDir(home.path()).filePath(record::recordFileName("Ana")));
    EXPECT_FALSE(r.damaged() || r.cutOff);
    // No start lines were posted; the three ids alone make three games.
    ASSERT_EQ(r.games.size(), 3u);
    // Counted in the raw file, because each writer goes round the 35 questions many times and the
    // reader keeps one answer to a question. The lines should come to 3 x 400 = 1200.
    int lines = 0;
    for (const QByteArray &l : contents(QDir(home.path()).filePath(record::recordFileName("Ana"))).split('\n'))
        lines += !l.isEmpty();
    EXPECT_EQ(lines, 3 * kLines);
}

TEST_F(RecordTest, ALockHeldByAnotherProgramLosesNoAnswer)
{
    makeFolder();
    // A process of its own, as another running program would be. The folder must exist beforehand,
    // since flock(1) creates the lock file in it but not the folder.
    const LockHolder other(QDir(folder()).filePath(record::lockFileName()));
    ASSERT_TRUE(other.held());
    openQuiz();
    answer(1, 10, {{4, 1}});
    // Ctrl+Q at once: the exit writes every answer handed over, the lock passed by.
    QTest::keyClick(window(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(ended);
    const record::Reading r = record::readRecord(recordOf("Ana"));
    ASSERT_EQ(r.games.size(), 1u);
    EXPECT_EQ(r.games[0].answers.size(), 10u);
    EXPECT_EQ(r.games[0].answers[3].misses, 1);
    ASSERT_EQ(said.size(), 1) << "said once: " << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].contains("lock")) << said[0].toStdString();
}

TEST(RecordWriter, ALockFoundHeldIsPassedByForTheRestOfTheRun)
{
    QTemporaryDir home;
    QStringList said;
    const LockHolder other(QDir(home.path()).filePath(record::lockFileName()));
    ASSERT_TRUE(other.held());
    record::Writer w(home.path(), "Ana", [&](const QString &l) { said.append(l); });
    // Long enough to meet the lock and short enough to give up on it soon; this first line is what
    // makes the writer pass the lock by.
    w.setLockPatience(300ms);
    w.post(answerEvent("g", 1000, 1, 0));
    ASSERT_TRUE(w.drain(10s));
    // Passed by from now on: were it waited for again, each line would wait the hour.
    w.setLockPatience(1h);
    for (int q = 2; q <= 21; ++q) w.post(answerEvent("g", 1000, q, 0));
    // EXPECT rather than ASSERT, so that a failure still reaches hurry(). Otherwise the writer's
    // destructor, which writes all it was given, could be left waiting with an hour's patience.
    EXPECT_TRUE(w.drain(30s)) << "each line waits for the lock again";
    EXPECT_EQ(said.size(), 1) << said.join('\n').toStdString();
    w.hurry();  // a writer still waiting lets go as the program ends
}

// {the lock free, held by another program} x {the record ends whole, ends in the middle of a line}:
// the new lines never run into a cut-off tail, and every whole line is read by the next game.
TEST(RecordWriter, NewLinesNeverRunIntoACutOffTail)
{
    const QByteArray whole = gameLines("before", 1000, 5, true);
    const QByteArray cut = record::lineOf(answerEvent("crashed", 2000, 1, 0)).left(30);
    for (const bool held : {false, true})
        for (const bool midLine : {false, true}) {
            const std::string what =
                std::string(held ? "lock held" : "lock free") + (midLine ? ", ends mid-line" : ", ends whole");
            QTemporaryDir home;
            const QString path = QDir(home.path()).filePath(record::recordFileName("Ana"));
            put(path, whole + (midLine ? cut : QByteArray()));
            std::vector<QByteArray> posted;
            {
                // Declared before the writer and so destroyed after it: the lock stays held until
                // the writer has finished, and is free again when the next game's writer starts.
                std::optional<LockHolder> other;
                if (held) {
                    other.emplace(QDir(home.path()).filePath(record::lockFileName()));
                    ASSERT_TRUE(other->held()) << what;
                }
                record::Writer w(home.path(), "Ana", [](const QString &) {});
                w.setLockPatience(100ms);
                for (int q = 1; q <= 3; ++q) {
                    posted.push_back(record::lineOf(answerEvent("after", 3000, q, 0)));
                    w.post(answerEvent("after", 3000, q, 0));
                }
                ASSERT_TRUE(w.drain(10s)) << what;
            }
            const QByteArray after = contents(path);
            EXPECT_TRUE(after.startsWith(whole)) << what;
            // The line must begin the file or follow a newline. Searching for its text alone would
            // also find it glued to the end of the cut-off tail.
            for (const QByteArray &line : posted)
                EXPECT_TRUE(after.startsWith(line) || after.contains('\n' + line))
                    << what << ": a line run into another";
            // The next game reads every whole line: the three new ones, the whole game before.
            record::Writer next(home.path(), "Ana", [](const QString &) {});
            next.post(answerEvent("next", 4000, 1, 0));
            ASSERT_TRUE(next.drain(10s)) << what;
            const record::Reading r = record::readRecord(path);
            // The whole game, the three new answers and the next game's one. The game the tail
            // came from is not among them, as its only line was never finished.
            ASSERT_EQ(r.games.size(), 3u) << what;
            EXPECT_EQ(r.games[0].answers.size(), 5u) << what;
            EXPECT_EQ(r.games[1].answers.size(), 3u) << what;
            EXPECT_EQ(r.games[2].answers.size(), 1u) << what;
            EXPECT_FALSE(r.cutOff) << what;
            // A tail that could not be trimmed, with another game at the lock, stays as a damaged line.
            EXPECT_EQ(r.damagedLine, held && midLine ? 8 : 0) << what;
            EXPECT_TRUE(QDir(home.path()).entryList({"*.damaged-*"}).isEmpty()) << what;
        }
}

// Whatever is put where the record should be, it is never waited on: a read of it returns, and
// if it waits all the same, a writer at the other end lets it go so that the test can end.
TEST(RecordReader, AFifoIsNotARecordAndIsNeverWaitedOn)
{
    QTemporaryDir home;
    const QString fifo = home.filePath("record-p-Ana.jsonl");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so the read
    // runs on a thread of its own and the wait for it has a limit.
    auto read = std::async(std::launch::async, [&] { return record::readRecord(fifo); });
    if (read.wait_for(10s) != std::future_status::ready) {
        // O_NONBLOCK lets this open fail at once if no reader is waiting. If one is, the open and
        // the close release it. That has to happen before FAIL returns, because the future from
        // std::async waits in its destructor for the read to end.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        ::close(fd);
        FAIL() << "the read waits on the FIFO";
    }
    const record::Reading r = read.get();
    // Something does stand at the path, so it counts as found; what it is goes into the text of
    // unreadable.
    EXPECT_TRUE(r.found);
    EXPECT_TRUE(r.games.empty());
    EXPECT_TRUE(r.unreadable.contains("not a record")) << r.unreadable.toStdString();
}

TEST_F(RecordTest, AFifoWhereTheRecordShouldBeIsMovedAsideAndNoGameWaits)
{
    makeFolder();
    const QString fifo = recordOf("Ana");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    openQuiz();
    answer(1, 5);
    // Kept in a variable instead of asserted at once, so that a stuck writer is released before
    // the test gives up on it.
    const bool drained = form1->record().writer()->drain(10s);
    if (!drained) {  // the writer waits on the FIFO: let it go
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        ::close(fd);
    }
    ASSERT_TRUE(drained) << "the writer waits on the FIFO";
    // The same path now holds an ordinary record with all five answers, so the one written before
    // the FIFO was noticed is not lost either.
    EXPECT_EQ(record::readRecord(recordOf("Ana")).games.at(0).answers.size(), 5u);
    ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].contains("not a record")) << said[0].toStdString();
}

// Another user who can write the folder must neither read a child's record through a link of
// theirs nor have the game append to a file of theirs: such a folder or file is not used, said
// once, and the game plays on.
TEST(RecordWriter, AFolderOrFileOthersCouldChangeIsNotUsed)
{
    const bool root = ::geteuid() == 0;  // only root can give a file to another user
    constexpr uid_t kNobody = 65534;
    // refused means that the record is not used at all. A linked lock and a record others can
    // merely read are not refused: the game still writes, and the record must end with mode 0600.
    struct Case {
        const char *what;
        mode_t folderMode;
        enum { Plain, LinkedRecord, LinkedLock, OthersRecord, OthersFolder, LooseRecord, ReadableRecord } kind;
        bool refused;  // nothing written, and one line naming what
    } cases[] = {
        {"a folder of mode 0777", 0777, Case::Plain, true},
        {"a folder of mode 0770", 0770, Case::Plain, true},
        {"a link in a folder of mode 0777", 0777, Case::LinkedRecord, true},
        {"a link in a folder of the user's own", 0700, Case::LinkedRecord, true},
        {"a linked lock", 0700, Case::LinkedLock, false},
        {"a record of another user", 0700, Case::OthersRecord, true},
        {"a folder of another user", 0700, Case::OthersFolder, true},
        {"a record others can write to", 0700, Case::LooseRecord, true},
        {"a record others can read", 0700, Case::ReadableRecord, false},
    };
    for (const Case &c : cases) {
        // Giving a file or folder to another user needs root, so these two cases are passed over
        // in an ordinary run.
        if ((c.kind == Case::OthersRecord || c.kind == Case::OthersFolder) && !root) continue;
        QTemporaryDir home;
        const QString folder = home.filePath("ondileta"), elsewhere = home.filePath("theirs");
        const QString path = QDir(folder).filePath(record::recordFileName("Ana"));
        ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
        // mkdir's mode is narrowed by the umask, so the exact mode is set afterwards.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        // What lies outside the folder, at the far end of the linked record. It must be unchanged
        // byte for byte after each case.
        const QByteArray theirs = gameLines("theirs", 500, 1, false);
        put(elsewhere, theirs);
        switch (c.kind) {
        case Case::Plain: break;
        case Case::LinkedRecord: ASSERT_EQ(QFile::link(elsewhere, path), true); break;
        case Case::LinkedLock:
            // The link points to a file that does not exist. Opening the lock through it with
            // O_CREAT would make that file, which is what the check for their-lock looks for
            // afterwards.
            ASSERT_EQ(QFile::link(home.filePath("their-lock"), QDir(folder).filePath(record::lockFileName())), true);
            break;
        case Case::OthersRecord:
            put(path, theirs);
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
            break;
        case Case::OthersFolder: ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0); break;
        case Case::LooseRecord:
            put(path, theirs);
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
            break;
        case Case::ReadableRecord:
            put(path, theirs);
            // Readable by others but writable by its owner alone. It is still used, and the game
            // already in it stays.
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
            break;
        }
        QStringList said;
        {
            record::Writer w(folder, "Ana", [&](const QString &l) { said.append(l); });
            for (int q = 1; q <= 3; ++q) w.post(answerEvent("g", 1000, q, 0));
            // A refused folder or file must not hold the writer up: the three lines are dealt with
            // all the same.
            ASSERT_TRUE(w.drain(10s)) << c.what;
        }
        EXPECT_EQ(contents(elsewhere), theirs) << c.what << ": a file elsewhere was written";
        EXPECT_FALSE(QFileInfo::exists(home.filePath("their-lock"))) << c.what << ": made through a link";
        struct stat st {};
        if (c.refused) {
            EXPECT_EQ(said.size(), 1) << c.what << ": " << said.join('\n').toStdString();
            // The message must name what is at fault: the folder where its mode or owner is,
            // otherwise the record. For a link in a folder of mode 0777 both apply, and the folder
            // is the one expected.
            const QString named =
                c.kind == Case::Plain || c.kind == Case::OthersFolder || c.folderMode != 0700 ? folder : path;
            EXPECT_TRUE(said.size() == 1 && said[0].contains(named)) << c.what << ": " << said.join('\n').toStdString();
            // Reading follows links, so a linked record gives the other file's content. Either
            // nothing was made here or what was planted is as it was.
            const QByteArray now = contents(path);
            EXPECT_TRUE(now.isEmpty() || now == theirs) << c.what << ": written all the same";
        } else {
            EXPECT_TRUE(said.isEmpty()) << c.what << ": " << said.join('\n').toStdString();
            // The planted game and the new one for the readable record; with the linked lock, just
            // the new one.
            EXPECT_EQ(record::readRecord(path).games.size(), c.kind == Case::ReadableRecord ? 2u : 1u) << c.what;
            // lstat looks at the path itself, so the mode checked is the record's and not that of
            // something it links to.
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << c.what;
            EXPECT_EQ(st.st_mode & 0777, 0600u) << c.what << ": the record is the user's alone";
        }
    }
}

// Loaded as a preload shim (tests/faults/countsyncs.cpp, in the test record_sync), which logs
// each sync of a record's file; skipped without it.
TEST_F(RecordTest, AFinishedGameIsSyncedToTheDisk)
{
    const QByteArray log = qgetenv("COUNTSYNCS_LOG");
    if (log.isEmpty()) GTEST_SKIP() << "run with the countsyncs shim (ctest -R record_sync)";
    ASSERT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(log))) << "the shim is not loaded";
    // Counts the log's lines that end in the path of Ana's record, so syncs of other files are
    // left out.
    const auto syncs = [&] {
        return contents(QString::fromLocal8Bit(log)).count(QFile::encodeName(recordOf("Ana")) + '\n');
    };
    const qsizetype before = syncs();
    openQuiz();
    answer(1, 34);
    // Without the drain, an unchanged count could mean only that the answers had not been written
    // yet.
    written(*form1);
    EXPECT_EQ(syncs(), before) << "answers are written, not waited for on the disk";
    answer(35, 35);
    ASSERT_TRUE(c().Label10->visible());
    written(*form1);
    // At least one more, since the last answer and the end of the game may be synced together or
    // apart.
    EXPECT_GE(syncs(), before + 1) << "the game's end reached the disk";
}

// The lock's patience with tries of the test's own (the shared wait of every system's lock): a
// lock call that fails for a reason of its own (ENOLCK on a network home) is said as it is, not
// tried again nor blamed on another program; one held by another is waited for, and only a
// moment once the program is ending, whatever the patience.
TEST(LockWait, AFailingLockIsNotTriedAgainAndAnEndingProgramWaitsOnlyAMoment)
{
    using record::LockTry;
    const struct {
        const char *what;
        int heldAt;    // the try that has it (0: never)
        int failAt;    // the try that fails (0: never)
        int giveUpAt;  // the try after which the program is ending (0: never; 1: from the first)
        bool held, stale;
        int tries;  // how many, where it matters
    } cases[] = {
        {"a lock call that fails", 0, 1, 0, false, false, 1},
        {"a lock call that fails after a wait", 0, 3, 0, false, false, 3},
        {"a lock let go after a wait", 4, 0, 0, true, false, 4},
        {"held by another as the program ends", 0, 0, 1, false, true, 0},
        {"held by another, and the program ends meanwhile", 0, 0, 5, false, true, 0},
    };
    for (const auto &c : cases) {
        std::atomic<bool> giveUp{c.giveUpAt == 1}, release{false};
        std::atomic<int> tries{0};
        auto wait = std::async(std::launch::async, [&] {
            return record::waitForLock(
                [&](QString &why) {
                    const int n = ++tries;
                    if (release || n == c.heldAt) return LockTry::Held;
                    if (c.giveUpAt > 1 && n == c.giveUpAt) giveUp = true;
                    if (n == c.failAt) {
                        why = QStringLiteral("No locks available");
                        return LockTry::Failed;
                    }
                    return LockTry::Busy;
                },
                1h, &giveUp);
        });
        if (wait.wait_for(30s) != std::future_status::ready) {
            release = true;
            wait.wait();
            ADD_FAILURE() << c.what << ": waited for all the patience";
            continue;
        }
        const record::LockWait got = wait.get();
        EXPECT_EQ(got.held, c.held) << c.what;
        EXPECT_EQ(got.stale, c.stale) << c.what;
        if (c.tries) {
            EXPECT_EQ(tries.load(), c.tries) << c.what;
        }
        if (c.failAt) {
            EXPECT_EQ(got.why, "No locks available") << c.what;
        }
        if (c.stale) {
            EXPECT_TRUE(got.why.contains("another program")) << c.what << ": " << got.why.toStdString();
        }
    }
}

// A lock the system cannot give (in record_nolocks, whose shim makes every flock fail with
// ENOLCK, as on an NFS home with no lock service): said once with its own reason, and every
// answer written all the same. Skipped without the shim.
TEST(RecordWriter, ALockTheSystemCannotGiveIsSaidWithItsOwnReason)
{
    if (qEnvironmentVariableIsEmpty("NOLOCKS_SHIM"))
        GTEST_SKIP() << "run with the nolocks shim (ctest -R record_nolocks)";
    QTemporaryDir home;
    QStringList said;
    {
        record::Writer w(home.path(), "Ana", [&](const QString &l) { said.append(l); });
        for (int q = 1; q <= 3; ++q) w.post(answerEvent("g", 1000, q, 0));
        ASSERT_TRUE(w.drain(10s));
    }
    ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].contains(QString::fromLocal8Bit(std::strerror(ENOLCK)))) << said[0].toStdString();
    EXPECT_FALSE(said[0].contains("another program")) << said[0].toStdString();
    EXPECT_EQ(record::readRecord(QDir(home.path()).filePath(record::recordFileName("Ana"))).games.at(0).answers.size(),
              3u);
}

// A school's grant of read access to its teachers, as setfacl writes it: the folder's own ACL
// (the owner rwx, a teacher r-x) and the default one its new files and folders take.
bool grantTeacher(const QString &folder, uint32_t teacher)
{
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    constexpr uint32_t kNone = 0xFFFFFFFF;
    const std::vector<Entry> entries{
        {0x01, 7, kNone}, {0x02, 5, teacher}, {0x04, 0, kNone}, {0x10, 5, kNone}, {0x20, 0, kNone}};
    QByteArray acl(4, '\0');
    const uint32_t version = 2;
    std::memcpy(acl.data(), &version, 4);
    for (const Entry &e : entries) acl.append(reinterpret_cast<const char *>(&e), sizeof e);
    const QByteArray name = QFile::encodeName(folder);
    return ::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) == 0 &&
           ::setxattr(name.constData(), "system.posix_acl_default", acl.constData(), size_t(acl.size()), 0) == 0;
}

TEST(RecordAccess, ASchoolsGrantOfReadAccessReachesTheRecordsAndTheFoldersTheGameMakes)
{
    QTemporaryDir home;
    const QString school = home.filePath("Documentos/ondileta");
    ASSERT_TRUE(QDir().mkpath(school));
    ASSERT_EQ(::chmod(QFile::encodeName(school).constData(), 0700), 0);
    if (!grantTeacher(school, 54321)) GTEST_SKIP() << "no POSIX ACLs on this file system: " << std::strerror(errno);
    for (const QString &folder : {school, school + "/6A/ana"}) {
        {
            record::Writer w(folder, "Ana", [](const QString &line) { ADD_FAILURE() << line.toStdString(); });
            w.post(answerEvent("a1", 1000, 1, 0));
            ASSERT_TRUE(w.drain(10s));
        }
        struct stat st {};
        const QString path = QDir(folder).filePath(record::recordFileName("Ana"));
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        // With an ACL the group's bits are its mask: what the named teacher may do at most.
        EXPECT_EQ(st.st_mode & 0777, 0640u) << path.toStdString() << ": the teacher reads, no one else";
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0750u) << folder.toStdString() << ": the teacher enters and lists";
    }
    // The grant the school gave, and nothing more: a folder without one keeps its records private.
    const QString plain = home.filePath("plain");
    {
        record::Writer w(plain, "Ana", [](const QString &) {});
        w.post(answerEvent("a1", 1000, 1, 0));
        ASSERT_TRUE(w.drain(10s));
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(QDir(plain).filePath(record::recordFileName("Ana"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
