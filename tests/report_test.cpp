// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report page: where each name stands, what the page shows and that it lets nothing in; and
// the command line's --report and --forget over a folder of records.
#include "printers.h"
#include "app/recordtasks.h"
#include "game/recordcues.h"
#include "playedrecord.h"
#include "practice/standing.h"
#include "quiz/questions.h"
#include "record/childfiles.h"
#include "record/recordline.h"
#include "report/chart.h"
#include "report/escape.h"
#include "report/reportpage.h"
#include "report/stillofgif.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <climits>
#include <ctime>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// A game in which question n was answered with misses[n - 1] misses (-1: not reached).
record::Game game(qint64 start, const std::vector<int> &misses)
{
    record::Game g;
    g.id = QString::number(start);
    g.startMs = start;
    g.startOffset = QDateTime::fromMSecsSinceEpoch(start).offsetFromUtc();  // as the game writes it
    for (size_t i = 0; i < misses.size(); ++i)
        if (misses[i] >= 0)
            g.answers.push_back({int(i) + 1, QString::fromUtf8(quiz::questions()[i].right), misses[i], 2.0});
    return g;
}

// The histories run from the oldest game to the latest. Three games at zero misses make a name
// known, and only games that reached the question take part: {0, -1, 0, -1, 0} counts as three in
// a row.
TEST(Standing, TheLastThreeGamesOfANameDecideWhetherItIsKnown)
{
    using practice::State;
    struct Case {
        const char *what;
        std::vector<int> history;  // question 1's misses, game by game (-1: not reached)
        State state;
        // The total over the whole history, not over the last three games: {2, 1, 0, 0, 0} is
        // known and still has 3 misses.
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
        // Each entry becomes a game of its own with a list of one, so -1 gives a game without
        // answers rather than no game at all.
        for (size_t i = 0; i < c.history.size(); ++i) games.push_back(game(qint64(i) * 1000, {c.history[i]}));
        // standings() is indexed from 0 by question, so [0] is question 1, the only one these
        // games can reach.
        const practice::Standing s = practice::standings(games)[0];
        EXPECT_EQ(s.state, c.state) << c.what;
        EXPECT_EQ(s.misses, c.misses) << c.what;
        // Question 2 is in none of the games, so whatever question 1 has earned must not spill
        // over to it.
        EXPECT_EQ(practice::standings(games)[1].state, State::NotYet) << c.what;
    }
}

TEST(Escape, NoTextCanOpenOrCloseAnythingOnThePage)
{
    EXPECT_EQ(report::escaped(R"(<script>alert("x")</script> & 'y')"),
              "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;y&#39;");
    // Letters outside ASCII pass through as they are; only markup characters and control
    // characters are changed.
    EXPECT_EQ(report::escaped(QString::fromUtf8("Mar\u00eda")), QString::fromUtf8("Mar\u00eda"));
    // The literal is in two pieces because a \x escape takes every hex digit that follows: "\x01b"
    // would be read as a single character. The control character comes out as U+FFFD and its
    // neighbours are kept.
    EXPECT_EQ(report::escaped(QStringLiteral("a\x01"
                                             "b")),
              QString::fromUtf8("a\uFFFDb"));
}

QString pageOf(const std::vector<record::Game> &games, const QString &player)
{
    // An empty list of games also sets `found` to false, so pageOf({}, name) is the page of a
    // player without a record, not of one whose record holds no games.
    record::Reading r;
    r.found = !games.empty();
    r.games = games;
    // The moment the page is made is fixed, so the days left until a name is due, which are
    // counted from it, come out the same whenever the tests run.
    return QString::fromUtf8(report::reportPage(r, player, QDateTime(QDate(2026, 12, 22), QTime(10, 0))));
}

TEST(ReportPage, ShowsEveryAnimalWithItsPictureAndItsState)
{
    // Three games: questions 1 to 5 right at once in each; 6 with a miss in the last; 7 to 10 in
    // the last game only; the rest never reached.
    std::vector<int> first(10, 0), last(10, 0);
    // Cut to five entries, the first game stops after question 5. The second reaches 6 and the
    // third 10, so they have 5, 6 and 9 answers right at the first try, the last losing question 6
    // to its two misses.
    first.resize(5);
    last[5] = 2;
    const std::vector<record::Game> games{game(1'000'000, first), game(2'000'000, std::vector<int>(6, 0)),
                                          game(3'000'000, last)};
    const QString page = pageOf(games, QStringLiteral("Ana"));

    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_EQ(page.count(QRegularExpression(R"(<img src="data:image/gif;base64,R0lGOD)")), 35)
        << "all 35 pictures, each a GIF";
    for (const auto &q : quiz::questions())
        EXPECT_TRUE(page.contains(QStringLiteral("lang=\"en\">%1<").arg(QString::fromUtf8(q.right)))) << q.right;
    // Each picture is its own: no two the same.
    QSet<QString> pictures;
    // The set drops repeats, so its size equals the number of pictures only if no two have the
    // same data.
    for (const auto &m : QRegularExpression(R"re(src="(data:[^"]+)")re").globalMatch(page))
        pictures.insert(m.captured(1));
    EXPECT_EQ(pictures.size(), 35);
    // Questions 1 to 5 have three clean games each. Question 6 has a miss and 7 to 10 have one
    // game each, which makes five still being learned, and 35 - 10 leaves 25 not met.
    EXPECT_EQ(page.count("class=\"state known\">La sabe<") - 1, 5);  // less the legend's
    EXPECT_EQ(page.count("class=\"state learning\">Aprendiendo<") - 1, 5);
    EXPECT_EQ(page.count(QString::fromUtf8("class=\"state notyet\">A\u00fan no ha salido<")) - 1, 25);
    EXPECT_TRUE(page.contains("<strong>5 de 35</strong>"));
    EXPECT_TRUE(page.contains("<strong>3</strong>")) << "three games";
    // The blank after the 2 is part of the match; without it "Fallos: 20" would pass as well.
    EXPECT_TRUE(page.contains("Fallos: 2 "));
    // The chart: a point for each game, joined by a line, the first-try counts as heights.
    EXPECT_EQ(page.count("<circle class=\"game"), 3);
    EXPECT_EQ(page.count("<polyline"), 1);
    EXPECT_TRUE(page.contains(": 5 (sin terminar)</title>") && page.contains(": 6 (sin terminar)</title>") &&
                page.contains(": 9 (sin terminar)</title>"));
}

TEST(ReportPage, EachPictureIsStillAtItsFirstFrame)
{
    for (int n = 1; n <= 35; ++n) {
        // The number is padded to two digits with a zero, so question 3 reads image03.gif.
        QFile f(QStringLiteral(":/pictures/image%1.gif").arg(n, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray gif = f.readAll(), still = report::stillOfGif(gif);
        QBuffer wholeData, firstData;
        // The buffers are handed over unopened; QImageReader opens a closed device for reading by
        // itself. Both must outlive the readers, which is why they are declared before them.
        wholeData.setData(gif);
        firstData.setData(still);
        QImageReader whole(&wholeData, "gif"), first(&firstData, "gif");
        // A semicolon is the byte that ends a GIF. Cutting the file after its first frame would
        // lose it unless it is put back.
        EXPECT_TRUE(still.endsWith(';')) << n;
        EXPECT_LE(still.size(), gif.size());
        EXPECT_EQ(first.imageCount(), 1) << "question " << n;
        // The first read() of a reader gives the first frame, so the animation's opening picture
        // is compared with the still's only one.
        EXPECT_EQ(first.read(), whole.read()) << "question " << n;
    }
}

// The page's picture beside question n's name is the one the game shows for question n, at its
// size: a page that numbered its pictures apart from the game would put one animal's name under
// another's picture.
TEST(ReportPage, EachNameStandsBesideTheGamesOwnPicture)
{
    const QString page = pageOf({}, QStringLiteral("Ana"));
    // The captures are, in order, the question's number, the picture in base64, its alternative
    // text, its width and its height. The pattern fixes the order of the attributes too, so moving
    // one on the page makes the items stop matching.
    const QRegularExpression item(
        R"re(<li class="animal" id="q(\d+)"><div class="picture"><img src="data:image/gif;base64,([^"]+)" alt="([^"]*)" width="(\d+)" height="(\d+)">)re");
    // Counted because a pattern that matched nothing would skip the loop and leave every check in
    // it unmade; the final comparison with kQuestionCount catches that.
    int seen = 0;
    for (const auto &m : item.globalMatch(page)) {
        const int n = m.captured(1).toInt();
        // Checked before n is used as an index. toInt() gives 0 for a number it cannot read, and n
        // - 1 would then wrap round to a huge size_t.
        ASSERT_TRUE(n >= 1 && n <= quiz::kQuestionCount) << n;
        EXPECT_EQ(m.captured(3), QString::fromUtf8(quiz::questions()[size_t(n - 1)].right)) << "question " << n;
        QFile f(QStringLiteral(":/pictures/image%1.gif").arg(n, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        // fromData decodes one image, so for an animated file this is the first frame, the same
        // one the page holds.
        const QImage shown = QImage::fromData(f.readAll(), "gif");
        const QImage onPage = QImage::fromData(QByteArray::fromBase64(m.captured(2).toLatin1()), "gif");
        EXPECT_EQ(onPage, shown) << "question " << n;
        EXPECT_EQ(QSize(m.captured(4).toInt(), m.captured(5).toInt()), shown.size()) << "question " << n;
        ++seen;
    }
    EXPECT_EQ(seen, quiz::kQuestionCount);
}

TEST(ReportPage, LetsNothingInFromOutsideAndPrintsOnA4)
{
    // The name holds a tag, both kinds of quote, an ampersand and a closing title tag, so it would
    // break out of text, attribute or title wherever it was put in unescaped.
    const QString name = QStringLiteral("<img src=x onerror=alert(1)>\"' & </title>");
    const QString page = pageOf({game(1000, {0, 1})}, name);
    EXPECT_FALSE(page.contains(name));
    EXPECT_TRUE(page.contains(report::escaped(name)));
    EXPECT_FALSE(page.contains("<script", Qt::CaseInsensitive));
    // The colon matters: the page does contain "http-equiv", which must not trip this check. "://"
    // covers the other schemes.
    EXPECT_FALSE(page.contains("http:") || page.contains("https:") || page.contains("://"))
        << "no address of any server, not even a namespace";
    // The policy refuses every kind of load and then allows images from data: addresses, which is
    // how the page carries its pictures. A picture linked as a file would not show.
    EXPECT_TRUE(page.contains("http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:;"));
    EXPECT_TRUE(page.contains("@page { size: A4;"));
    EXPECT_TRUE(page.contains("@media print"));
}

TEST(ReportPage, APlayerWithNoRecordGetsAPageThatSaysSo)
{
    const QString page = pageOf({}, QStringLiteral("Luis"));
    EXPECT_TRUE(page.contains(QString::fromUtf8("Todav\u00eda no hay ninguna partida guardada de Luis")));
    EXPECT_TRUE(page.contains("<strong>0 de 35</strong>"));
    // All 35 names plus the legend's own sample of the state.
    EXPECT_EQ(page.count(QString::fromUtf8(">A\u00fan no ha salido<")), 36);
    EXPECT_EQ(page.count("<circle"), 0);
}

// The chart as drawn: its box (from the grid lines of 0 and 35) and its points, left to right as
// they stand in the SVG.
struct DrawnChart {
    // The zeros stay when no grid line matches. Top and bottom are then equal, and the ASSERT_LT
    // in the chart test fails instead of checking heights against an empty box. In SVG y grows
    // downwards, so top is the smaller number.
    double left = 0, right = 0, top = 0, bottom = 0;  // the plot's box: 35 at the top, 0 at the bottom
    struct Point {
        double x, y;
        bool unfinished;
        QString title;
    };
    std::vector<Point> points;
};

DrawnChart drawnChart(const QString &page)
{
    DrawnChart c;
    const QRegularExpression grid(
        R"re(<line class="grid" x1="([-\d.]+)" y1="([-\d.]+)" x2="([-\d.]+)" y2="[-\d.]+"/><text[^>]*>(\d+)</text>)re");
    for (const auto &m : grid.globalMatch(page)) {
        c.left = m.captured(1).toDouble();
        c.right = m.captured(3).toDouble();
        if (m.captured(4) == "0") c.bottom = m.captured(2).toDouble();
        // Only a line labelled 35 sets the top. A chart with another scale, such as the practice
        // rounds' one up to 8, would leave it at 0, so its heights can't be read with this helper.
        if (m.captured(4) == "35") c.top = m.captured(2).toDouble();
    }
    const QRegularExpression dot(
        R"re(<circle class="game( unfinished)?" cx="([-\d.]+)" cy="([-\d.]+)" r="\d+"><title>([^<]*)</title>)re");
    // Points are kept in the order they stand in the page, unsorted, so the tests can tell whether
    // the page itself drew them in the order played. Given a page with two charts, this gathers
    // the points of both.
    for (const auto &m : dot.globalMatch(page))
        c.points.push_back(
            {m.captured(2).toDouble(), m.captured(3).toDouble(), !m.captured(1).isEmpty(), m.captured(4)});
    return c;
}

// A game right at the first try in its first `right` questions, of `reached` answered.
record::Game gameOf(qint64 start, int right, int reached, bool finished)
{
    // Every answer starts with one miss and the first `right` are then cleared: right 3 of reached
    // 35 gives three zeros and 32 ones. `right` must not exceed `reached`, or fill_n would write
    // past the end.
    std::vector<int> misses(size_t(reached), 1);
    std::fill_n(misses.begin(), right, 0);
    record::Game g = game(start, misses);
    g.finished = finished;
    return g;
}

TEST(Chart, EachGameIsAPointAsHighAsItsRightAnswersInTheOrderPlayed)
{
    // Right answers at the first try, game by game, as begun; the fourth and the sixth left half-way.
    const struct {
        int right, reached;
        bool finished;
    } played[] = {{3, 35, true}, {20, 35, true}, {35, 35, true}, {0, 4, false}, {10, 35, true}, {2, 2, false}};
    std::vector<record::Game> games;
    for (size_t i = 0; i < std::size(played); ++i)
        games.push_back(
            gameOf(1'700'000'000'000 + qint64(i) * 86'400'000, played[i].right, played[i].reached, played[i].finished));
    const DrawnChart c = drawnChart(pageOf(games, "Ana"));
    ASSERT_LT(c.top, c.bottom) << "35 above 0";
    ASSERT_LT(c.left, c.right);
    ASSERT_EQ(c.points.size(), std::size(played));
    for (size_t i = 0; i < c.points.size(); ++i) {
        const DrawnChart::Point &p = c.points[i];
        EXPECT_TRUE(p.x >= c.left && p.x <= c.right && p.y >= c.top && p.y <= c.bottom)
            << "game " << i << " outside the chart";
        // Height is proportional to the right answers out of 35, whatever the number reached: 20
        // right stands 20/35 of the way up, about 57 %. The game left after four answers with none
        // right stands on the bottom line.
        EXPECT_NEAR(p.y, c.bottom - (c.bottom - c.top) * played[i].right / 35.0, 0.1) << "game " << i;
        EXPECT_EQ(p.unfinished, !played[i].finished) << "game " << i;
        EXPECT_EQ(p.title.endsWith(" (sin terminar)"), !played[i].finished) << p.title.toStdString();
        if (i > 0) {
            EXPECT_GT(p.x, c.points[i - 1].x) << "the first game on the left, each later one right of it";
        }
        for (size_t j = 0; j < i; ++j) {
            if (played[i].right != played[j].right) {
                // A smaller y is higher on the page, so y must be smaller exactly when the count
                // is greater. With 20 right after 3, both sides are true; with 0 after 35, both
                // are false.
                EXPECT_EQ(p.y<c.points[j].y, played[i].right> played[j].right)
                    << "more right answers sit higher: " << i << ", " << j;
            }
        }
    }
    EXPECT_NEAR(c.points.front().x, c.left, 0.1);
    EXPECT_NEAR(c.points.back().x, c.right, 0.1);
    const QString page = pageOf(games, "Ana");
    EXPECT_TRUE(page.contains("partida sin terminar</span>")) << "the chart's key names the hollow point";
    EXPECT_FALSE(pageOf({games[0], games[1]}, "Ana").contains("sin terminar")) << "no key for what is not drawn";
}

TEST(Chart, CraftedAnswersStayInsideTheChart)
{
    // Questions beyond the 35, a question answered twice over, a count of misses below zero.
    record::Game g = gameOf(1000, 35, 35, true);
    // A hundred more answers right at the first try. Counted as they come they would make 135 of
    // 35 and put the point far above the top line.
    for (int q = 36; q <= 135; ++q) g.answers.push_back({q, "Cow", 0, 1.0});
    g.answers.push_back({1, "Cow", 0, 1.0});
    g.answers.push_back({2, "Hen", -3, 1.0});
    const DrawnChart c = drawnChart(pageOf({g, gameOf(2000, 1, 35, true)}, "Ana"));
    ASSERT_EQ(c.points.size(), 2u);
    for (const DrawnChart::Point &p : c.points) EXPECT_TRUE(p.y >= c.top && p.y <= c.bottom) << p.y;
    // The count stops at 35: the extra questions, the repeated answer and the negative misses
    // neither add to it nor take from it.
    EXPECT_NEAR(c.points[0].y, c.top, 0.1);
    EXPECT_TRUE(c.points[0].title.endsWith(": 35")) << c.points[0].title.toStdString();
}

TEST(Chart, ALongHistoryDrawsItsLatestGamesEachAPointOfItsOwn)
{
    std::vector<record::Game> games;
    const QDateTime first(QDate(2019, 1, 1), QTime(9, 0));
    // One game a day, with i % 36 running through every height from 0 to 35 again and again.
    for (int i = 0; i < 2703; ++i) games.push_back(gameOf(first.addDays(i).toMSecsSinceEpoch(), i % 36, 35, true));
    const QString page = pageOf(games, "Ana");
    const DrawnChart c = drawnChart(page);
    ASSERT_EQ(c.points.size(), size_t(report::kChartGames));
    // The last 40 of 2703 are the games at positions 2663 to 2702, hence the two dates. The 40 is
    // written out here and below, so a change to kChartGames has to be made in these places too.
    EXPECT_TRUE(page.contains(
        QString::fromUtf8("Se muestran las \u00faltimas 40 partidas (del %1 al %2) de las 2703 guardadas.")
            .arg(first.addDays(2703 - 40).toString("dd/MM/yyyy"), first.addDays(2702).toString("dd/MM/yyyy"))));
    EXPECT_TRUE(c.points.front().title.startsWith(first.addDays(2703 - 40).toString("dd/MM/yyyy")))
        << "the latest games";
    EXPECT_TRUE(c.points.back().title.startsWith(first.addDays(2702).toString("dd/MM/yyyy")));
    for (size_t i = 1; i < c.points.size(); ++i)
        EXPECT_GE(c.points[i].x - c.points[i - 1].x, 12.0) << "points kept apart";
    EXPECT_TRUE(page.contains("<strong>2703</strong>")) << "every game counted";
    // Exactly 40 games fit, so the note must appear only from the 41st on.
    EXPECT_FALSE(pageOf(std::vector<record::Game>(games.end() - 40, games.end()), "Ana").contains("Se muestran"));
}

TEST(ReportPage, TheLastGameIsTheLastOneBegunWhateverItsClockSaid)
{
    // Begun in this order; the second with the clock ten years ahead, the fourth with it set back.
    const QDateTime begun[] = {QDateTime(QDate(2026, 12, 1), QTime(17, 5)), QDateTime(QDate(2036, 12, 22), QTime(9, 0)),
                               QDateTime(QDate(2026, 12, 2), QTime(17, 5)),
                               QDateTime(QDate(2016, 3, 4), QTime(18, 30))};
    std::vector<record::Game> games;
    // The times are local and go through milliseconds and back, so the text on the page matches
    // them in any time zone.
    for (const QDateTime &t : begun) games.push_back(gameOf(t.toMSecsSinceEpoch(), 1, 35, true));
    const QString page = pageOf(games, "Ana");
    EXPECT_TRUE(page.contains(QString::fromUtf8("\u00daltima partida</span><strong>04/03/2016, 18:30</strong>")))
        << "the date as it was recorded, of the game begun last";
    const DrawnChart c = drawnChart(page);
    ASSERT_EQ(c.points.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(c.points[i].title.startsWith(begun[i].toString("dd/MM/yyyy HH:mm"))) << i;
}

TEST(ReportPage, TellsThePartOfTheRecordThatCouldNotBeRead)
{
    const QString note = QString::fromUtf8("Una parte del registro no se ha podido leer");
    const struct {
        // Either sign of trouble is enough by itself: a line number other than 0, or a reason the
        // file could not be read. The game that was read is there in all three cases, so the note
        // must appear beside results, not just in place of them.
        const char *what;
        int damagedLine;
        const char *unreadable;
        bool told;
    } cases[] = {{"whole", 0, "", false},
                 {"a damaged line", 40, "", true},
                 {"a file that cannot be read", 0, "Permission denied", true}};
    for (const auto &c : cases) {
        record::Reading r;
        r.found = true;
        r.games = {gameOf(1000, 3, 35, true)};
        r.damagedLine = c.damagedLine;
        r.unreadable = QString::fromUtf8(c.unreadable);
        const QString page = QString::fromUtf8(report::reportPage(r, "Ana", QDateTime::currentDateTime()));
        EXPECT_EQ(page.contains(note), c.told) << c.what;
    }
}

TEST(ReportPage, HugeOrNegativeCountsOfMissesNeverShowAsNegative)
{
    // The sum stops at the largest int instead of overflowing, and a count below zero adds
    // nothing: {-5, 2} shows 2, not -3.
    const struct {
        const char *what;
        std::vector<int> misses;  // question 1's, game by game
        int shown;
    } cases[] = {
        {"two of the largest int", {INT_MAX, INT_MAX}, INT_MAX},
        {"the largest and one more", {INT_MAX - 1, 1, 1}, INT_MAX},
        {"below zero", {-5, 2}, 2},
        {"the smallest int", {INT_MIN, INT_MIN}, 0},
    };
    for (const auto &c : cases) {
        std::vector<record::Game> games;
        for (size_t i = 0; i < c.misses.size(); ++i) games.push_back(game(qint64(i) * 1000, {c.misses[i]}));
        const QString page = pageOf(games, "Ana");
        EXPECT_TRUE(page.contains(QStringLiteral("Fallos: %1 <span class=\"number\">(pregunta 1)").arg(c.shown)))
            << c.what;
        EXPECT_FALSE(page.contains("Fallos: -")) << c.what;
    }
}

// A record's lines as the game writes them: for each game its start, question 1 and question 2
// with the misses given, and its end.
QByteArray recordOf(const std::vector<std::tuple<QDateTime, int, int>> &games)
{
    QByteArray data;
    int n = 0;
    for (const auto &[start, first, second] : games) {
        // The same event is reused for the whole game, so the id, start and player set here go
        // into the answers and the end as well. Its kind is not set before the first line, which
        // relies on a new Event being a start.
        record::Event e;
        e.game = QStringLiteral("g%1").arg(++n);
        e.startMs = start.toMSecsSinceEpoch();
        e.player = "Ana";
        data += record::lineOf(e);
        e.kind = record::Event::Answer;
        const int misses[] = {first, second};
        for (int q = 1; q <= 2; ++q) {
            e.question = q;
            e.name = QString::fromUtf8(quiz::questions()[size_t(q - 1)].right);
            e.misses = misses[q - 1];
            data += record::lineOf(e);
        }
        e.kind = record::Event::End;
        data += record::lineOf(e);
    }
    return data;
}

// The record read as the game reads it: the games count in the order they were begun, as they
// stand in the file, whatever the clock said. (Runs once the reader keeps the file's order.)
TEST(ReportPage, AClockAheadOrSetBackDoesNotReorderTheGames)
{
    const QDate day(2026, 12, 1);
    const QTime t(17, 0);
    // Question 1: missed, then missed with the clock ten years ahead, then right three times.
    // Question 2: right three times, then missed with the clock set back.
    const QByteArray data = recordOf({{QDateTime(day, t), 1, 0},
                                      {QDateTime(day.addYears(10), t), 1, 0},
                                      {QDateTime(day.addDays(1), t), 0, 0},
                                      {QDateTime(day.addDays(2), t), 0, 1},
                                      {QDateTime(day.addDays(3), t), 0, 1},
                                      {QDateTime(day.addYears(-10), t), 0, 2}});
    const record::Reading r = record::readRecordData(data);
    ASSERT_EQ(r.games.size(), 6u);
    const QString page = QString::fromUtf8(report::reportPage(r, "Ana", QDateTime(day.addDays(4), t)));
    // The lazy match stops at the first state after the question's id, which is that question's
    // own. The dot has to match line ends, because the id and the state may stand on different
    // lines.
    const auto stateOf = [&](int q) {
        const QRegularExpression m(QStringLiteral(R"re(id="q%1">.*?class="state (\w+)")re").arg(q),
                                   QRegularExpression::DotMatchesEverythingOption);
        return m.match(page).captured(1).toStdString();
    };
    // In file order question 1 ends with 0, 0, 0. Sorted by date, the miss of 2036 would come last
    // and turn the answer into "learning".
    EXPECT_EQ(stateOf(1), "known") << "right in the three games begun last";
    EXPECT_EQ(stateOf(2), "learning") << "missed in the game begun last";
    EXPECT_TRUE(page.contains(QString::fromUtf8("\u00daltima partida</span><strong>01/12/2016, 17:00</strong>")));
    const DrawnChart c = drawnChart(page);
    ASSERT_EQ(c.points.size(), 6u);
    EXPECT_TRUE(c.points[1].title.startsWith("01/12/2036"))
        << "each game where it was begun, with its date as recorded";
    EXPECT_TRUE(c.points[5].title.startsWith("01/12/2016"));
}

class RecordTasks : public ::testing::Test {
protected:
    // Neither folder exists when a test starts; keepGame makes this one, and the cache is left for
    // the task to make. Both lie inside the temporary folder, which is deleted with the fixture.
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
        // A start line alone, with no answers and no end, is enough for the page to count one
        // game. The file is opened for appending, so a second call for the same player adds to the
        // record.
        f.write(record::lineOf(e));
    }
    QTemporaryDir home;
};

TEST_F(RecordTasks, ForgetDeletesThatPlayersRecordAlone)
{
    keepGame("Ana");
    keepGame("Luis");
    const QString ana = QDir(folder()).filePath(record::recordFileName("Ana"));
    // A second file beside the record, named after it. Forgetting has to find it too, or part of
    // the player's history would stay on the disk.
    QFile::copy(ana, ana + ".damaged-20261222-100000");
    app::CommandLine line;
    line.forget = true;
    EXPECT_EQ(app::runRecordTask(line, "Ana", folder(), cache()).status, 0);
    EXPECT_TRUE(record::childFiles(folder(), "Ana").isEmpty()) << "the record and its damaged copy";
    EXPECT_EQ(record::childFiles(folder(), "Luis").size(), 1);
    EXPECT_EQ(app::runRecordTask(line, "Ana", folder(), cache()).status, 0) << "nothing left to forget is no mistake";
}

TEST_F(RecordTasks, ReportToAFileOrToTheCacheForTheBrowser)
{
    keepGame("Ana");
    app::CommandLine line;
    line.report = true;
    line.reportFile = home.filePath("informe.html");
    // With a file named, the page is written there and `open` stays empty, so there is nothing for
    // the caller to show. Without one, as below, `open` holds the path of a page in the cache.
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
    // Only the two read bits are masked out and compared with none set: the page tells how a child
    // is doing, so other accounts must not be able to read it in the cache.
    EXPECT_EQ(QFile::permissions(cache()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

}  // namespace

namespace {

// A game or practice round begun at 10:00 UTC on `day`, with the questions and misses given.
record::Game playedOn(QDate day, bool practice, const std::vector<std::pair<int, int>> &answers)
{
    record::Game g;
    g.startMs = QDateTime(day, QTime(10, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    // The letter keeps a game and a round of the same day apart, since both begin at 10:00 and
    // would otherwise have the same id.
    g.id = QString::number(g.startMs) + (practice ? "p" : "g");
    g.practice = practice;
    g.finished = true;
    for (const auto &[q, misses] : answers)
        g.answers.push_back({q, QString::fromUtf8(quiz::questions()[size_t(q - 1)].right), misses, 2.0});
    return g;
}

// The page's part for question n, from its <li> to its end.
QString animalOf(const QString &page, int n)
{
    // The closing quote is part of the search, so q1 does not find q10. An unknown number gives an
    // empty string, on which the check for a state fails.
    const qsizetype from = page.indexOf(QStringLiteral("<li class=\"animal\" id=\"q%1\">").arg(n));
    return from < 0 ? QString() : page.mid(from, page.indexOf("</li>", from) - from);
}

}  // namespace

TEST(ReportPage, PracticeRoundsCountTowardsTheStatesAndAreDrawnApartWithEachNamesNextDay)
{
    // The page is made on 22/12/2026. Question 1 right at once in a game and two rounds (due again
    // on the 25th); question 2 missed in the game, then right at once twice (due on the 23rd);
    // question 3 right once, on the 15th; question 4 never met.
    const std::vector<record::Game> games{
        playedOn({2026, 12, 15}, false, {{1, 0}, {2, 1}, {3, 0}}),
        playedOn({2026, 12, 16}, true, {{2, 0}, {1, 0}}),
        playedOn({2026, 12, 21}, true, {{2, 0}, {1, 0}}),
    };
    // Question 1 has a single usual game, so it can be known only if the two rounds count with it.
    // Question 2 has its miss within the last three and is still being learned.
    const QString page = pageOf(games, QStringLiteral("Ana"));
    EXPECT_TRUE(page.contains("Partidas</span><strong>1</strong>")) << "the usual games alone";
    // The rounds of the 16th and 21st are later but must not move this date. The hour is left out
    // of the match because the game is begun at a UTC time and the page shows local time.
    EXPECT_TRUE(page.contains(QString::fromUtf8("\u00daltima partida</span><strong>15/12/2026, ")))
        << "the last of the usual games";
    EXPECT_TRUE(page.contains("Los repasos cuentan como partidas"));
    EXPECT_TRUE(page.contains("Repasos</span><strong class=\"rounds\">2</strong>"));
    struct Name {
        int question;
        const char *state, *due;
    } names[] = {
        {1, "La sabe", "Repasar dentro de 3 d\u00edas"},
        {2, "Aprendiendo", "Repasar dentro de 1 d\u00eda"},
        {3, "Aprendiendo", "Repasar hoy"},
        {4, "A\u00fan no ha salido", nullptr},
    };
    for (const Name &n : names) {
        const QString animal = animalOf(page, n.question);
        EXPECT_TRUE(animal.contains(QStringLiteral(">%1</span>").arg(QString::fromUtf8(n.state)))) << n.question;
        if (n.due)
            EXPECT_TRUE(animal.contains(QStringLiteral("<div class=\"due\">%1</div>").arg(QString::fromUtf8(n.due))))
                << n.question << ": " << animal.toStdString();
        else EXPECT_FALSE(animal.contains("class=\"due\"")) << n.question;
    }
    // Two charts: the games' with its one point, then the rounds' with theirs, as high as their
    // first tries (2 of at most 8 pictures).
    const qsizetype split = page.indexOf("Aciertos a la primera en cada repaso</h2>");
    ASSERT_GT(split, 0);
    // The page is cut at the rounds' heading so that drawnChart sees the games' chart alone; on
    // the whole page it would return three points.
    EXPECT_EQ(drawnChart(page.left(split)).points.size(), 1u);
    const QString roundsChart = page.mid(split);
    // The circles are counted in the text here because drawnChart looks for a grid line labelled
    // 35, which this smaller scale does not need.
    EXPECT_EQ(roundsChart.count("<circle class=\"game"), 2);
    EXPECT_TRUE(roundsChart.contains(">8</text>")) << "the rounds' chart goes up to 8";
    EXPECT_TRUE(roundsChart.contains("repaso terminado"));
    EXPECT_FALSE(pageOf({games[0]}, QStringLiteral("Ana")).contains("cada repaso</h2>"))
        << "no rounds, no chart of them";
}

namespace {

// The computer's time zone for one test, put back after it.
class ComputersZone {
public:
    explicit ComputersZone(const char *zone) : was_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ComputersZone()
    {
        if (had_) qputenv("TZ", was_);
        else qunsetenv("TZ");
        tzset();
    }
    ComputersZone(const ComputersZone &) = delete;
    ComputersZone &operator=(const ComputersZone &) = delete;

private:
    QByteArray was_;
    bool had_;
};

QString pageOfLines(const std::vector<Played> &record, const QDateTime &made)
{
    return QString::fromUtf8(report::reportPage(record::readRecordData(linesOf(record)), "Ana", made));
}

}  // namespace

TEST(ReportPage, EachNamesNextDayCountsFromTheRecordsLatestDayNotBeyond)
{
    // Question 1 missed on the 20th; question 2 right at once in a round on the 21st, due on the 22nd.
    const std::vector<Played> record{{"2026-12-20T10:00:00.000+01:00", false, {{1, 1}}},
                                     {"2026-12-21T10:00:00.000+01:00", true, rightAtOnce({2})}};
    // Question 3 missed, then missed with the clock a year ahead, then right at once the day after.
    const std::vector<Played> aYearAhead{{"2026-12-20T10:00:00.000+01:00", false, {{3, 1}}},
                                         {"2027-12-20T10:00:00.000+01:00", false, {{3, 2}}},
                                         {"2026-12-21T10:00:00.000+01:00", false, rightAtOnce({3})}};
    struct Case {
        const char *what;
        const std::vector<Played> &record;
        QDate made;
        int question;
        const char *due;
    } cases[] = {
        {"missed: due at once", record, {2026, 12, 22}, 1, "Repasar hoy"},
        {"due this very day", record, {2026, 12, 22}, 2, "Repasar hoy"},
        {"due tomorrow", record, {2026, 12, 21}, 2, "Repasar dentro de 1 d\u00eda"},
        {"the clock set back: the record's latest day stands for today",
         record,
         {2021, 6, 1},
         2,
         "Repasar dentro de 1 d\u00eda"},
        {"the clock set back, a name missed", record, {2021, 6, 1}, 1, "Repasar hoy"},
        {"a game dated a year ahead does not stand for today",
         aYearAhead,
         {2026, 12, 21},
         3,
         "Repasar dentro de 1 d\u00eda"},
    };
    for (const Case &c : cases) {
        const QString animal = animalOf(pageOfLines(c.record, QDateTime(c.made, QTime(12, 0))), c.question);
        EXPECT_TRUE(animal.contains(QStringLiteral("<div class=\"due\">%1</div>").arg(QString::fromUtf8(c.due))))
            << c.what << ": " << animal.toStdString();
    }
}

TEST(ReportPage, DatesAndTimesShowAsRecordedWhateverTheComputersZone)
{
    // At 17:00 an hour ahead of UTC; the next game in the first hour of year 1, as the clock said;
    // a round late in the evening three hours behind UTC, already the next day in UTC.
    const std::vector<Played> record{{"2026-12-01T17:00:00.000+01:00", false, rightAtOnce({1})},
                                     {"0001-01-01T00:30:00.000+01:00", false, rightAtOnce({1})},
                                     {"2026-12-01T23:30:00.000-03:00", true, rightAtOnce({2})}};
    for (const char *zone : {"America/Sao_Paulo", "Pacific/Auckland", "Europe/Madrid", "UTC"}) {
        const ComputersZone inZone(zone);
        const QString page = pageOfLines(record, QDateTime(QDate(2026, 12, 2), QTime(12, 0)));
        EXPECT_TRUE(page.contains(QString::fromUtf8("\u00daltima partida</span><strong>01/01/0001, 00:30</strong>")))
            << zone;
        EXPECT_FALSE(page.contains("-0001")) << zone;
        const DrawnChart c = drawnChart(page);
        ASSERT_EQ(c.points.size(), 3u) << zone;
        EXPECT_TRUE(c.points[0].title.startsWith("01/12/2026 17:00:"))
            << zone << ": " << c.points[0].title.toStdString();
        EXPECT_TRUE(c.points[1].title.startsWith("01/01/0001 00:30:"))
            << zone << ": " << c.points[1].title.toStdString();
        EXPECT_TRUE(c.points[2].title.startsWith("01/12/2026 23:30:"))
            << zone << ": " << c.points[2].title.toStdString();
        EXPECT_TRUE(page.contains(">01/12/2026</text>") && page.contains(">01/01/0001</text>")) << zone;
        // The round's day is the 1st as it was played: question 2 is due on the 2nd, today.
        EXPECT_TRUE(animalOf(page, 2).contains("<div class=\"due\">Repasar hoy</div>")) << zone;
    }
}

TEST(ReportPage, ARoundsReturnsCountTheirMissesAndItsPointTheNamesRightAtOnce)
{
    // Question 5 missed at its first showing and at its first return, right at the last; 6, 7 and
    // 8 right at once.
    const std::vector<Played> record{
        {"2026-12-20T10:00:00.000+01:00", false, rightAtOnce({5, 6})},
        {"2026-12-21T10:00:00.000+01:00", true, {{5, 2}, {6, 0}, {5, 1}, {7, 0}, {8, 0}, {5, 0}}}};
    const QString page = pageOfLines(record, QDateTime(QDate(2026, 12, 22), QTime(12, 0)));
    EXPECT_TRUE(animalOf(page, 5).contains("Fallos: 3 ")) << animalOf(page, 5).toStdString();
    EXPECT_TRUE(animalOf(page, 5).contains("<div class=\"due\">Repasar hoy</div>")) << "missed in the round";
    const qsizetype split = page.indexOf("Aciertos a la primera en cada repaso</h2>");
    ASSERT_GT(split, 0);
    const DrawnChart games = drawnChart(page.left(split)), rounds = drawnChart(page.mid(split));
    ASSERT_EQ(games.points.size(), 1u);
    EXPECT_TRUE(games.points[0].title.endsWith(": 2")) << games.points[0].title.toStdString();
    ASSERT_EQ(rounds.points.size(), 1u);
    EXPECT_TRUE(rounds.points[0].title.endsWith(": 3"))
        << "the names right at their one showing: " << rounds.points[0].title.toStdString();
}

namespace {

const QByteArray kColours = "3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4", kToys = "5d0c1a9e-2b7f-4e38-9a61-0c4d8e2f7b13";

// The page's part for the set `id`, from its <section> to its end.
QString setPartOf(const QString &page, const QByteArray &id)
{
    const qsizetype from = page.indexOf(QStringLiteral("<section class=\"set\" id=\"set-%1\">").arg(id));
    return from < 0 ? QString() : page.mid(from, page.indexOf("</section>", from) - from);
}

// A set's word on the page, from its <li> to its end.
QString wordOf(const QString &part, const QString &written)
{
    const qsizetype at = part.indexOf(QStringLiteral("<div class=\"name\">%1</div>").arg(written));
    if (at < 0) return {};
    const qsizetype from = part.lastIndexOf("<li", at);
    return part.mid(from, part.indexOf("</li>", at) - from);
}

}  // namespace

TEST(ReportPage, EachSetPlayedHasAPartOfItsOwnAfterTheAnimalsWhichStayAsTheyWere)
{
    // The animals' games, and between them games of two sets: the toys' first, its title one that
    // HTML must not read; the colours' words written in other capitals once, and reordered by the
    // teacher before the last game (red first, where it was third).
    const std::vector<Played> animals{{"2026-12-15T10:00:00.000+01:00", false, {{1, 0}, {2, 1}}},
                                      {"2026-12-20T10:00:00.000+01:00", true, rightAtOnce({2})}};
    const std::vector<QByteArray> colours{"blue", "green", "red"}, capitals{"Blue", "GREEN", "Red"},
        reordered{"red", "blue", "green"}, toys{"<b>ball</b>", "doll & kite"};
    const QByteArray toysTitle = "Mis <i>juguetes</i> & \\\"m\\u00e1s\\\"";
    const QByteArray record =
        linesOf({animals[0]}) +
        setLinesOf({{"2026-12-16T10:00:00.000+01:00", false, {{1, 0}, {2, 2}}}}, kToys, toys, "t", toysTitle) +
        setLinesOf({{"2026-12-17T10:00:00.000+01:00", false, {{1, 0}, {2, 0}, {3, 1}}}}, kColours, colours, "c1-") +
        setLinesOf({{"2026-12-18T10:00:00.000+01:00", false, rightAtOnce({1, 2, 3})}}, kColours, capitals, "c2-") +
        linesOf({animals[1]}).replace("\"g1\"", "\"g2\"") +
        setLinesOf({{"2026-12-21T10:00:00.000+01:00", true, {{2, 0}, {1, 1}}}}, kColours, reordered, "c3-") +
        setLinesOf({{"2026-12-21T11:00:00.000+01:00", false, rightAtOnce({1, 2, 3})}}, kColours, reordered, "c4-");
    const QDateTime made(QDate(2026, 12, 22), QTime(12, 0));
    const QString page = QString::fromUtf8(report::reportPage(record::readRecordData(record), "Ana", made));
    const QString animalsAlone =
        QString::fromUtf8(report::reportPage(record::readRecordData(linesOf(animals)), "Ana", made));

    // The animals' part is the page of their games alone, word for word.
    const qsizetype sets = page.indexOf("<section class=\"set\"");
    ASSERT_GT(sets, 0);
    EXPECT_EQ(page.left(sets), animalsAlone.left(animalsAlone.indexOf("<footer>")));
    EXPECT_EQ(page.mid(page.indexOf("<footer>")), animalsAlone.mid(animalsAlone.indexOf("<footer>")));

    // The sets in the order each was first played, each by its title, escaped.
    const qsizetype toysAt = page.indexOf(QStringLiteral("id=\"set-%1\"").arg(kToys)),
                    coloursAt = page.indexOf(QStringLiteral("id=\"set-%1\"").arg(kColours));
    ASSERT_GT(toysAt, 0);
    EXPECT_GT(coloursAt, toysAt);
    EXPECT_EQ(page.count("<section class=\"set\""), 2);
    const QString toysPart = setPartOf(page, kToys), coloursPart = setPartOf(page, kColours);
    EXPECT_TRUE(
        toysPart.contains(QString::fromUtf8("<h2>Mis &lt;i&gt;juguetes&lt;/i&gt; &amp; &quot;m\u00e1s&quot;</h2>")))
        << toysPart.toStdString();
    EXPECT_FALSE(page.contains("<i>juguetes") || page.contains("<b>ball"));
    EXPECT_FALSE(wordOf(toysPart, "&lt;b&gt;ball&lt;/b&gt;").isEmpty());
    EXPECT_FALSE(wordOf(toysPart, "doll &amp; kite").isEmpty());
    EXPECT_TRUE(coloursPart.contains("<h2>Los colores</h2>"));

    // The colours' words, known whatever their capitals and their places, in the latest order and
    // as the latest game wrote them.
    struct Word {
        const char *written, *state, *misses, *due;
    } words[] = {
        // Missed on the 17th, right at once on the 18th, missed in the round of the 21st, right after it.
        {"red", "Aprendiendo", "Fallos: 2", "Repasar hoy"},
        // Right at once on the 17th, 18th, in the round and after it: known, due again on the 25th.
        {"blue", "La sabe", "Fallos: 0", "Repasar dentro de 3 d\u00edas"},
        // Right at once on the 17th, the 18th and the 21st, not in the round: known, due on the 25th.
        {"green", "La sabe", "Fallos: 0", "Repasar dentro de 3 d\u00edas"},
    };
    qsizetype last = -1;
    for (const Word &w : words) {
        const QString word = wordOf(coloursPart, QString::fromUtf8(w.written));
        ASSERT_FALSE(word.isEmpty()) << w.written << ": " << coloursPart.toStdString();
        EXPECT_GT(coloursPart.indexOf(word), last) << w.written << " in the set's latest order";
        last = coloursPart.indexOf(word);
        EXPECT_TRUE(word.contains(QStringLiteral(">%1</span>").arg(QString::fromUtf8(w.state)))) << w.written;
        EXPECT_TRUE(word.contains(QString::fromUtf8(w.misses))) << w.written << ": " << word.toStdString();
        EXPECT_TRUE(word.contains(QStringLiteral("<div class=\"due\">%1</div>").arg(QString::fromUtf8(w.due))))
            << w.written << ": " << word.toStdString();
        EXPECT_FALSE(word.contains("<img")) << "a set's word has no picture here";
    }
    EXPECT_EQ(coloursPart.count("<li class=\"animal word\">"), 3) << "each word once, whatever its capitals";
    EXPECT_TRUE(coloursPart.contains("Partidas</span><strong>3</strong>"));
    EXPECT_TRUE(coloursPart.contains("Repasos</span><strong class=\"rounds\">1</strong>"));
    EXPECT_TRUE(coloursPart.contains("<strong>2 de 3</strong>"));
    EXPECT_TRUE(coloursPart.contains(QString::fromUtf8("\u00daltima partida</span><strong>21/12/2026, 11:00")));
    // Its charts: its three games, up to its three words, then its round.
    const qsizetype split = coloursPart.indexOf("Aciertos a la primera en cada repaso</h3>");
    ASSERT_GT(split, 0);
    const QString gamesChart = coloursPart.left(split);
    EXPECT_EQ(gamesChart.count("<circle class=\"game"), 3);
    EXPECT_TRUE(gamesChart.contains(">3</text>") && !gamesChart.contains(">35</text>")) << "up to the set's words";
    EXPECT_EQ(coloursPart.mid(split).count("<circle class=\"game"), 1);
    EXPECT_TRUE(gamesChart.contains(": 2</title>") && gamesChart.contains(": 3</title>"));
    EXPECT_FALSE(toysPart.contains("cada repaso")) << "no rounds of the toys, no chart of them";
}

TEST(ReportPage, ARecordOfSetGamesAloneIsNotAnEmptyOne)
{
    const QByteArray record =
        setLinesOf({{"2026-12-17T10:00:00.000+01:00", false, rightAtOnce({1, 2})}}, kColours, {"blue", "green"});
    const QString page = QString::fromUtf8(
        report::reportPage(record::readRecordData(record), "Ana", QDateTime(QDate(2026, 12, 22), QTime(12, 0))));
    EXPECT_FALSE(page.contains("class=\"empty\"")) << "the child has played";
    EXPECT_TRUE(page.contains("<strong>0 de 35</strong>")) << "but no animal";
    EXPECT_EQ(animalOf(page, 1).count("La sabe"), 0);
    EXPECT_TRUE(setPartOf(page, kColours).contains("<strong>0 de 2</strong>"));
}

TEST(ReportPage, ASetsGameAsTheGameWritesItHasItsPart)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("ondileta"));
    {
        game::RecordCues cues;
        cues.keepFor(QStringLiteral("Ana"), folder);
        cues.playSet(QUuid::fromString(QString::fromLatin1(kColours)), QStringLiteral("Los colores"));
        cues.quizOpened();
        cues.rightAnswer(2, QStringLiteral("green"));
        cues.miss();
        cues.rightAnswer(1, QStringLiteral("blue"));
        cues.ended();
        ASSERT_TRUE(cues.writer() && cues.writer()->drain(std::chrono::seconds(10)));
    }
    const QString page = QString::fromUtf8(report::reportPage(record::readChildRecord(folder, QStringLiteral("Ana")),
                                                              "Ana", QDateTime::currentDateTime()));
    const QString part = setPartOf(page, kColours);
    ASSERT_FALSE(part.isEmpty());
    EXPECT_TRUE(part.contains("<h2>Los colores</h2>"));
    EXPECT_TRUE(wordOf(part, "green").contains("Fallos: 0"));
    EXPECT_TRUE(wordOf(part, "blue").contains("Fallos: 1"));
    EXPECT_LT(part.indexOf(wordOf(part, "blue")), part.indexOf(wordOf(part, "green"))) << "in the set's order";
    EXPECT_TRUE(page.contains("<strong>0 de 35</strong>"));
}
