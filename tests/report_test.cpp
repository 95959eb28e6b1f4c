// The report page: where each name stands, what the page shows and that it lets nothing in; and
// the command line's --report and --forget over a folder of records.
#include "printers.h"
#include "app/recordtasks.h"
#include "quiz/questions.h"
#include "record/playerfiles.h"
#include "record/recordline.h"
#include "report/escape.h"
#include "report/firstframe.h"
#include "report/reportpage.h"
#include "report/standing.h"
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A game in which question n was answered with misses[n - 1] misses (-1: not reached).
record::Game game(qint64 start, const std::vector<int> &misses)
{
    record::Game g;
    g.id = QString::number(start);
    g.startMs = start;
    for (size_t i = 0; i < misses.size(); ++i)
        if (misses[i] >= 0) g.answers.push_back({int(i) + 1, QString::fromUtf8(quiz::questions()[i].right), misses[i], 2.0});
    return g;
}

TEST(Standing, TheLastThreeGamesOfANameDecideWhetherItIsKnown)
{
    using report::State;
    struct Case {
        const char *what;
        std::vector<int> history;  // question 1's misses, game by game (-1: not reached)
        State state;
        int misses;
    } cases[] = {
        {"never reached", {}, State::NotYet, 0},
        {"not reached in any game", {-1, -1}, State::NotYet, 0},
        {"right at once, once", {0}, State::Learning, 0},
        {"right at once, twice", {0, 0}, State::Learning, 0},
        {"right at once three times", {0, 0, 0}, State::Known, 0},
        {"three at once after misses", {2, 1, 0, 0, 0}, State::Known, 3},
        {"a miss in the last three", {0, 0, 0, 1, 0, 0}, State::Learning, 1},
        {"games it was not reached in do not count", {0, -1, 0, -1, 0}, State::Known, 0},
        {"a miss in the latest game", {0, 0, 0, 3}, State::Learning, 3},
    };
    for (const Case &c : cases) {
        std::vector<record::Game> games;
        for (size_t i = 0; i < c.history.size(); ++i) games.push_back(game(qint64(i) * 1000, {c.history[i]}));
        const report::Standing s = report::standings(games)[0];
        EXPECT_EQ(s.state, c.state) << c.what;
        EXPECT_EQ(s.misses, c.misses) << c.what;
        EXPECT_EQ(report::standings(games)[1].state, State::NotYet) << c.what;
    }
}

TEST(Escape, NoTextCanOpenOrCloseAnythingOnThePage)
{
    EXPECT_EQ(report::escaped(R"(<script>alert("x")</script> & 'y')"),
              "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;y&#39;");
    EXPECT_EQ(report::escaped(QString::fromUtf8("Mar\u00eda")), QString::fromUtf8("Mar\u00eda"));
    EXPECT_EQ(report::escaped(QStringLiteral("a\x01" "b")), QString::fromUtf8("a\uFFFDb"));
}

QString pageOf(const std::vector<record::Game> &games, const QString &player)
{
    record::Reading r;
    r.found = !games.empty();
    r.games = games;
    return QString::fromUtf8(report::reportPage(r, player, QDateTime(QDate(2026, 12, 22), QTime(10, 0))));
}

TEST(ReportPage, ShowsEveryAnimalWithItsPictureAndItsState)
{
    // Three games: questions 1 to 5 right at once in each; 6 with a miss in the last; 7 to 10 in
    // the last game only; the rest never reached.
    std::vector<int> first(10, 0), last(10, 0);
    first.resize(5);
    last[5] = 2;
    const std::vector<record::Game> games{game(1'000'000, first), game(2'000'000, std::vector<int>(6, 0)), game(3'000'000, last)};
    const QString page = pageOf(games, QStringLiteral("Ana"));

    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_EQ(page.count(QRegularExpression(R"(<img src="data:image/gif;base64,R0lGOD)")), 35) << "all 35 pictures, each a GIF";
    for (const auto &q : quiz::questions())
        EXPECT_TRUE(page.contains(QStringLiteral("lang=\"en\">%1<").arg(QString::fromUtf8(q.right)))) << q.right;
    // Each picture is its own: no two the same.
    QSet<QString> pictures;
    for (const auto &m : QRegularExpression(R"re(src="(data:[^"]+)")re").globalMatch(page)) pictures.insert(m.captured(1));
    EXPECT_EQ(pictures.size(), 35);
    EXPECT_EQ(page.count("class=\"state known\">La sabe<") - 1, 5);  // less the legend's
    EXPECT_EQ(page.count("class=\"state learning\">Aprendiendo<") - 1, 5);
    EXPECT_EQ(page.count(QString::fromUtf8("class=\"state notyet\">A\u00fan no ha salido<")) - 1, 25);
    EXPECT_TRUE(page.contains("<strong>5 de 35</strong>"));
    EXPECT_TRUE(page.contains("<strong>3</strong>")) << "three games";
    EXPECT_TRUE(page.contains("Fallos: 2 "));
    // The chart: a point for each game, joined by a line, the first-try counts as heights.
    EXPECT_EQ(page.count("<circle class=\"game\""), 3);
    EXPECT_EQ(page.count("<polyline"), 1);
    EXPECT_TRUE(page.contains(": 5</title>") && page.contains(": 6</title>") && page.contains(": 9</title>"));
}

TEST(ReportPage, EachPictureIsStillAtItsFirstFrame)
{
    for (int n = 1; n <= 35; ++n) {
        QFile f(QStringLiteral(":/pictures/image%1.gif").arg(n, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray gif = f.readAll(), still = report::firstFrameOnly(gif);
        QBuffer wholeData, firstData;
        wholeData.setData(gif);
        firstData.setData(still);
        QImageReader whole(&wholeData, "gif"), first(&firstData, "gif");
        EXPECT_TRUE(still.endsWith(';')) << n;
        EXPECT_LE(still.size(), gif.size());
        EXPECT_EQ(first.imageCount(), 1) << "question " << n;
        EXPECT_EQ(first.read(), whole.read()) << "question " << n;
    }
}

TEST(ReportPage, LetsNothingInFromOutsideAndPrintsOnA4)
{
    const QString name = QStringLiteral("<img src=x onerror=alert(1)>\"' & </title>");
    const QString page = pageOf({game(1000, {0, 1})}, name);
    EXPECT_FALSE(page.contains(name));
    EXPECT_TRUE(page.contains(report::escaped(name)));
    EXPECT_FALSE(page.contains("<script", Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains("http:") || page.contains("https:") || page.contains("://"))
        << "no address of any server, not even a namespace";
    EXPECT_TRUE(page.contains("http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:;"));
    EXPECT_TRUE(page.contains("@page { size: A4;"));
    EXPECT_TRUE(page.contains("@media print"));
}

TEST(ReportPage, APlayerWithNoRecordGetsAPageThatSaysSo)
{
    const QString page = pageOf({}, QStringLiteral("Luis"));
    EXPECT_TRUE(page.contains(QString::fromUtf8("Todav\u00eda no hay ninguna partida guardada de Luis")));
    EXPECT_TRUE(page.contains("<strong>0 de 35</strong>"));
    EXPECT_EQ(page.count(QString::fromUtf8(">A\u00fan no ha salido<")), 36);
    EXPECT_EQ(page.count("<circle"), 0);
}

class RecordTasks : public ::testing::Test {
protected:
    QString folder() const { return home.filePath("data"); }
    QString cache() const { return home.filePath("cache"); }
    void keepGame(const QString &player)
    {
        QDir().mkpath(folder());
        QFile f(QDir(folder()).filePath(record::recordFileName(player)));
        ASSERT_TRUE(f.open(QIODevice::Append));
        record::Event e;
        e.game = "g";
        e.startMs = 1000;
        f.write(record::lineOf(e));
    }
    QTemporaryDir home;
};

TEST_F(RecordTasks, ForgetDeletesThatPlayersRecordAlone)
{
    keepGame("Ana");
    keepGame("Luis");
    const QString ana = QDir(folder()).filePath(record::recordFileName("Ana"));
    QFile::copy(ana, ana + ".damaged-20261222-100000");
    app::CommandLine line;
    line.forget = true;
    EXPECT_EQ(app::runRecordTask(line, "Ana", folder(), cache()).status, 0);
    EXPECT_TRUE(record::playerFiles(folder(), "Ana").isEmpty()) << "the record and its damaged copy";
    EXPECT_EQ(record::playerFiles(folder(), "Luis").size(), 1);
    EXPECT_EQ(app::runRecordTask(line, "Ana", folder(), cache()).status, 0) << "nothing left to forget is no mistake";
}

TEST_F(RecordTasks, ReportToAFileOrToTheCacheForTheBrowser)
{
    keepGame("Ana");
    app::CommandLine line;
    line.report = true;
    line.reportFile = home.filePath("informe.html");
    const app::RecordTask toFile = app::runRecordTask(line, "Ana", folder(), cache());
    EXPECT_EQ(toFile.status, 0);
    EXPECT_TRUE(toFile.open.isEmpty());
    QFile page(line.reportFile);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<strong>1</strong>"));

    line.reportFile.clear();
    const app::RecordTask toOpen = app::runRecordTask(line, "Ana", folder(), cache());
    EXPECT_EQ(toOpen.status, 0);
    EXPECT_TRUE(toOpen.open.startsWith(cache() + "/")) << toOpen.open.toStdString();
    EXPECT_TRUE(QFile::exists(toOpen.open));
    EXPECT_EQ(QFile::permissions(cache()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

}  // namespace
