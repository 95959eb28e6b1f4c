// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's view of a class: the records found beneath the folders given, each pupil's
// figures as the child's report has them, the class's, and what narrows them.
#include "printers.h"
#include "classtree.h"
#include "classview/classfigures.h"
#include "classview/classpage.h"
#include "classview/classtable.h"
#include "classview/recordsfound.h"
#include "classview/setfilewords.h"
#include "practice/standing.h"
#include "record/childfiles.h"
#include "record/recordreader.h"
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using classview::ClassFigures;
using practice::State;

// Writes a file a test needs, with any bytes, for what ClassTree's own play does not make: empty
// records, files that are no record, a lock. The QFile is closed, and so flushed, when the
// function returns, so the bytes are on the disk before the search starts.
void put(const QString &path, const QByteArray &data)
{
    // Opening a file for writing does not make its folder, and a pupil such as Pablo has none
    // until now.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // An ASSERT leaves only the function it stands in. If the open fails, the failure is recorded
    // and nothing is written, but the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Questions are numbered from 1, as in the lists given to play, while the table counts from 0:
// animal(2) is the right answer at index 1. A number below 1 would run outside the table.
QString animal(int question) { return QString::fromUtf8(quiz::questions()[size_t(question - 1)].right); }

// The pointer is into c.pupils, so it holds only while those figures live and the list is not
// changed. It is null for a name not found, so tests check it with an ASSERT or know the name is
// there before they follow it.
const classview::Pupil *pupil(const ClassFigures &c, const QString &name)
{
    for (const classview::Pupil &p : c.pupils)
        if (p.name == name) return &p;
    return nullptr;
}

// An empty answer means the path is not among the unread, or is there with no reason. So a test
// that expects a text that is not empty checks both at once: that the file is listed and that
// something is said about it.
QString whyUnread(const ClassFigures &c, const QString &path)
{
    for (const classview::Unread &u : c.unread)
        if (u.path == path) return u.why;
    return {};
}

// Runs the whole way from folders to figures: the search from the tree's root, then the reading
// and counting. The day is fixed, later than the March games the tests play, so no result hangs on
// the date the tests are run.
ClassFigures figuresOf(const ClassTree &tree, const classview::Narrowing &n = {}, QDate today = QDate(2026, 12, 1))
{
    return classview::classFigures(classview::findRecords({tree.root()}), n, today);
}

// The search and the reading are checked apart. findRecords only lists candidates by name and
// place, so Bea's HTML and Zoe's FIFO are still among its files; it is classFigures that tries to
// read them and adds them to the unread.
TEST(ClassRecords, EveryFileTheGameWritesIsFoundAndWhatIsNotReadIsSaidWithWhy)
{
    ClassTree tree;
    // A pupil's home, as a teacher copies it; a classroom's computer, with two pupils and a copy
    // moved aside; files beside them that are not records.
    tree.play(QStringLiteral("Ana/.local/share/ondileta"), QString(), ClassTree::day(3, 1), {{1}});
    // Two players in one folder get a record file each, named after the player, so one folder here
    // stands for two pupils.
    tree.play(QStringLiteral("Room/ondileta"), QStringLiteral("Luis"), ClassTree::day(3, 2), {{1}, {2}});
    tree.play(QStringLiteral("Room/ondileta"), QStringLiteral("Mar\u00eda"), ClassTree::day(3, 2), {{1}});
    const QString room = tree.folder(QStringLiteral("Room/ondileta"));
    const QString luis = QDir(room).filePath(record::recordFileName(QStringLiteral("Luis")));
    // The copy holds the very game that Luis's record holds. Both files are read, so the game has
    // to be recognised as the same one or Luis would be given two.
    ASSERT_TRUE(QFile::copy(luis, luis + QStringLiteral(".damaged-20260301-100000")));
    put(QDir(room).filePath(QStringLiteral("notes.txt")), "not a record");
    put(QDir(room).filePath(QStringLiteral("record.lock")), "");
    // A link where a record would be: never followed, out of the tree or in it.
    ASSERT_EQ(::symlink("/etc/passwd", QFile::encodeName(QDir(room).filePath(QStringLiteral("record-p-Eve.jsonl")))),
              0);
    ASSERT_EQ(::symlink("../Room", QFile::encodeName(tree.folder(QStringLiteral("Link")))), 0);
    // A FIFO, a file that is no record at all, and one with a damaged line among good ones.
    QDir().mkpath(tree.folder(QStringLiteral("Zoe")));
    // Opening a FIFO to read waits until someone opens it to write, and nobody does here. Code
    // that simply opened every record.jsonl would hang this test rather than fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.folder(QStringLiteral("Zoe/record.jsonl"))), 0600), 0);
    put(tree.folder(QStringLiteral("Bea/record.jsonl")), "<html>not a record</html>\n");
    // The game fills the record's first five lines, so the broken line appended below is the
    // sixth, which is the number looked for in the reason given for this file.
    tree.play(QStringLiteral("Cris"), QString(), ClassTree::day(3, 3), {{1}, {2}, {3}});
    QFile cris(tree.folder(QStringLiteral("Cris/record.jsonl")));
    ASSERT_TRUE(cris.open(QIODevice::Append));
    cris.write("{\"oops\n");
    // QFile buffers what is written. Without the close, the broken line could still be in memory
    // when the record is read, and Cris's file would look whole.
    cris.close();

    const classview::RecordsFound found = classview::findRecords({tree.root()});
    QStringList paths;
    // Each found file becomes one string, its path below the root and then its pupil's folder; the
    // 1 added to the size drops the slash after the root. A single comparison then checks paths,
    // folders and order.
    for (const classview::RecordFile &f : found.files)
        paths.append(f.path.mid(tree.root().size() + 1) + QLatin1Char(' ') + f.pupilFolder);
    // The pupil's folder is the one just beneath the root, however deep the record lies: Ana and
    // not ondileta. The copy moved aside comes before the record it was copied from, and the
    // player's name stands percent-encoded in the file name, as %C3%AD for the accented i.
    EXPECT_EQ(paths, (QStringList{
                         "Ana/.local/share/ondileta/record.jsonl Ana",
                         "Bea/record.jsonl Bea",
                         "Cris/record.jsonl Cris",
                         "Room/ondileta/record-p-Luis.jsonl.damaged-20260301-100000 Room",
                         "Room/ondileta/record-p-Luis.jsonl Room",
                         "Room/ondileta/record-p-Mar%C3%ADa.jsonl Room",
                         "Zoe/record.jsonl Zoe",
                     }));
    const ClassFigures c = classview::classFigures(found, {}, QDate(2026, 12, 1));
    EXPECT_FALSE(whyUnread(c, QDir(room).filePath(QStringLiteral("record-p-Eve.jsonl"))).isEmpty());
    EXPECT_FALSE(whyUnread(c, tree.folder(QStringLiteral("Zoe/record.jsonl"))).isEmpty()) << "a FIFO is no record";
    EXPECT_FALSE(whyUnread(c, tree.folder(QStringLiteral("Bea/record.jsonl"))).isEmpty());
    EXPECT_TRUE(whyUnread(c, tree.folder(QStringLiteral("Cris/record.jsonl"))).contains(QLatin1String("6")))
        << "its damaged line's number: "
        << whyUnread(c, tree.folder(QStringLiteral("Cris/record.jsonl"))).toStdString();
    // The four are Eve's link, Zoe's FIFO, Bea's HTML and Cris's damaged line. The notes, the lock
    // and the linked folder add nothing, so a teacher is not told of files that were never
    // records.
    EXPECT_EQ(c.unread.size(), 4u);

    // The player's name, else the folder's; a copy moved aside is the child's as the record is.
    QStringList names;
    for (const classview::Pupil &p : c.pupils) names.append(p.name);
    // Ana and Cris have records with no player's name and so are called by their folders. Bea and
    // Zoe are no pupils at all, since nothing could be read from their files.
    EXPECT_EQ(names, (QStringList{"Ana", "Cris", "Luis", "Mar\u00eda"}));
    ASSERT_TRUE(pupil(c, QStringLiteral("Cris")));
    EXPECT_EQ(pupil(c, QStringLiteral("Cris"))->games, 1) << "the rest of a damaged record is read";
    ASSERT_TRUE(pupil(c, QStringLiteral("Luis")));
    EXPECT_EQ(pupil(c, QStringLiteral("Luis"))->games, 1) << "a copy holding the same game counts it once";
    // Records are counted by file, not by pupil: Ana, Cris, Luis, the copy of Luis's and María
    // make 5. Of the seven files found, Bea's and Zoe's are left out, while Cris's counts in spite
    // of its damaged line.
    EXPECT_EQ(c.records, 5);
}

TEST(ClassRecords, AFolderThatCannotBeOpenedIsSaid)
{
    // Root is not held back by a folder's mode, so the chmod below would have no effect and the
    // folder would be read as usual.
    if (::geteuid() == 0) GTEST_SKIP() << "root opens every folder";
    ClassTree tree;
    tree.play(QStringLiteral("Ana"), QString(), ClassTree::day(3, 1), {{1}});
    const QByteArray ana = QFile::encodeName(tree.folder(QStringLiteral("Ana")));
    // Mode 0 lasts only for the one search. It is set back right after it, before any ASSERT on
    // the result can leave the test, because a folder that cannot be opened cannot be emptied when
    // the tree is cleared away either.
    ASSERT_EQ(::chmod(ana.constData(), 0), 0);
    const classview::RecordsFound found = classview::findRecords({tree.root()});
    ::chmod(ana.constData(), 0700);
    // The folder itself is what is listed as unread, by its own path. Ana's record was the only
    // one in the tree, so no file is found.
    ASSERT_EQ(found.unread.size(), 1u);
    EXPECT_EQ(found.unread[0].path, tree.folder(QStringLiteral("Ana")));
    EXPECT_TRUE(found.files.empty());
}

TEST(ClassFigures, EachPupilsWordsStandAsTheChildsReportHasThem)
{
    ClassTree tree;
    // Bear right at once three times: known. Question 2 missed once, with Whale and then Frog
    // chosen in its place: learning. A practice round counts as a game.
    const QString two = animal(2);
    // The names in a question's inner list are the wrong ones chosen before the right one. {1} is
    // answered at once, and {2, {animal(5), animal(4)}} is two misses on question 2 in one game.
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 1), {{1}, {2, {animal(5), animal(4)}}});
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 2), {{1}, {2}});
    // The null pointer stands for the animals, where a PlayedSet would name another set, and the
    // final true makes this a practice round instead of a game.
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 3), {{1}, {2, {animal(5)}}}, nullptr,
              true);
    tree.play(QStringLiteral("Luis"), QStringLiteral("Luis"), ClassTree::day(3, 3),
              {{1, {animal(3)}}, {2, {animal(5)}}});
    // A pupil whose record holds no game yet.
    put(tree.folder(QStringLiteral("Pablo/record.jsonl")), "");

    const ClassFigures c = figuresOf(tree);
    ASSERT_EQ(c.pupils.size(), 3u);
    const classview::Pupil &ana = *pupil(c, QStringLiteral("Ana"));
    // The same record is read a second time by the way the child's report takes, past the class
    // view altogether. Comparing the two question by question keeps the teacher's page and the
    // child's report from drifting apart.
    const record::Reading anas = record::readChildRecord(tree.folder(QStringLiteral("Ana")), QStringLiteral("Ana"));
    const auto report = practice::standings(anas.games);
    for (int q = 1; q <= quiz::kQuestionCount; ++q) {
        // Set 0 is the animals, and words count from 0 where questions count from 1.
        EXPECT_EQ(ana.word(0, q - 1).state, report[size_t(q - 1)].state) << "question " << q;
        EXPECT_EQ(ana.word(0, q - 1).misses, report[size_t(q - 1)].misses) << "question " << q;
    }
    EXPECT_EQ(ana.word(0, 0).state, State::Known);
    EXPECT_EQ(ana.word(0, 1).state, State::Learning);
    EXPECT_EQ(ana.word(0, 2).state, State::NotYet);
    // Animal 5 was chosen in the game of the 1st and again in the round of the 3rd, so it has 2;
    // animal 4 only on the 1st. The round's answers count for the word just as a game's do.
    EXPECT_EQ(ana.word(0, 1).taken, (classview::Taken{{animal(5), 2}, {animal(4), 1}}));
    // Although a round's answers count for the words, the tallies are kept apart: two games and
    // one round, not three games.
    EXPECT_EQ(ana.games, 2);
    EXPECT_EQ(ana.rounds, 1);
    EXPECT_EQ(ana.known, 1);
    EXPECT_EQ(ana.met, 2);
    EXPECT_EQ(ana.lastMs, ClassTree::day(3, 2).toMSecsSinceEpoch()) << "the last game, not the round";

    const classview::Pupil &pablo = *pupil(c, QStringLiteral("Pablo"));
    // An empty record is no error. Pablo stays on the class's list under his folder's name with
    // every tally at nought, and a last game of 0 milliseconds means that there is none.
    EXPECT_EQ(pablo.games + pablo.rounds + pablo.known + pablo.met, 0);
    EXPECT_EQ(pablo.lastMs, 0);

    // The class: who knows each word, its misses, the names taken for it.
    EXPECT_EQ(c.totals[0][0].known, 1);
    EXPECT_EQ(c.totals[0][0].learning, 1);
    // Ana's three misses, two on the 1st and one in the round, and Luis's one.
    EXPECT_EQ(c.totals[0][1].misses, 4);
    // The list starts with the word missed most, and its entries give the word's index from 0:
    // word 1 with 4 misses, then word 0 with Luis's one. The ASSERT guards the two entries read
    // below.
    ASSERT_GE(c.mostMissed.size(), 2u);
    EXPECT_EQ(c.mostMissed[0].word, 1);
    EXPECT_EQ(c.mostMissed[0].misses, 4);
    // The names taken are added up over the pupils: animal 5 twice by Ana and once by Luis makes
    // 3.
    EXPECT_EQ(c.mostMissed[0].taken, (classview::Taken{{animal(5), 3}, {animal(4), 1}}));
    EXPECT_EQ(c.mostMissed[1].word, 0);
    EXPECT_EQ(c.mostMissed[1].taken, (classview::Taken{{animal(3), 1}}));
    (void)two;
}

// Records are joined by the pupil's name, wherever they lie. The joining has to happen before the
// words are judged, since no single folder here holds enough games for Luis to know Bear.
TEST(ClassFigures, OnePupilInTwoFoldersIsOnePupilAndTheNameOfTheRecordCountsBeforeTheFolders)
{
    ClassTree tree;
    // Two of these games are in the school's record and one in the home's, and they are not
    // written in the order of their days. Each folder alone gives Luis one or two right answers to
    // Bear; only together do they make the three that Known takes.
    tree.play(QStringLiteral("School/Luis"), QStringLiteral("Luis"), ClassTree::day(3, 1), {{1}});
    tree.play(QStringLiteral("Home/Luis"), QStringLiteral("Luis"), ClassTree::day(3, 3), {{1}});
    tree.play(QStringLiteral("School/Luis"), QStringLiteral("Luis"), ClassTree::day(3, 2), {{1}});
    // Luis's record in Ana's folder is Luis's; the account's own record there is Ana's.
    tree.play(QStringLiteral("Ana"), QStringLiteral("Luis"), ClassTree::day(3, 4), {{2, {animal(1)}}});
    tree.play(QStringLiteral("Ana"), QString(), ClassTree::day(3, 4), {{3}});
    // The three folders are given one by one instead of the root above them. Ana's record then
    // lies directly in a folder given, and that folder's own name still becomes the pupil's.
    const ClassFigures c = classview::classFigures(
        classview::findRecords({tree.folder(QStringLiteral("School")), tree.folder(QStringLiteral("Home")),
                                tree.folder(QStringLiteral("Ana"))}),
        {}, QDate(2026, 12, 1));
    ASSERT_EQ(c.pupils.size(), 2u);
    const classview::Pupil &luis = *pupil(c, QStringLiteral("Luis"));
    // Three games of Bear from School and Home, and the one left in Ana's folder.
    EXPECT_EQ(luis.games, 4);
    EXPECT_EQ(luis.word(0, 0).state, State::Known) << "three games from two places";
    EXPECT_EQ(luis.word(0, 1).state, State::Learning);
    EXPECT_EQ(luis.lastMs, ClassTree::day(3, 4).toMSecsSinceEpoch());
    ASSERT_TRUE(pupil(c, QStringLiteral("Ana")));
    EXPECT_EQ(pupil(c, QStringLiteral("Ana"))->games, 1);
    EXPECT_EQ(pupil(c, QStringLiteral("Ana"))->word(0, 2).state, State::Learning);
}

// A set's words are pieced together from what the pupils were asked: Luis brings blue and red, Ana
// green, and each goes to its place in the set, not to the order in which it was met.
TEST(ClassFigures, TheSetsFollowTheAnimalsInTheOrderFirstPlayedTheirWordsInTheirPlaces)
{
    ClassTree tree;
    // The fruit is written first but played on the 5th, after the colours of the 1st, so the order
    // of the sets has to come from the games' times and not from the order of pupils or files.
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 5), {{2, {"pear"}}}, &kFruit);
    tree.play(QStringLiteral("Luis"), QStringLiteral("Luis"), ClassTree::day(3, 1), {{3}, {1, {"blue"}}}, &kColours);
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 6), {{2}}, &kColours);
    // A set renamed later: its latest title names it.
    PlayedSet renamed = kColours;
    // The id is the same, so this is still the one set and its figures go on adding up. The title
    // of the 7th wins over the one Ana's game of the 6th carried.
    renamed.title = QStringLiteral("Colores");
    tree.play(QStringLiteral("Luis"), QStringLiteral("Luis"), ClassTree::day(3, 7), {{3}}, &renamed, true);

    const ClassFigures c = figuresOf(tree);
    ASSERT_EQ(c.sets.size(), 3u);
    // The animals have the null id and come first with all their words, though nobody in this tree
    // has played them.
    EXPECT_TRUE(c.sets[0].id.isNull());
    EXPECT_EQ(c.sets[0].words.size(), quiz::kQuestionCount);
    EXPECT_EQ(c.sets[1].id, kColours.id);
    EXPECT_EQ(c.sets[1].title, "Colores");
    EXPECT_EQ(c.sets[1].words, (QStringList{"red", "green", "blue"}));
    EXPECT_EQ(c.sets[2].title, "La fruta");
    // Pear was asked as question 2, but it is the only word of its set that was met, so it stands
    // at index 0 in every figure below.
    EXPECT_EQ(c.sets[2].words, (QStringList{"pear"})) << "a word no pupil has met is not known to the class";

    const classview::Pupil &luis = *pupil(c, QStringLiteral("Luis"));
    EXPECT_EQ(luis.word(1, 0).state, State::Learning);
    EXPECT_EQ(luis.word(1, 0).taken, (classview::Taken{{"blue", 1}}));
    EXPECT_EQ(luis.word(1, 1).state, State::NotYet);
    EXPECT_EQ(luis.word(1, 2).state, State::Learning);
    // Blue was met in the game of the 1st and in the round of the 7th. A word's games count both,
    // while the pupil's own tallies below have one game and one round.
    EXPECT_EQ(luis.word(1, 2).games, 2);
    // Luis has never played the fruit. Asking for a word of a set the pupil has nothing of gives
    // an empty word, so callers need no check first.
    EXPECT_EQ(luis.word(2, 0).state, State::NotYet);
    EXPECT_EQ(luis.games, 1);
    EXPECT_EQ(luis.rounds, 1);
    const classview::Pupil &ana = *pupil(c, QStringLiteral("Ana"));
    EXPECT_EQ(ana.word(1, 1).state, State::Learning);
    EXPECT_EQ(ana.word(2, 0).misses, 1);
    EXPECT_EQ(c.totals[1][2].learning, 1);
    EXPECT_EQ(c.totals[2][0].taken, (classview::Taken{{"pear", 1}}));
}

// Putting the file's words in moves the columns, and every figure kept by index must move along:
// the pupils' words, the class's totals and the entries of the most missed. The test notes each
// figure by its word's name before the change and looks it up by the same name after.
TEST(ClassFigures, ASetsFileGivesEveryWordInItsOrderEachFigureKeptToItsWord)
{
    ClassTree tree;
    PlayedSet colours = kColours;  // as it was played: a word the file has since lost, at its end
    colours.words.append(QStringLiteral("purple"));
    tree.play(QStringLiteral("Luis"), QStringLiteral("Luis"), ClassTree::day(3, 1), {{3}, {1, {"blue"}}, {4}},
              &colours);
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 2), {{2, {"red", "red"}}}, &colours);
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 3), {{2, {"pear"}}}, &kFruit);
    // Carla has played neither the colours nor the fruit. She still has to have an entry for the
    // new word, like the others.
    tree.play(QStringLiteral("Carla"), QStringLiteral("Carla"), ClassTree::day(3, 3), {{1}});
    ClassFigures c = figuresOf(tree);
    ASSERT_EQ(c.sets.size(), 3u);
    ASSERT_EQ(c.sets[1].words, (QStringList{"red", "green", "blue", "purple"}));
    // Each figure by its word's name, to be found with the same word after the columns move.
    struct Seen {
        QString pupil, word;
        State state;
        int games, misses;
        classview::Taken taken;
    };
    // Flattens the figures into rows keyed by a pupil and a word. The class's totals and the most
    // missed go in under made-up pupils, so the one loop further down compares all three.
    const auto seen = [](const ClassFigures &f) {
        std::vector<Seen> all;
        for (const classview::Pupil &p : f.pupils)
            for (qsizetype w = 0; w < f.sets[1].words.size(); ++w) {
                const classview::PupilWord pw = p.word(1, w);
                all.push_back({p.name, f.sets[1].words[w], pw.state, pw.games, pw.misses, pw.taken});
            }
        for (qsizetype w = 0; w < f.sets[1].words.size(); ++w) {
            const classview::WordTotals &t = f.totals[1][size_t(w)];
            // A total has no state or games of its own, so its counts are put in those fields:
            // Known if anyone knows the word, and the number learning in place of the games. Only
            // sameness before and after matters here, not what the fields mean.
            all.push_back({QStringLiteral("class"), f.sets[1].words[w],
                           t.known      ? State::Known
                           : t.learning ? State::Learning
                                        : State::NotYet,
                           t.learning, t.misses, t.taken});
        }
        // These entries point to a word by set and index. Turning the index into a name here is
        // what shows up an index left as it was after its column moved.
        for (const classview::MostMissed &m : f.mostMissed)
            all.push_back(
                {QStringLiteral("most missed"), f.sets[m.set].words[m.word], State::NotYet, 0, m.misses, m.taken});
        return all;
    };
    const std::vector<Seen> before = seen(c);

    // Red, green, blue and purple stood at 0, 1, 2 and 3. The file puts yellow at 0, blue at 1,
    // red at 2 and green at 3, and purple, which it lacks, goes to the end at 4. Its "Blue" is
    // matched to the "blue" that was played and keeps the played spelling.
    classview::addSetFileWords(c, {{kColours.id, {"yellow", "Blue", "red", "green"}}});
    EXPECT_EQ(c.sets[1].words, (QStringList{"yellow", "blue", "red", "green", "purple"}))
        << "the file's words in its order, capitals aside, then what the pupils met that it no longer has";
    EXPECT_FALSE(c.sets[1].fileMissing);
    // The fruit has no entry in the list given, so it is marked as having no file and keeps just
    // the words the pupils met.
    EXPECT_TRUE(c.sets[2].fileMissing);
    EXPECT_EQ(c.sets[2].words, (QStringList{"pear"}));
    EXPECT_FALSE(c.sets[0].fileMissing) << "the animals have no file to look for";
    ASSERT_EQ(c.totals[1].size(), 5u);
    const std::vector<Seen> after = seen(c);
    // The search is by name because positions are no longer the same. It goes from the old rows to
    // the new, so a figure lost on the way fails at the ASSERT, which also keeps the end iterator
    // from being followed.
    for (const Seen &b : before) {
        const auto a = std::find_if(after.begin(), after.end(),
                                    [&](const Seen &x) { return x.pupil == b.pupil && x.word == b.word; });
        ASSERT_NE(a, after.end()) << b.pupil.toStdString() << " " << b.word.toStdString();
        EXPECT_EQ(a->state, b.state) << b.pupil.toStdString() << " " << b.word.toStdString();
        EXPECT_EQ(a->games, b.games) << b.pupil.toStdString() << " " << b.word.toStdString();
        EXPECT_EQ(a->misses, b.misses) << b.pupil.toStdString() << " " << b.word.toStdString();
        EXPECT_EQ(a->taken, b.taken) << b.pupil.toStdString() << " " << b.word.toStdString();
    }
    // Yellow adds a row for each of the three pupils and one for the class. It has no misses and
    // so adds none to the most missed.
    EXPECT_EQ(after.size(), before.size() + 3 + 1) << "yellow for each pupil and the class";
    for (const classview::Pupil &p : c.pupils) {
        EXPECT_EQ(p.word(1, 0).state, State::NotYet) << p.name.toStdString();
        EXPECT_EQ(p.word(1, 0).games, 0) << p.name.toStdString();
    }
    EXPECT_EQ(c.totals[1][0].misses, 0);

    // The table has a row for the word no pupil met; the page a column, and a line for the set
    // whose file was not found, in its own section.
    const QList<QByteArray> rows = classview::classTable(c).split('\n');
    // One row of headings, then for each of three pupils all the animals, five colours and one
    // fruit. The last 1 is the empty piece that split leaves after the final newline.
    EXPECT_EQ(rows.size(), 1 + 3 * (quiz::kQuestionCount + 5 + 1) + 1);
    EXPECT_EQ(rows.count("\"Carla\",\"Los colores\",\"yellow\",\"A\xC3\xBAn no ha salido\",\"0\",\"0\",\"\"\r"), 1);
    const QString page = QString::fromUtf8(classview::classPage(c, {}, QDateTime()));
    // The first piece is what comes before any section, so the pieces from 1 on match the sets by
    // number plus one: 1 the animals, 2 the colours, 3 the fruit.
    const QStringList sections = page.split(QLatin1String("<section class=\"set\">"));
    ASSERT_EQ(sections.size(), 4);
    EXPECT_TRUE(sections[2].contains(QLatin1String("<th class=\"word\">yellow</th>"))) << sections[2].toStdString();
    EXPECT_FALSE(sections[2].contains(QLatin1String("nofile")));
    EXPECT_EQ(sections[3].count(QLatin1String("<p class=\"nofile\">")), 1) << sections[3].toStdString();
    EXPECT_EQ(page.count(QLatin1String("<p class=\"nofile\">")), 1);
}

TEST(ClassFigures, DatesAndASetNarrowThePage)
{
    ClassTree tree;
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 1), {{1, {animal(2)}}});
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 10), {{1}, {2}});
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 20), {{1}, {2}, {3}});
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 25), {{1}});
    tree.play(QStringLiteral("Ana"), QStringLiteral("Ana"), ClassTree::day(3, 10), {{1}}, &kColours);
    tree.play(QStringLiteral("Luis"), QStringLiteral("Luis"), ClassTree::day(3, 1), {{2}}, &kFruit);

    struct Case {
        const char *what;
        classview::Narrowing narrowing;
        int anasGames;
        std::vector<QUuid> sets;
    };
    // A narrowing is the first day, the last day and the set, each empty for no limit. Ana played
    // the animals on the 1st, 10th, 20th and 25th and the colours on the 10th. Both days are
    // included: from the 10th leaves 4 games, up to it 3, and the 10th alone 2. Dates leave the
    // sets listed, even the fruit, played only on the 1st; naming a set leaves that one alone.
    const Case cases[] = {
        {"all", {}, 5, {QUuid(), kFruit.id, kColours.id}},
        {"from the 10th", {QDate(2026, 3, 10), {}, {}}, 4, {QUuid(), kFruit.id, kColours.id}},
        {"to the 10th", {{}, QDate(2026, 3, 10), {}}, 3, {QUuid(), kFruit.id, kColours.id}},
        {"the 10th alone", {QDate(2026, 3, 10), QDate(2026, 3, 10), {}}, 2, {QUuid(), kFruit.id, kColours.id}},
        {"a set by its title, capitals aside", {{}, {}, QStringLiteral("los COLORES")}, 1, {kColours.id}},
        {"a set by its id", {{}, {}, kFruit.id.toString(QUuid::WithoutBraces)}, 0, {kFruit.id}},
        {"the animals", {{}, {}, QStringLiteral("animals")}, 4, {QUuid()}},
    };
    for (const Case &k : cases) {
        const ClassFigures c = figuresOf(tree, k.narrowing);
        ASSERT_TRUE(pupil(c, QStringLiteral("Ana"))) << k.what;
        EXPECT_EQ(pupil(c, QStringLiteral("Ana"))->games, k.anasGames) << k.what;
        std::vector<QUuid> sets;
        for (const classview::ClassSet &s : c.sets) sets.push_back(s.id);
        EXPECT_EQ(sets, k.sets) << k.what;
        // Stays empty when the set asked for was found. The last line of the test has the other
        // case, where the name typed is handed back.
        EXPECT_TRUE(c.setAsked.isEmpty()) << k.what;
        EXPECT_EQ(c.pupils.size(), 2u) << k.what << ": a pupil with no game in them is still on the page";
    }
    // Bear missed on the 1st, then right at once three times: known, but not up to the 20th.
    const auto bear = [&](const classview::Narrowing &n) {
        return pupil(figuresOf(tree, n), QStringLiteral("Ana"))->word(0, 0);
    };
    // Right answers on the 10th, 20th and 25th make it known. Stopping at the 20th leaves two of
    // them, which is still learning, and starting on the 2nd leaves out the miss of the 1st.
    EXPECT_EQ(bear({}).state, State::Known);
    EXPECT_EQ(bear({}).misses, 1);
    EXPECT_EQ(bear({{}, QDate(2026, 3, 20), {}}).state, State::Learning);
    EXPECT_EQ(bear({QDate(2026, 3, 2), {}, {}}).misses, 0);
    EXPECT_EQ(figuresOf(tree, {{}, {}, QStringLiteral("Los planetas")}).setAsked, "Los planetas");
}

TEST(ClassTable, ACellIsTextToASpreadsheetWhateverItHolds)
{
    // Each cell is put in quotes and quotes inside it are doubled. An apostrophe goes in front
    // when the text begins with =, +, -, @, a tab or a carriage return, since a spreadsheet may
    // take such a cell for a formula. Only the first character counts: "María = 1" is left as it
    // is.
    const struct {
        QString text, cell;
    } cases[] = {
        {QStringLiteral("Ana"), QStringLiteral("\"Ana\"")},
        {QString(), QStringLiteral("\"\"")},
        {QStringLiteral("=HYPERLINK(\"http://x\")"), QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\"")},
        {QStringLiteral("+34 600"), QStringLiteral("\"'+34 600\"")},
        {QStringLiteral("-1"), QStringLiteral("\"'-1\"")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("\"'@SUM(A1)\"")},
        {QStringLiteral("\t=1"), QStringLiteral("\"'\t=1\"")},
        {QStringLiteral("\r=1"), QStringLiteral("\"'\r=1\"")},
        {QStringLiteral("a, \"b\"\nc"), QStringLiteral("\"a, \"\"b\"\"\nc\"")},
        {QStringLiteral("Mar\u00eda = 1"), QStringLiteral("\"Mar\u00eda = 1\"")},
    };
    for (const auto &c : cases) EXPECT_EQ(classview::csvCell(c.text), c.cell) << c.text.toStdString();
}

TEST(ClassTable, ARowForEachPupilAndWord)
{
    ClassTree tree;
    tree.play(QStringLiteral("a"), QStringLiteral("=Ana"), ClassTree::day(3, 1), {{1}, {2, {animal(5), animal(5)}}});
    tree.play(QStringLiteral("b"), QString(), ClassTree::day(3, 1), {{2}}, &kFruit);
    const ClassFigures c = figuresOf(tree);
    const QByteArray table = classview::classTable(c);
    // The three bytes are the UTF-8 byte order mark, by which a spreadsheet tells the encoding.
    // They are cut off before the rows are split, or the first heading would carry them.
    ASSERT_TRUE(table.startsWith("\xEF\xBB\xBF\""));
    QList<QByteArray> rows = table.mid(3).split('\n');
    // The table ends with a newline, so the last piece is empty. Taking it off leaves only real
    // rows, each still with the carriage return of its line end.
    ASSERT_EQ(rows.takeLast(), "");
    for (const QByteArray &r : rows) EXPECT_TRUE(r.endsWith('\r')) << r.constData();
    ASSERT_EQ(rows.size(), 1 + 2 * (quiz::kQuestionCount + 1));
    // Row 0 is the headings and row 1 the first animal, so row 2 is question 2: one game, two
    // misses, and animal 5 taken twice. The title's cell brings its own opening quote, which
    // mid(1) drops because the text before it has put one already.
    EXPECT_EQ(rows[2], "\"'=Ana\",\"" + classview::csvCell(c.sets[0].title).toUtf8().mid(1) + ",\"" +
                           animal(2).toUtf8() + "\",\"Aprendiendo\",\"1\",\"2\",\"" + animal(5).toUtf8() + " (2)\"\r");
    EXPECT_TRUE(rows.last().startsWith("\"b\",\"La fruta\",\"pear\",\"Aprendiendo\"")) << rows.last().constData();
}

TEST(ClassPage, NamesAreEscapedNothingIsLoadedAndThePageSaysItNamesPupils)
{
    ClassTree tree;
    // Markup is planted wherever text from a record can reach the page: the pupil's name, the
    // set's title, a word, a wrong name chosen and, further down, a record that cannot be read.
    const QString named = QStringLiteral("<script>alert('x')</script> \"Jo\" & =1");
    tree.play(QStringLiteral("a"), named, ClassTree::day(3, 1), {{1}, {2, {animal(5)}}});
    // With this game and the next, question 1 is right three times and becomes known, while
    // question 2 was missed once and stays learning. The page thus has all three kinds of cell to
    // check.
    tree.play(QStringLiteral("a"), named, ClassTree::day(3, 2), {{1}});
    tree.play(QStringLiteral("a"), named, ClassTree::day(3, 3), {{1}});
    PlayedSet odd = kFruit;
    odd.title = QStringLiteral("<b>fruta</b>");
    odd.words = {QStringLiteral("<i>"), QStringLiteral("pear")};
    tree.play(QStringLiteral("b"), QString(), ClassTree::day(3, 2), {{1, {QStringLiteral("<img src=x>")}}}, &odd);
    put(tree.folder(QStringLiteral("c/record.jsonl")), "<p>not a record</p>\n");
    const ClassFigures c = figuresOf(tree);
    // The figures were made with no narrowing; the first day is handed to the page alone, to see
    // that it is written out for the reader.
    const QString page = QString::fromUtf8(classview::classPage(c, {QDate(2026, 3, 1), {}, {}}, QDateTime()));

    for (const char *raw : {"<script", "<b>fruta", "<i>", "<img", "<p>not"})
        EXPECT_FALSE(page.contains(QLatin1String(raw))) << raw;
    EXPECT_TRUE(
        page.contains(QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &quot;Jo&quot; &amp; =1")));
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;fruta&lt;/b&gt;")));
    // Nothing from outside: no script, no link, no picture, no font.
    for (const char *outside : {"src=\"", "href=\"", "url(", "@import", "http:", "https:"})
        EXPECT_FALSE(page.contains(QLatin1String(outside))) << outside;
    // This belongs to the page's content security policy, under which a browser loads nothing that
    // is not expressly allowed.
    EXPECT_TRUE(page.contains(QLatin1String("default-src 'none'")));
    EXPECT_TRUE(page.contains(QLatin1String("los nombres de los alumnos")));
    EXPECT_TRUE(page.contains(QLatin1String("A4 landscape")));
    EXPECT_TRUE(page.contains(QLatin1String("width=device-width")));
    // Each cell says its state by a letter as well as by its colour.
    EXPECT_TRUE(page.contains(QLatin1String("<td class=\"cell known\" title=\"La sabe\">S</td>")));
    EXPECT_TRUE(page.contains(QLatin1String("<td class=\"cell learning\" title=\"Aprendiendo\">A</td>")));
    EXPECT_TRUE(page.contains(QString::fromUtf8("<td class=\"cell notyet\" title=\"Aún no ha salido\">N</td>")));
    EXPECT_TRUE(page.contains(tree.folder(QStringLiteral("c/record.jsonl")))) << "the record not read is listed";
    EXPECT_TRUE(page.contains(QLatin1String("01/03/2026"))) << "the narrowing said";
}

}  // namespace
