// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice round's choice from a record's lines and a day, and its order as it is played.
#include "printers.h"
#include "playedrecord.h"
#include "practice/round.h"
#include "practice/roundchoice.h"
#include "practice/schedule.h"
#include "practice/standing.h"
#include "quiz/questions.h"
#include "record/recordreader.h"
#include <QUuid>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// The computer's date when it comes after every game of a record.
const QDate kAfterAll(2026, 12, 31);

const std::vector<Played> kOneGameWithMisses{
    {"2026-02-02T09:15:00.000+01:00", false, {{1, 0}, {2, 0}, {3, 2}, {4, 0}, {5, 3}, {6, 0}, {7, 1}, {8, 0}}, false}};

// Days chosen so that each name's waits can be followed by hand: question 1 right at once on the
// 13th, 14th and 16th (due again on the 20th), question 2 too and early on the 19th, question 3
// missed on the 14th, question 4 like question 2, question 5 missed and then right, question 6
// met on the 19th.
const std::vector<Played> kDueAndNotYet{
    {"2026-05-13T17:00:00.000+02:00", false, rightAtOnce({1, 2, 3, 4})},
    {"2026-05-14T17:00:00.000+02:00", false, {{1, 0}, {2, 0}, {3, 2}, {4, 0}}},
    {"2026-05-16T17:00:00.000+02:00", false, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}}},
    {"2026-05-19T17:00:00.000+02:00", true, rightAtOnce({2, 4, 5, 6})},
};

// Question 1 right at once in January at the waits of 1, 2, 4 and 8 days and once more (due again
// on the 28th); question 2 missed in January and right just after midnight on the 1st of March,
// local time, which in UTC is still February; question 3 met once in January.
const std::vector<Played> kMonths{
    {"2026-01-05T10:00:00.000+01:00", false, {{1, 0}, {2, 1}, {3, 0}}},
    {"2026-01-06T10:00:00.000+01:00", false, rightAtOnce({1})},
    {"2026-01-08T10:00:00.000+01:00", false, rightAtOnce({1})},
    {"2026-01-12T10:00:00.000+01:00", false, rightAtOnce({1})},
    {"2026-01-20T10:00:00.000+01:00", false, rightAtOnce({1})},
    {"2026-03-01T00:30:00.000+01:00", true, rightAtOnce({2})},
};

// In a practice round question 2 is missed at its first showing and at its return: the record
// holds both lines, and both count.
const std::vector<Played> kMissedTwiceInARound{
    {"2026-04-01T10:00:00.000+02:00", false, {{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 0}}},
    {"2026-04-01T18:00:00.000+02:00", true, {{2, 2}, {2, 1}}},
};

// Ten names missed and two known: seven of those being learnt and one known fill the round.
std::vector<Played> tenMissedTwoKnown()
{
    std::vector<Played> r;
    for (const char *day :
         {"2026-09-01T10:00:00.000+02:00", "2026-09-02T10:00:00.000+02:00", "2026-09-04T10:00:00.000+02:00"})
        r.push_back({day, false, rightAtOnce({20, 21})});
    Played missing{"2026-09-08T10:00:00.000+02:00", false, {}};
    for (int q = 1; q <= 10; ++q) missing.answers.push_back({q, q % 3 + 1});
    r.push_back(missing);
    return r;
}

// Question 1 being learnt; 20, 21 and 22 known and all due on the 20th. 21 was last seen on the
// 12th, 22 on the 13th and 20 on the 14th, before it was due again (on the 15th): beside
// question 1, the round takes the two known names seen longest ago, 21 and 22.
const std::vector<Played> kSeenEarly{
    {"2026-07-09T10:00:00.000+02:00", false, {{1, 1}, {21, 0}}},
    {"2026-07-10T10:00:00.000+02:00", false, rightAtOnce({21, 22})},
    {"2026-07-11T10:00:00.000+02:00", false, rightAtOnce({22, 20})},
    {"2026-07-12T10:00:00.000+02:00", false, rightAtOnce({21})},
    {"2026-07-13T10:00:00.000+02:00", false, rightAtOnce({22, 20})},
    {"2026-07-14T10:00:00.000+02:00", false, rightAtOnce({20})},
};

// Played with the clock a year ahead once: that game counts as played where it stands in the
// file, after the 1st of March. Question 1 is right at once on the 2nd (due on the 3rd), question 2
// missed at each game.
const std::vector<Played> kAYearAhead{
    {"2026-03-01T10:00:00.000+01:00", false, {{1, 1}, {2, 1}}},
    {"2027-03-01T10:00:00.000+01:00", false, {{1, 1}, {2, 1}}},
    {"2026-03-02T10:00:00.000+01:00", false, rightAtOnce({1})},
};

TEST(PracticeChoice, TheRoundFollowsTheRecordAndTheDay)
{
    struct Case {
        const char *what;
        QByteArray record;
        QDate today;
        std::vector<int> chosen;
    } cases[] = {
        {"a new player: no record", {}, {2026, 2, 2}, {}},
        {"only games left before any answer",
         linesOf({{"2026-02-02T09:15:00.000+01:00", false, {}, false}}),
         {2026, 2, 2},
         {}},
        {"one game with misses, the same day: the missed names, the most missed first",
         linesOf(kOneGameWithMisses),
         {2026, 2, 2},
         {5, 3, 7}},
        {"one game with misses, the next day: every name is due, eight at most",
         linesOf(kOneGameWithMisses),
         {2026, 2, 3},
         {5, 3, 7, 1, 2, 4, 6, 8}},
        {"a damaged line is passed over",
         linesOf(kOneGameWithMisses,
                 "{\"game\":\"2026-02-02T09:15:00.000+01:00\",\"id\":\"g1\",\"type\":\"answ\n"
                 "{\"game\":\"x\",\"id\":\"g1\",\"type\":\"answer\",\"question\":9}\n"
                 "\x01\x02 not a line of ours\n"),
         {2026, 2, 2},
         {5, 3, 7}},
        {"names not yet due wait; the known ones due soonest stand in",
         linesOf(kDueAndNotYet),
         {2026, 5, 19},
         {3, 1, 2}},
        {"the day they are due, they come: the longest unseen first",
         linesOf(kDueAndNotYet),
         {2026, 5, 20},
         {3, 5, 6, 1, 2}},
        {"a name missed twice in a round comes first the next day",
         linesOf(kMissedTwiceInARound),
         {2026, 4, 2},
         {2, 1, 3, 4, 5}},
        {"a record spanning months: the day of a game is the record's own", linesOf(kMonths), {2026, 3, 1}, {3, 1}},
        {"a record spanning months, a day later", linesOf(kMonths), {2026, 3, 2}, {3, 2, 1}},
        {"a clock set back: the record's latest day stands for today",
         linesOf({{"2026-06-10T10:00:00.000+02:00", false, {{1, 1}, {2, 0}, {3, 0}}}}),
         {2020, 1, 1},
         {1}},
        {"ten names to learn and two known: seven and one",
         linesOf(tenMissedTwoKnown()),
         {2026, 9, 8},
         {2, 5, 8, 1, 4, 7, 10, 20}},
        {"every name met known: the round takes them all, up to eight",
         linesOf({{"2026-07-01T10:00:00.000+02:00", false, rightAtOnce({4, 9, 12})},
                  {"2026-07-02T10:00:00.000+02:00", false, rightAtOnce({4, 9, 12})},
                  {"2026-07-04T10:00:00.000+02:00", false, rightAtOnce({4, 9, 12})}}),
         {2026, 7, 4},
         {4, 9, 12}},
        {"a right answer before its name was due counts as seen that day",
         linesOf(kSeenEarly),
         {2026, 7, 20},
         {1, 21, 22}},
        {"a game dated a year ahead: the games after it still count their days",
         linesOf(kAYearAhead),
         {2026, 3, 2},
         {2}},
        {"a game dated a year ahead, the next day", linesOf(kAYearAhead), {2026, 3, 3}, {2, 1}},
        {"every name known, none due: those due soonest",
         linesOf({{"2026-07-01T10:00:00.000+02:00", false, rightAtOnce({4, 9})},
                  {"2026-07-02T10:00:00.000+02:00", false, rightAtOnce({4, 9})},
                  {"2026-07-04T10:00:00.000+02:00", false, rightAtOnce({9})},
                  {"2026-07-05T10:00:00.000+02:00", false, rightAtOnce({4})}}),
         {2026, 7, 5},
         {9, 4}},
    };
    for (const Case &c : cases) {
        const record::Reading reading = record::readRecordData(c.record);
        EXPECT_EQ(practice::chooseRound(reading.games, c.today), c.chosen) << c.what;
    }
}

TEST(PracticeChoice, ARightAnswerAtOnceWaitsOneTwoFourThenEightDaysAndAMissStartsAgain)
{
    // Each right at once on the day it came due; then a miss, and a right answer after it.
    const std::vector<Played> record{
        {"2026-01-01T10:00:00.000+01:00", false, rightAtOnce({7})},
        {"2026-01-02T10:00:00.000+01:00", true, rightAtOnce({7})},
        {"2026-01-04T10:00:00.000+01:00", true, rightAtOnce({7})},
        {"2026-01-08T10:00:00.000+01:00", true, rightAtOnce({7})},
        {"2026-01-16T10:00:00.000+01:00", true, rightAtOnce({7})},
        {"2026-01-24T10:00:00.000+01:00", true, {{7, 2}}},
        {"2026-01-24T12:00:00.000+01:00", false, rightAtOnce({7})},
    };
    const QDate dueAfter[] = {{2026, 1, 2},  {2026, 1, 4},  {2026, 1, 8}, {2026, 1, 16},
                              {2026, 1, 24}, {2026, 1, 24}, {2026, 1, 25}};
    for (size_t n = 1; n <= std::size(dueAfter); ++n) {
        const std::vector<Played> first(record.begin(), record.begin() + std::ptrdiff_t(n));
        const practice::Due due = practice::dues(record::readRecordData(linesOf(first)).games, kAfterAll)[6];
        EXPECT_EQ(due.due, dueAfter[n - 1]) << "after " << n << " answers";
    }
}

TEST(PracticeChoice, AChildWhoPlaysEveryDayStillSeesANameComeDue)
{
    // Question 7 right at once every day for a week: the answers given before it was due leave
    // its wait where it was.
    std::vector<Played> record;
    const QDate dueAfter[] = {{2026, 1, 2}, {2026, 1, 4}, {2026, 1, 4}, {2026, 1, 8},
                              {2026, 1, 8}, {2026, 1, 8}, {2026, 1, 8}, {2026, 1, 16}};
    std::vector<QByteArray> starts;
    for (int day = 1; day <= int(std::size(dueAfter)); ++day)
        starts.push_back(QStringLiteral("2026-01-%1T10:00:00.000+01:00").arg(day, 2, 10, QLatin1Char('0')).toUtf8());
    for (const QByteArray &start : starts) record.push_back({start.constData(), true, rightAtOnce({7})});
    for (size_t n = 1; n <= record.size(); ++n) {
        const std::vector<Played> first(record.begin(), record.begin() + std::ptrdiff_t(n));
        const practice::Due due = practice::dues(record::readRecordData(linesOf(first)).games, kAfterAll)[6];
        EXPECT_EQ(due.due, dueAfter[n - 1]) << "after " << n << " days";
    }
}

TEST(PracticeChoice, AClockWrongForAWhileNeverHoldsTheWaitsBack)
{
    struct Case {
        const char *what;
        std::vector<Played> record;
        QDate today, due;
    } cases[] = {
        {"a game a year ahead, then the clock put right",
         {{"2026-01-01T10:00:00.000+01:00", false, rightAtOnce({1})},
          {"2027-01-02T10:00:00.000+01:00", false, rightAtOnce({1})},
          {"2026-01-02T10:00:00.000+01:00", false, rightAtOnce({1})}},
         {2026, 1, 2},
         {2026, 1, 4}},
        {"the clock set back for good: the games after it go on from their own days",
         {{"2026-06-10T10:00:00.000+02:00", false, rightAtOnce({1})},
          {"2020-01-01T10:00:00.000+01:00", false, rightAtOnce({1})},
          {"2020-01-02T10:00:00.000+01:00", false, rightAtOnce({1})}},
         {2020, 1, 2},
         {2020, 1, 4}},
        {"another zone's tomorrow is a day like any other",
         {{"2026-01-01T10:00:00.000+01:00", false, rightAtOnce({1})},
          {"2026-01-03T08:00:00.000+13:00", false, rightAtOnce({1})}},
         {2026, 1, 2},
         {2026, 1, 5}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(practice::dues(record::readRecordData(linesOf(c.record)).games, c.today)[0].due, c.due) << c.what;
}

TEST(PracticeChoice, EveryShowingOfANameInARoundCounts)
{
    using practice::State;
    const char *game = "2026-04-01T10:00:00.000+02:00", *round = "2026-04-01T18:00:00.000+02:00",
               *later = "2026-04-02T10:00:00.000+02:00";
    struct Case {
        const char *what;
        std::vector<Played> record;
        int question, misses, games;
        State state;
        QDate due;
        int lastFirstTries;  // of the record's last game or round
    } cases[] = {
        {"missed at its first showing and at its return: each miss counts",
         {{game, false, {{2, 1}, {3, 0}}}, {round, true, {{2, 2}, {3, 0}, {2, 1}, {4, 0}, {2, 0}}}},
         2,
         4,
         2,
         State::Learning,
         {2026, 4, 1},
         2},
        {"right at its returns: still a name missed in that round",
         {{game, false, rightAtOnce({5, 6})},
          {round, true, {{5, 1}, {6, 0}, {5, 0}, {8, 0}, {9, 0}, {5, 0}}},
          {later, false, rightAtOnce({5})}},
         5,
         1,
         3,
         State::Learning,
         {2026, 4, 3},
         1},
        {"the round's miss brings the name back that same day",
         {{game, false, rightAtOnce({5, 6})}, {round, true, {{5, 1}, {6, 0}, {5, 0}, {8, 0}, {9, 0}, {5, 0}}}},
         5,
         1,
         2,
         State::Learning,
         {2026, 4, 1},
         3},
        {"a usual game answers a question once: a line repeated is not a second answer",
         {{game, false, {{3, 0}, {3, 2}}}},
         3,
         0,
         1,
         State::Learning,
         {2026, 4, 2},
         1},
        {"a round brings back only a missed name, twice at most",
         {{round, true, {{4, 0}, {4, 2}, {7, 1}, {7, 1}, {7, 1}, {7, 1}}}},
         7,
         3,
         1,
         State::Learning,
         {2026, 4, 1},
         1},
    };
    for (const Case &c : cases) {
        const std::vector<record::Game> games = record::readRecordData(linesOf(c.record)).games;
        ASSERT_EQ(games.size(), c.record.size()) << c.what;
        const practice::Standing s = practice::standings(games)[size_t(c.question - 1)];
        EXPECT_EQ(s.misses, c.misses) << c.what;
        EXPECT_EQ(s.games, c.games) << c.what;
        EXPECT_EQ(s.state, c.state) << c.what;
        EXPECT_EQ(practice::dues(games, kAfterAll)[size_t(c.question - 1)].due, c.due) << c.what;
        EXPECT_EQ(practice::firstTries(games.back()), c.lastFirstTries) << c.what;
    }
}

const QByteArray kSet = "3b6f0d2e-9a41-4c57-8e1d-6f2a7c90b5e4";

// A set's words, "word1" to "word40": question n of a game of it is "word<n>".
std::vector<QByteArray> setWords()
{
    std::vector<QByteArray> out;
    for (int n = 1; n <= 40; ++n) out.push_back("word" + QByteArray::number(n));
    return out;
}
QStringList written(const std::vector<QByteArray> &words)
{
    QStringList out;
    for (const QByteArray &w : words) out.append(QString::fromUtf8(w));
    return out;
}

// The records of the animals' round's table, and days on which each has a round.
struct Practised {
    const char *what;
    std::vector<Played> record;
    QDate today;
};
const Practised kPractised[] = {
    {"one game with misses, the same day", kOneGameWithMisses, {2026, 2, 2}},
    {"one game with misses, the next day", kOneGameWithMisses, {2026, 2, 3}},
    {"names not yet due wait", kDueAndNotYet, {2026, 5, 19}},
    {"the day they are due", kDueAndNotYet, {2026, 5, 20}},
    {"a name missed twice in a round", kMissedTwiceInARound, {2026, 4, 2}},
    {"a record spanning months", kMonths, {2026, 3, 2}},
    {"ten names to learn and two known", tenMissedTwoKnown(), {2026, 9, 8}},
    {"a right answer before its name was due", kSeenEarly, {2026, 7, 20}},
    {"a game dated a year ahead", kAYearAhead, {2026, 3, 3}},
};

TEST(PracticeChoice, ASetsRoundFollowsTheAnimalsRulesAmongItsWords)
{
    const std::vector<QByteArray> words = setWords();
    for (const Practised &c : kPractised) {
        const std::vector<int> animals =
            practice::chooseRound(record::readRecordData(linesOf(c.record)).games, c.today);
        ASSERT_FALSE(animals.empty()) << c.what;
        const std::vector<record::Game> games = record::readRecordData(setLinesOf(c.record, kSet, words)).games;
        EXPECT_EQ(
            practice::chooseSetRound(QUuid::fromString(QString::fromLatin1(kSet)), written(words), games, c.today),
            animals)
            << c.what;
        // The animals' round passes over the set's games: none of its answers is an animal's.
        EXPECT_EQ(practice::chooseRound(games, c.today), std::vector<int>()) << c.what;
        EXPECT_EQ(practice::firstTries(games.back()),
                  practice::firstTries(record::readRecordData(linesOf(c.record)).games.back()))
            << c.what;
    }
}

TEST(PracticeChoice, ASetsWordsAreKnownByTheirWrittenWordWhateverTheirOrderOrCapitals)
{
    const std::vector<QByteArray> words = setWords();
    const QUuid set = QUuid::fromString(QString::fromLatin1(kSet));
    const Practised &c = kPractised[6];  // seven names being learnt and one known
    const std::vector<record::Game> games = record::readRecordData(setLinesOf(c.record, kSet, words)).games;
    const std::vector<int> inOrder = practice::chooseSetRound(set, written(words), games, c.today);
    ASSERT_EQ(inOrder, (std::vector<int>{2, 5, 8, 1, 4, 7, 10, 20}));

    // The teacher has reversed the set, and written its words in capitals: the same words come,
    // at their new places (names alike in all but their place are taken in the set's order).
    QStringList reversed;
    for (auto w = words.rbegin(); w != words.rend(); ++w) reversed.append(QString::fromUtf8(*w).toUpper());
    const Practised &all = kPractised[1];  // every name of the game due, three of them missed
    const std::vector<record::Game> allGames = record::readRecordData(setLinesOf(all.record, kSet, words)).games;
    std::vector<int> back;
    for (int n : practice::chooseSetRound(set, reversed, allGames, all.today))
        back.push_back(int(words.size()) + 1 - n);
    EXPECT_EQ(back, (std::vector<int>{5, 3, 7, 8, 6, 4, 2, 1}));

    // A word the set no longer has is not chosen, and the next being learnt takes its place (word3,
    // now second); a word it has gained has not been met.
    QStringList fewer = written(words);
    fewer.removeAt(1);  // word2, the first chosen
    fewer.append(QStringLiteral("new word"));
    EXPECT_EQ(practice::chooseSetRound(set, fewer, games, c.today), (std::vector<int>{4, 7, 1, 3, 6, 9, 2, 19}));

    // Another set's games, and a set with no id, choose nothing of these.
    EXPECT_TRUE(practice::chooseSetRound(QUuid::createUuid(), written(words), games, c.today).empty());
    EXPECT_TRUE(practice::chooseSetRound(QUuid(), written(words), games, c.today).empty());
}

TEST(PracticeChoice, TheAnimalsAndEachSetKeepTheirOwnWaitsInOneRecord)
{
    // The animals' games and a set's, one after the other in the record, on the same days.
    const std::vector<QByteArray> words = setWords();
    const QUuid set = QUuid::fromString(QString::fromLatin1(kSet));
    for (const Practised &animals : kPractised)
        for (const Practised &colours : {kPractised[2], kPractised[4]}) {
            QByteArray mixed;
            for (size_t n = 0; n < std::max(animals.record.size(), colours.record.size()); ++n) {
                if (n < animals.record.size())
                    mixed += linesOf({animals.record[n]})
                                 .replace("\"id\":\"g1\"", "\"id\":\"g" + QByteArray::number(int(n)) + "\"");
                if (n < colours.record.size())
                    mixed += setLinesOf({colours.record[n]}, kSet, words, "s" + QByteArray::number(int(n)) + "-");
            }
            const std::vector<record::Game> games = record::readRecordData(mixed).games;
            ASSERT_EQ(games.size(), animals.record.size() + colours.record.size());
            const std::vector<record::Game> alone = record::readRecordData(linesOf(animals.record)).games;
            EXPECT_EQ(practice::chooseRound(games, animals.today), practice::chooseRound(alone, animals.today))
                << animals.what << " beside " << colours.what;
            const std::vector<record::Game> setAlone =
                record::readRecordData(setLinesOf(colours.record, kSet, words)).games;
            EXPECT_EQ(practice::chooseSetRound(set, written(words), games, colours.today),
                      practice::chooseSetRound(set, written(words), setAlone, colours.today))
                << colours.what << " beside " << animals.what;
            const auto stand = practice::standings(games), standAlone = practice::standings(alone);
            for (size_t i = 0; i < stand.size(); ++i) {
                EXPECT_EQ(stand[i].games, standAlone[i].games) << animals.what << ", question " << i + 1;
                EXPECT_EQ(stand[i].misses, standAlone[i].misses) << animals.what << ", question " << i + 1;
            }
        }
}

TEST(PracticeRound, AMissedNameComesBackAfterOneOtherPictureAndAgainAfterThreeMore)
{
    struct Case {
        const char *what;
        std::vector<int> chosen;
        std::vector<bool> missed;  // at each position as the round is played
        std::vector<int> played;
    } cases[] = {
        {"no misses", {4, 5, 6}, {}, {4, 5, 6}},
        {"the first missed", {1, 2, 3, 4, 5, 6, 7, 8}, {true}, {1, 2, 1, 3, 4, 5, 1, 6, 7, 8}},
        {"missed at its first showing and at its return: it comes back twice, no more",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {true, false, true, false, false, false, true},
         {1, 2, 1, 3, 4, 5, 1, 6, 7, 8}},
        {"missed near the end: it comes back at the end", {1, 2, 3}, {false, true}, {1, 2, 3, 2}},
        {"missed last: once more, straight after", {1, 2, 3}, {false, false, true}, {1, 2, 3, 3}},
        {"twelve pictures at most: a return with no room is left out",
         {1, 2, 3, 4, 5, 6, 7, 8},
         {true, true, false, false, true, true, true, true, true, true, true, true},
         {1, 2, 1, 2, 3, 4, 5, 2, 1, 6, 7, 8}},
        {"no room for a miss's second return: its first alone",
         {1, 2, 3, 4, 5, 6, 7},
         {true, true, false, false, true},
         {1, 2, 1, 2, 3, 4, 3, 5, 2, 1, 6, 7}},
        {"more than twelve chosen: twelve are asked",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case &c : cases) {
        practice::Round round(c.chosen);
        for (size_t at = 0; at < round.pictures().size(); ++at)
            round.answered(at, at < c.missed.size() && c.missed[at]);
        EXPECT_EQ(round.pictures(), c.played) << c.what;
    }
}

// A game's day is the date on the clock it was played by, whatever the computer's time zone now:
// its offset decides the day near midnight, before 1970 and in the first year too.
TEST(PracticeSchedule, AGamesDayIsTheDateOnItsOwnClock)
{
    const struct {
        const char *played;
        qint64 startMs;
        int startOffset;
        QDate day;
    } cases[] = {
        {"2026-01-03T17:00+01:00", 1767456000000, 3600, {2026, 1, 3}},
        {"2026-01-03T23:59:59.999+01:00", 1767481199999, 3600, {2026, 1, 3}},
        {"2026-01-04T00:00+01:00", 1767481200000, 3600, {2026, 1, 4}},
        {"2026-01-03T21:30-03:00", 1767486600000, -10800, {2026, 1, 3}},
        {"2026-01-04T00:30+14:00", 1767436200000, 50400, {2026, 1, 4}},
        {"2026-01-03T23:45-12:00", 1767527100000, -43200, {2026, 1, 3}},
        {"2026-01-04T05:45+05:45", 1767484800000, 20700, {2026, 1, 4}},
        {"1969-12-31T23:59:59.999+00:00", -1, 0, {1969, 12, 31}},
        {"1960-02-29T12:00-05:00", -310460400000, -18000, {1960, 2, 29}},
        {"0001-01-01T00:30+01:00", -62135598600000, 3600, {1, 1, 1}},
    };
    for (const auto &c : cases) {
        record::Game game;
        game.startMs = c.startMs;
        game.startOffset = c.startOffset;
        EXPECT_EQ(practice::dayOf(game), c.day) << c.played;
    }
}

}  // namespace
