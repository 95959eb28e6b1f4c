// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set played in the real window: each word once, its picture in the picture's place and
// clear of the names, three different names of the set with the right one moving, its sounds,
// the end with the set's counts, and J U G A R waiting for a set asked for.
#include "printers.h"
#include "formfixture.h"
#include "game/playableset.h"
#include "game/setgame.h"
#include "quiz/answers.h"
#include "record/recordreader.h"
#include "setfixtures.h"
#include "sets/problem.h"
#include "sound/loudness.h"
#include "sound/wavclip.h"
#include "soundrecorder.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <map>
#include <set>

namespace {

using fixtures::Entry;

class SetWindowTest : public FormTest {
protected:
    std::shared_ptr<const game::PlayableSet> prepared(const QString &path)
    {
        return std::make_shared<const game::PlayableSet>(
            game::prepareSet(path, game::setPicturePixels(top()->devicePixelRatioF()), -20, -1, game::nameFits));
    }
    std::shared_ptr<const game::PlayableSet> prepared(const std::vector<Entry> &entries)
    {
        const QString path = dir.filePath(QStringLiteral("set%1.ondileta").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixtures::zipOf(entries));
        file.close();
        return prepared(path);
    }
    // The set's picture boxes that are on the screen.
    std::vector<QWidget *> shownPictures() const
    {
        std::vector<QWidget *> shown;
        for (QWidget *w : top()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(top()) && (w->objectName().startsWith(QLatin1String("Image")) ||
                                          w->objectName().startsWith(QLatin1String("SetImage"))))
                shown.push_back(w);
        return shown;
    }
    QRect boxOf(forms::Label &l) const
    {
        return {FormTest::px(l.left(), l.top()),
                QSize(forms::twipsToPixelsX(l.width()), forms::twipsToPixelsY(l.height()))};
    }
    static QRect placeRect()
    {
        const auto &p = game::kSetPicturePlace;
        return forms::twipsToPixelRect(p.left, p.top, p.width, p.height);
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(SetWindowTest, TheShippedSetIsPlayedThroughTheWindowEachWordOnce)
{
    const auto set = prepared(QStringLiteral(ONDILETA_COLOURS_SET));
    ASSERT_TRUE(set->playable()) << set->lines.join('\n').toStdString();
    ASSERT_TRUE(set->lines.isEmpty()) << set->lines.join('\n').toStdString();
    QStringList words;
    for (const auto &w : set->words) words.append(w.written);
    SoundRecorder recorder;
    form1->sounds().setOutput(&recorder);
    form1->playSet(set);
    openQuiz();
    ASSERT_NE(form1->setGame(), nullptr);

    std::set<int> shownWords;
    QString lastSlot;
    for (int n = 1; n <= int(words.size()); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(c().contador->caption().toInt(), n);
        const std::vector<QWidget *> pictures = shownPictures();
        ASSERT_EQ(pictures.size(), 1u) << "one picture at a time, and never an animal";
        EXPECT_TRUE(pictures[0]->objectName().startsWith(QLatin1String("SetImage")));
        EXPECT_TRUE(placeRect().contains(pictures[0]->geometry())) << "in the picture's place on the sail";
        const int word = form1->setGame()->wordAt(n);
        EXPECT_TRUE(shownWords.insert(word).second) << "each word once a game";
        // The three names: the right one and two others of the set, each different.
        const QString right = c().r1->caption();
        EXPECT_EQ(right, words[word - 1]);
        const std::set<QString> names{right.toLower(), c().r2->caption().toLower(), c().r3->caption().toLower()};
        EXPECT_EQ(names.size(), 3u);
        for (forms::Label *name : {c().r1, c().r2, c().r3}) {
            EXPECT_TRUE(words.contains(name->caption()));
            EXPECT_TRUE(name->visible());
            EXPECT_FALSE(boxOf(*name).intersects(pictures[0]->geometry())) << "the picture never over the names";
        }
        EXPECT_FALSE(boxOf(*c().r1).intersects(boxOf(*c().r2)));
        EXPECT_FALSE(boxOf(*c().r1).intersects(boxOf(*c().r3)));
        EXPECT_FALSE(boxOf(*c().r2).intersects(boxOf(*c().r3)));
        const QString slot = QString::number(c().r1->top());
        EXPECT_NE(slot, lastSlot) << "the right name changes its slot from question to question";
        lastSlot = slot;
        recorder.plays.clear();
        click(*c().r1);
        ASSERT_FALSE(recorder.plays.empty());
        EXPECT_TRUE(recorder.plays.back().contains(QStringLiteral("set:%1").arg(word))) << "the chime with the word";
    }
    EXPECT_EQ(shownWords.size(), size_t(words.size()));
    EXPECT_TRUE(c().Label10->visible());
    EXPECT_EQ(c().Label10->caption(), QStringLiteral("F i n "));
    EXPECT_EQ(c().aciertos->caption().toInt(), words.size());
    EXPECT_TRUE(shownPictures().empty());
    EXPECT_EQ(recorder.kept.size(), words.size()) << "each word's sound given to the player";
}

TEST_F(SetWindowTest, AWordWithoutASoundIsSilentAndAMissIsCountedAsTheAnimalsAre)
{
    QJsonObject description = fixtures::description({"red", "blue", "green", "yellow"});
    QJsonArray words = description.value("words").toArray();
    QJsonObject red = words[0].toObject();
    red.insert("sound", "sounds/red.wav");
    words[0] = red;
    description.insert("words", words);
    description.insert("order", "in-order");
    const auto set = prepared(fixtures::entriesOf(description));
    ASSERT_TRUE(set->playable()) << set->lines.join('\n').toStdString();
    SoundRecorder recorder;
    form1->sounds().setOutput(&recorder);
    form1->playSet(set);
    openQuiz();
    ASSERT_EQ(c().r1->caption(), QStringLiteral("red"));
    form1->sounds().sayName(QStringLiteral("blue"));
    form1->sounds().sayName(QStringLiteral("Red"));
    ASSERT_EQ(recorder.plays.size(), 1u) << "blue has no sound: nothing is played for it";
    EXPECT_EQ(recorder.plays[0], QStringList{QStringLiteral("set:1")});
    click(*c().r2);
    EXPECT_EQ(c().fallos->caption().toInt(), 1);
    EXPECT_EQ(c().contador->caption().toInt(), 1);
}

TEST_F(SetWindowTest, JugarWaitsForTheSetAskedForAndAnUnplayableOneLeavesTheAnimals)
{
    form1->awaitSet();
    click(*c().Label4);
    EXPECT_TRUE(c().Label1->visible()) << "the title stays until the set comes";
    form1->playSet(prepared(fixtures::entriesOf(fixtures::description({"red", "blue", "green"}))));
    EXPECT_FALSE(c().Label1->visible()) << "the kept click goes on, with the animals";
    click(*c().Label2);
    EXPECT_EQ(form1->setGame(), nullptr);
    EXPECT_TRUE(form1->picture(QStringLiteral("Image1")).visible());
    EXPECT_EQ(c().r1->caption(), QStringLiteral("Bear"));
}

// A set is read for its game by its pictures' headers, and each picture decoded only as it is
// drawn: one whose header is whole but whose picture is not is left out then, with the reader's
// own line, and the rest are played.
TEST_F(SetWindowTest, APictureThatDoesNotDrawIsLeftOutWithItsLineAndTheRestPlayed)
{
    struct Case {
        const char *what;
        QString entry;
        QByteArray picture;
    };
    const std::vector<Case> cases{
        {"a PNG cut short", "pictures/purple.png", fixtures::png({200, 200}).chopped(40)},
        {"a 1600×1200 PNG cut short", "pictures/purple.png", fixtures::png({1600, 1200}).chopped(200)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> entries =
            fixtures::entriesOf(fixtures::description({"red", "blue", "green", "yellow", "purple"}), {"purple"});
        entries.push_back({c.entry, c.picture});
        const QString path = dir.filePath(QStringLiteral("set%1.ondileta").arg(files + 1));  // as prepared() names it
        const auto set = prepared(entries);
        ASSERT_TRUE(set->playable()) << set->lines.join('\n').toStdString();
        QStringList written;
        for (const game::PlayableWord &w : set->words) {
            written.append(w.written);
            EXPECT_FALSE(w.picture.isNull());
        }
        EXPECT_EQ(written, (QStringList{"red", "blue", "green", "yellow"}));
        EXPECT_EQ(set->set.words.size(), 4u);
        ASSERT_EQ(set->lines.size(), 1) << set->lines.join('\n').toStdString();
        EXPECT_EQ(set->lines[0], sets::line({sets::Fault::PictureUnreadable, path, QStringLiteral("purple"), c.entry}));
    }
}

// The room a name takes: a long word the sail has room for fits its slot, clear of the others,
// wherever it falls; one too long is left out when the set is read, with its line.
TEST_F(SetWindowTest, LongWordsHaveTheirRoomAndTooLongOnesAreLeftOut)
{
    const QStringList words{"hippopotamus", "rhinoceros", "caterpillar",
                            "ice cream",    "T-shirt",    "abcdefghijklmnopqrstuvwx"};
    EXPECT_TRUE(game::nameFits(QStringLiteral("hippopotamus")));
    EXPECT_FALSE(game::nameFits(QStringLiteral("abcdefghijklmnopqrstuvwx")));
    QJsonObject description = fixtures::description(words);
    description.insert("order", "in-order");
    const auto set = prepared(fixtures::entriesOf(description));
    ASSERT_EQ(set->words.size(), 5u);
    ASSERT_EQ(set->lines.size(), 1);
    EXPECT_TRUE(set->lines[0].contains(QLatin1String("abcdefghijklmnopqrstuvwx"))) << set->lines[0].toStdString();
    form1->playSet(set);
    openQuiz();
    const QRect window = top()->rect();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        for (forms::Label *name : {c().r1, c().r2, c().r3}) {
            const QFontMetrics metrics(dynamic_cast<QWidget *>(name)->font());
            EXPECT_GE(boxOf(*name).width(), metrics.horizontalAdvance(name->caption()))
                << name->caption().toStdString();
            EXPECT_TRUE(window.contains(boxOf(*name)));
        }
        EXPECT_FALSE(boxOf(*c().r1).intersects(boxOf(*c().r2)));
        EXPECT_FALSE(boxOf(*c().r1).intersects(boxOf(*c().r3)));
        EXPECT_FALSE(boxOf(*c().r2).intersects(boxOf(*c().r3)));
        click(*c().r1);
    }
    EXPECT_TRUE(c().Label10->visible());
}

// Pictures of any shape are as large as fits the place, their proportions kept: a wide photo, a
// tall drawing, a small GIF.
TEST_F(SetWindowTest, EachPictureFillsThePlaceKeepingItsProportions)
{
    QJsonObject description = fixtures::description({"wide", "tall", "small", "square"});
    description.insert("order", "in-order");
    std::vector<Entry> entries = fixtures::entriesOf(description);
    for (Entry &e : entries) {
        if (e.name == QLatin1String("pictures/wide.png")) e.bytes = fixtures::png({400, 100});
        if (e.name == QLatin1String("pictures/tall.png")) e.bytes = fixtures::png({50, 300});
        if (e.name == QLatin1String("pictures/small.png")) e.bytes = fixtures::png({16, 16});
    }
    const auto set = prepared(entries);
    ASSERT_TRUE(set->playable()) << set->lines.join('\n').toStdString();
    form1->playSet(set);
    openQuiz();
    const QRect place = placeRect();
    const std::map<QString, double> aspect{{"wide", 4.0}, {"tall", 50.0 / 300}, {"small", 1.0}, {"square", 64.0 / 48}};
    for (int n = 1; n <= 4; ++n) {
        const QString word = c().r1->caption();
        SCOPED_TRACE(word.toStdString());
        const std::vector<QWidget *> shown = shownPictures();
        ASSERT_EQ(shown.size(), 1u);
        const QRect box = shown[0]->geometry();
        EXPECT_TRUE(place.contains(box));
        EXPECT_TRUE(box.width() >= place.width() - 2 || box.height() >= place.height() - 2) << "as large as fits";
        EXPECT_NEAR(double(box.width()) / box.height(), aspect.at(word), aspect.at(word) * 0.05);
        EXPECT_NEAR(box.center().x(), place.center().x(), 2);
        click(*c().r1);
    }
}

}  // namespace

namespace {

// A practice round of a set: straight from J U G A R to its first picture, its words in the
// round's order, a word missed coming back after one other and again after three more.
TEST_F(SetWindowTest, APracticeRoundOfASetPlaysItsWordsAndBringsAMissedOneBack)
{
    QJsonObject description = fixtures::description({"red", "blue", "green", "yellow", "pink"});
    description.insert("order", "in-order");
    const auto set = prepared(fixtures::entriesOf(description));
    ASSERT_TRUE(set->playable());
    form1->awaitSet();
    form1->awaitPractice();
    click(*c().Label4);  // kept until both the set and its round are there
    form1->playSet(set);
    EXPECT_TRUE(c().Label1->visible());
    form1->practiseSet({4, 2, 5});
    ASSERT_NE(form1->setGame(), nullptr);
    EXPECT_TRUE(form1->setGame()->practice());
    EXPECT_TRUE(c().r1->visible()) << "no story before a round";
    QStringList asked;
    asked.append(c().r1->caption());
    click(*c().r2);  // a miss at "yellow"
    while (!c().Label10->visible()) {
        click(*c().r1);
        if (!c().Label10->visible()) asked.append(c().r1->caption());
        ASSERT_LT(asked.size(), 12);
    }
    EXPECT_EQ(asked, (QStringList{"yellow", "blue", "yellow", "pink", "yellow"})) << asked.join(' ').toStdString();
    EXPECT_EQ(c().aciertos->caption().toInt(), 5);
    EXPECT_EQ(c().fallos->caption().toInt(), 1);
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// The record keeps a set's game as the set's: its id and title, each word by its place in the
// set and its written word, the misses; a round of the set marked as practice.
TEST_F(SetWindowTest, TheRecordKeepsASetsGameAndRoundAsTheSets)
{
    for (const bool round : {false, true}) {
        SCOPED_TRACE(round ? "a practice round" : "a game");
        TearDown();
        SetUp();
        QTemporaryDir home;
        form1->record().keepFor(QStringLiteral("Ana"), home.path());
        QJsonObject description = fixtures::description({"red", "blue", "green", "yellow"});
        description.insert("order", "in-order");
        const auto set = prepared(fixtures::entriesOf(description));
        form1->awaitSet();
        if (round) form1->awaitPractice();
        form1->playSet(set);
        if (round) form1->practiseSet({3, 1});
        click(*c().Label4);
        if (!round) click(*c().Label2);
        click(*c().r3);  // a miss at the first word
        while (!c().Label10->visible()) click(*c().r1);
        ASSERT_TRUE(form1->record().writer() && form1->record().writer()->drain(10s));
        const record::Reading r = record::readChildRecord(home.path(), QStringLiteral("Ana"));
        ASSERT_EQ(r.games.size(), 1u);
        const record::Game &game = r.games[0];
        EXPECT_EQ(game.set, QUuid(QString::fromLatin1(fixtures::kId)));
        EXPECT_EQ(game.setTitle, QStringLiteral("Los colores"));
        EXPECT_EQ(game.practice, round);
        EXPECT_TRUE(game.finished);
        std::vector<std::pair<int, QString>> answers;
        for (const record::Answer &a : game.answers) answers.emplace_back(a.question, a.name);
        const std::vector<std::pair<int, QString>> expected =
            round ? std::vector<std::pair<int, QString>>{{3, "green"}, {1, "red"}, {3, "green"}}
                  : std::vector<std::pair<int, QString>>{{1, "red"}, {2, "blue"}, {3, "green"}, {4, "yellow"}};
        EXPECT_EQ(answers, expected);
        ASSERT_FALSE(game.answers.empty());
        EXPECT_EQ(game.answers[0].misses, 1);
    }
}

}  // namespace

// A teacher's words are levelled to the figures the build wrote beside the names: they must be the
// names' own, as the player's meter measures the clips the game holds.
TEST(NamesLevel, IsTheMeasuredMedianLoudnessAndLoudestPeakOfTheNames)
{
    std::vector<double> loudness;
    double peak = -96;
    for (const QString &name : QDir(QStringLiteral(":/sounds/words")).entryList({QStringLiteral("*.wav")})) {
        QFile file(QStringLiteral(":/sounds/words/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<sound::Clip> clip = sound::readWav(file.readAll());
        ASSERT_TRUE(clip) << name.toStdString();
        loudness.push_back(sound::gatedLoudness(*clip));
        peak = std::max(peak, sound::peakDb(*clip));
    }
    ASSERT_GE(loudness.size(), 35u);  // every name a question offers, the wrong ones too
    std::sort(loudness.begin(), loudness.end());
    const game::Level level = game::namesLevel();
    EXPECT_NEAR(level.loudness, loudness[loudness.size() / 2], 0.01);
    EXPECT_NEAR(level.peak, peak, 0.01);
}
