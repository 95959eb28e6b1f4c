// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where word sets come from: the folders in their order, each read beside the caller, the first
// of two sets of one id kept, the cap on a folder, a folder that does not answer, and the set a
// class is given by its file or its title.
#include "printers.h"
#include "setfixtures.h"
#include "sets/limits.h"
#include "sets/setchoice.h"
#include "sets/setfinder.h"
#include "sets/setsources.h"
#include "sets/setwords.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>

namespace {

using namespace fixtures;

// The file's bytes for a set with the given title and id, put over those of the fixture's
// description. Tests that need two sets of one id pass the same id here with another title.
QByteArray setOf(const QString &title, const char *id, const QStringList &words)
{
    QJsonObject d = description(words);
    d["title"] = title;
    d["id"] = QString::fromLatin1(id);
    return zipOf(entriesOf(d));
}

// Makes the folder first, so a test can name any path under its temporary folder. A failed
// ASSERT_TRUE leaves this helper alone: the test is marked failed but runs on without the file.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Ids are fixed rather than made anew, so that a test can look a set up by its id or give two
// files the same one.
const char *kColours = "5f0c3a52-8f6e-4f4b-9d3e-2b7a1c9e4d10";
const char *kFruit = "0b6e2a8d-1c3f-4e5a-9b7d-6c2e8f1a3b4c";
const char *kFamily = "9d1e4b7a-2f6c-4a8e-b3d5-7e1c9a2f6b8d";
const QStringList kFour{"red", "blue", "green", "yellow"};

// What a finder hands back, waited for through the event loop.
struct Finding {
    // May hold more than kept: a set handed early stays here even when one of the same id from an
    // earlier source takes its place.
    std::vector<sets::FoundSet> found;  // in the order handed
    QStringList lines;
    std::vector<sets::FoundSet> kept;  // the finder's own list once done
    bool done = false;
    // Starts true and is joined with &=, so one call from another thread turns it false for good.
    bool onCallersThread = true;
};

// Runs a finder over the sources until it says it is done, and returns all it handed over. A test
// that must fix the order in which folders answer passes its own reader, which wraps
// sets::readSource.
Finding find(const std::vector<sets::SetSource> &sources, sets::SetFinder::Reader reader = sets::readSource)
{
    // The callbacks write to this without a lock, which holds because they run on the thread that
    // waits below; the check in here() guards that.
    Finding f;
    const auto here = [&f] { f.onCallersThread &= QThread::currentThread() == QCoreApplication::instance()->thread(); };
    sets::SetFinder finder(
        sources,
        [&](const sets::FoundSet &set) {
            here();
            f.found.push_back(set);
        },
        [&](const QString &line) {
            here();
            f.lines << line;
        },
        [&] {
            here();
            f.done = true;
        },
        reader);
    EXPECT_TRUE(f.found.empty() && f.lines.isEmpty()) << "handed through the event loop, not from the reading threads";
    // Turns the event loop, without which no callback would come. After 20 seconds the test fails
    // but goes on, with whatever was handed by then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.done; }, 20000));
    // Copied while the finder still lives, as it ends with this function.
    f.kept = finder.sets();
    return f;
}

QStringList filesOf(const std::vector<sets::FoundSet> &sets)
{
    QStringList files;
    for (const sets::FoundSet &s : sets) files << s.file;
    return files;
}

// The arguments are what was asked for, the user's folder, the lab's folders and the folder the
// game starts in. An empty one adds no source, and a closing slash is dropped before paths are
// compared, so /media/aula/ comes out as /media/aula.
TEST(SetSources, TheAskedFileThenTheUsersFolderThenTheLabsEachOnce)
{
    using K = sets::SetSource::Kind;
    EXPECT_EQ(sets::setSources("", "/home/ana/.local/share/ondileta/sets", {"/srv/juegos", "/media/aula/"}, "/tmp"),
              (std::vector<sets::SetSource>{{"/home/ana/.local/share/ondileta/sets", K::OwnFolder},
                                            {"/srv/juegos", K::Folder},
                                            {"/media/aula", K::Folder}}));
    // The lab's /home/ana/sets/ is the user's folder once its slash is gone, so it is listed once
    // and stays OwnFolder. The kind matters: a missing OwnFolder is passed over in silence, a
    // missing Folder is said. The ending .ONDILETA counts as a set's file whatever its case.
    EXPECT_EQ(sets::setSources("colores.ONDILETA", "/home/ana/sets", {"/home/ana/sets/", "/srv/juegos"}, "/home/ana"),
              (std::vector<sets::SetSource>{{"/home/ana/colores.ONDILETA", K::File},
                                            {"/home/ana/sets", K::OwnFolder},
                                            {"/srv/juegos", K::Folder}}))
        << "a file asked for first, relative to the folder the game starts in; the lab naming the user's folder";
    // Backslashes become slashes, and c:/juegos/ is then the same folder as C:/Juegos; the first
    // spelling is the one kept.
    EXPECT_EQ(sets::setSources("Los colores", "", {"C:\\Juegos", "c:/juegos/"}, "/tmp"),
              (std::vector<sets::SetSource>{{"C:/Juegos", K::Folder}}))
        << "a title is no file; no user's folder; Windows' paths without case";
}

// Four sources, two of them not there, with files a reader must take, pass over or complain of.
// Sets come by source first, and by file name within a source.
TEST(SetFinder, TheSetsOfEachFolderComeInTheFoldersOrderWithEachBadOnesLine)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("own"), lab = dir.filePath("lab");
    write(own + "/colores.ondileta", setOf("Los colores", kColours, kFour));
    write(own + "/roto.ondileta", "not a zip");
    write(own + "/notas.txt", "not a set");
    write(own + "/.colores.ondileta", "a desktop's shadow of a file");
    write(lab + "/Fruta.ONDILETA", setOf("La fruta", kFruit, {"apple", "pear", "plum", "grape", "lemon"}));
    write(lab + "/familia.ondileta", setOf("La familia", kFamily, {"mother", "father", "sister", "brother", "baby"}));
    // Opening a pipe that nobody writes to would block the reading thread, and the finder would
    // never be done. The reader has to look at what kind of file it is before it opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(lab + "/tubo.ondileta").constData(), 0600), 0);

    const Finding f = find({{own, sets::SetSource::OwnFolder},
                            {dir.filePath("missing"), sets::SetSource::OwnFolder},
                            {lab, sets::SetSource::Folder},
                            {dir.filePath("gone"), sets::SetSource::Folder}});
    EXPECT_TRUE(f.onCallersThread);
    // familia comes before Fruta though a capital F sorts first by character code: names are
    // ordered without case.
    EXPECT_EQ(filesOf(f.kept),
              (QStringList{own + "/colores.ondileta", lab + "/familia.ondileta", lab + "/Fruta.ONDILETA"}));
    ASSERT_EQ(f.kept.size(), 3u);
    EXPECT_EQ(f.kept[0].id, QUuid::fromString(QLatin1String(kColours)));
    EXPECT_EQ(f.kept[0].title, "Los colores");
    EXPECT_EQ(f.kept[0].words, 4);
    // The place in the list of sources as given, missing ones counted: own is 0 and lab, behind
    // the missing folder, is 2.
    EXPECT_EQ(f.kept[0].source, 0);
    EXPECT_EQ(f.kept[2].title, "La fruta");
    EXPECT_EQ(f.kept[2].words, 5);
    EXPECT_EQ(f.kept[2].source, 2);
    EXPECT_EQ(f.found.size(), 3u);
    // One each for roto, tubo and the folder gone. So notas.txt and the hidden .colores.ondileta
    // were passed over without a word.
    EXPECT_EQ(f.lines.size(), 3) << f.lines.join('\n').toStdString();
    EXPECT_TRUE(f.lines.contains(own + "/roto.ondileta: is not a zip file that can be read"))
        << f.lines.join('\n').toStdString();
    EXPECT_TRUE(f.lines.contains(lab + "/tubo.ondileta: cannot be opened")) << "a pipe is said, never opened";
    EXPECT_TRUE(f.lines.filter(dir.filePath("gone") + ": ").size() == 1) << "the lab's folder missing, said";
    EXPECT_TRUE(f.lines.filter("missing").isEmpty()) << "the user's own folder missing, not said";
}

// Three files share one id, one in the user's folder and two in the lab's. With the user's folder
// first, both lab copies are refused as they come. With the lab's first, a-colores is handed over,
// b-colores is refused, and then the user's copy takes the place of a-colores, which is said in
// its turn. Either way there are two lines.
TEST(SetFinder, OfTwoSetsOfOneIdTheFirstFolderWinsAndTheOtherIsSaid)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("own"), lab = dir.filePath("lab");
    write(own + "/mis-colores.ondileta", setOf("Mis colores", kColours, kFour));
    write(lab + "/a-colores.ondileta", setOf("Los colores", kColours, kFour));
    write(lab + "/b-colores.ondileta", setOf("Los colores otra vez", kColours, kFour));
    // Whichever folder answers first, the user's copy is the one kept; the lab's is said.
    for (bool labFirst : {false, true}) {
        SCOPED_TRACE(labFirst ? "the lab's folder answering first" : "the user's folder answering first");
        std::mutex m;
        std::condition_variable cv;
        const QString first = labFirst ? lab : own;
        // Guarded by m, and made anew each time round so that the second order starts with nobody
        // having read.
        bool firstRead = false;
        const Finding f = find({{own, sets::SetSource::OwnFolder}, {lab, sets::SetSource::Folder}},
                               [&](const sets::SetSource &s, int i, const auto &found, const auto &say) {
                                   // The folder that is to answer second waits here. The condition
                                   // is tested before sleeping, so it does not matter if the first
                                   // folder has already been read and the notice already given.
                                   if (s.path != first) {
                                       std::unique_lock lock(m);
                                       cv.wait(lock, [&] { return firstRead; });
                                   }
                                   sets::readSource(s, i, found, say);
                                   // Set after readSource has returned, so that all the first
                                   // folder's sets are handed over before the other begins.
                                   if (s.path == first) {
                                       const std::lock_guard lock(m);
                                       firstRead = true;
                                       cv.notify_all();
                                   }
                               });
        ASSERT_EQ(f.kept.size(), 1u);
        EXPECT_EQ(f.kept[0].file, own + "/mis-colores.ondileta");
        EXPECT_EQ(f.found.back().file, own + "/mis-colores.ondileta") << "the last handed for the id is the one kept";
        // Each of the lab's copies said once, as the same as the one kept when it came.
        EXPECT_EQ(f.lines.size(), 2) << f.lines.join('\n').toStdString();
        // The pattern leaves open which file the copy is compared with, since b-colores may be
        // refused against a-colores before the user's copy has come.
        for (const char *passed : {"/a-colores.ondileta", "/b-colores.ondileta"})
            EXPECT_EQ(f.lines
                          .filter(QRegularExpression("^" + QRegularExpression::escape(lab + passed) +
                                                     ": is the same word set as .*colores.ondileta \\(the same id\\)"))
                          .size(),
                      1)
                << f.lines.join('\n').toStdString();
        // Only in this order is the user's copy already kept when both of the lab's arrive, so
        // only here must both lines name it.
        if (!labFirst) {
            EXPECT_EQ(f.lines.filter("as " + own + "/mis-colores.ondileta").size(), 2)
                << f.lines.join('\n').toStdString();
        }
    }
}

// setWords answers straight away, without a finder or the event loop, with the words of the ids
// asked for. A broken zip, a pipe and missing folders must not keep it from the sets after them.
TEST(SetWords, EachIdIsItsFirstSetInThePlacesOrderKnownBySetJsonAlone)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("own"), lab = dir.filePath("lab");
    write(own + "/colores.ondileta", setOf("Los colores", kColours, kFour));
    write(own + "/roto.ondileta", "not a zip");
    ASSERT_EQ(::mkfifo(QFile::encodeName(own + "/tubo.ondileta").constData(), 0600), 0);
    // The same id as the user's colores with other words, so the words found tell which of the two
    // files was read.
    write(lab + "/a.ondileta", setOf("Colores", kColours, {"black", "white", "grey", "pink"}));
    // Its pictures are not there: the game would refuse it, but its words are its set.json's.
    QJsonObject fruit = description({"apple", "pear", "plum", "grape"});
    fruit["id"] = QString::fromLatin1(kFruit);
    write(lab + "/fruta.ondileta", zipOf({{"set.json", json(fruit)}}));
    // A good set whose id is not asked for: the result must leave it out, which the count of two
    // checks.
    write(lab + "/familia.ondileta", setOf("La familia", kFamily, {"mother", "father", "sister", "brother"}));

    // The last id is in no file, and must be absent from the result rather than there with no
    // words.
    const QUuid colours = QUuid::fromString(QLatin1String(kColours)),
                fruitId = QUuid::fromString(QLatin1String(kFruit)),
                nowhere = QUuid::fromString(QLatin1String("11111111-2222-4333-8444-555555555555"));
    const QHash<QUuid, sets::SetWords> found = sets::setWords({{dir.filePath("missing"), sets::SetSource::OwnFolder},
                                                               {own, sets::SetSource::OwnFolder},
                                                               {dir.filePath("gone"), sets::SetSource::Folder},
                                                               {lab, sets::SetSource::Folder}},
                                                              {colours, fruitId, nowhere});
    EXPECT_EQ(found.size(), 2);
    EXPECT_EQ(found.value(colours).file, own + "/colores.ondileta") << "the first place's, as the game plays it";
    EXPECT_EQ(found.value(colours).words, kFour);
    EXPECT_EQ(found.value(fruitId).file, lab + "/fruta.ondileta");
    EXPECT_EQ(found.value(fruitId).words, (QStringList{"apple", "pear", "plum", "grape"}));
    EXPECT_FALSE(found.contains(nowhere));
}

// Two limits, each checked before the files past it are read: the number of sets in a folder, and
// the size of one set.
TEST(SetFinder, AFolderIsReadToItsCapAndASetPastTheLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString lab = dir.filePath("lab");
    const QByteArray set = setOf("Los colores", kColours, kFour);
    // Five more than the cap, each with its own id so that none is dropped as a double. The number
    // is padded to three digits so that order by name is order by number: unpadded, set10 would
    // come before set2, and the last one kept would not be set199.
    for (int i = 0; i < sets::kMostSetsAFolder + 5; ++i) {
        // One id a set, made of the number.
        QByteArray bytes = set;
        write(QStringLiteral("%1/set%2.ondileta").arg(lab).arg(i, 3, 10, QLatin1Char('0')),
              setOf("Set", QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')).toLatin1(),
                    kFour));
    }
    const Finding f = find({{lab, sets::SetSource::Folder}});
    EXPECT_EQ(int(f.kept.size()), sets::kMostSetsAFolder);
    EXPECT_EQ(f.kept.back().file, lab + "/set199.ondileta") << "the first by their names";
    EXPECT_EQ(f.lines, QStringList{lab + ": holds 205 word sets; only the first 200 by name are read"});

    // Past the set's limit by its size alone: a sparse file, of which no byte is read.
    QTemporaryDir other;
    QFile big(other.filePath("grande.ondileta"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte more than allowed, the smallest size that must be refused. Growing the file by
    // resize writes no data.
    ASSERT_TRUE(big.resize(sets::kMostSetBytes + 1));
    big.close();
    // Without any permission an attempt to open the file fails for an ordinary user, and the line
    // would then be another than the one on the limit expected below. Root can open it all the
    // same.
    ASSERT_EQ(::chmod(QFile::encodeName(big.fileName()).constData(), 0), 0);  // not even opened, where that shows
    const Finding g = find({{other.path(), sets::SetSource::Folder}});
    EXPECT_TRUE(g.kept.empty());
    EXPECT_EQ(g.lines, QStringList{big.fileName() + ": is over the limit of 64 MB"});
}

// A folder that does not answer (a network share gone) holds neither the caller nor the other
// folders: theirs come, and its own when it answers.
TEST(SetFinder, AFolderThatDoesNotAnswerDelaysItsOwnSetsAlone)
{
    QTemporaryDir dir;
    const QString share = dir.filePath("share"), own = dir.filePath("own");
    write(share + "/fruta.ondileta", setOf("La fruta", kFruit, {"apple", "pear", "plum", "grape"}));
    write(own + "/colores.ondileta", setOf("Los colores", kColours, kFour));
    std::mutex m;
    std::condition_variable cv;
    bool answers = false;
    std::vector<sets::FoundSet> found;
    bool done = false;
    {
        sets::SetFinder finder(
            {{share, sets::SetSource::Folder}, {own, sets::SetSource::OwnFolder}},
            [&](const sets::FoundSet &s) { found.push_back(s); }, {}, [&] { done = true; },
            [&](const sets::SetSource &s, int i, const auto &give, const auto &say) {
                // Stands in for the hanging share: its reading thread sleeps until the test lets
                // it answer, while the other folder is read at once.
                if (s.path == share) {
                    std::unique_lock lock(m);
                    cv.wait(lock, [&] { return answers; });
                }
                sets::readSource(s, i, give, say);
            });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !found.empty(); }, 20000)) << "the user's folder's set comes";
        EXPECT_EQ(found[0].title, "Los colores");
        // The share has still not answered, and the finder is done when every source is.
        EXPECT_FALSE(done);
        {
            // Changed under the lock, so that the change cannot fall between the reader's test of
            // the condition and its going to sleep, which would lose the notice.
            const std::lock_guard lock(m);
            answers = true;
        }
        cv.notify_all();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
        // The share's set came last but stands first, as its folder is first in the list.
        EXPECT_EQ(filesOf(finder.sets()), (QStringList{share + "/fruta.ondileta", own + "/colores.ondileta"}))
            << "in the sources' order, whenever each came";
    }

    // The finder gone while a folder still hangs: its end is not waited for, and nothing it finds
    // comes after. What the reading thread shares outlives the test, as it may the finder.
    struct Gate {
        // Held by a shared pointer that the reader copies, as locals of the test taken by
        // reference could be gone while the thread still uses them. The flag read is atomic
        // because the test polls it without the mutex.
        std::mutex m;
        std::condition_variable cv;
        bool answers = false;
        std::atomic<bool> read = false;
    };
    const auto gate = std::make_shared<Gate>();
    found.clear();
    {
        // The finder ends with this block while its reader still waits at the gate, which opens
        // further down. A destructor that waited for the thread would hang here for good.
        sets::SetFinder finder(
            {{share, sets::SetSource::Folder}}, [&](const sets::FoundSet &s) { found.push_back(s); }, {}, {},
            [gate](const sets::SetSource &s, int i, const auto &give, const auto &say) {
                {
                    std::unique_lock lock(gate->m);
                    gate->cv.wait(lock, [&] { return gate->answers; });
                }
                sets::readSource(s, i, give, say);
                // Set once readSource has returned, so when the test sees it the set has already
                // been given to the finder's side.
                gate->read = true;
            });
    }
    {
        const std::lock_guard lock(gate->m);
        gate->answers = true;
    }
    gate->cv.notify_all();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->read.load(); }, 20000));
    // Delivers whatever may still be queued for this thread, so that a set handed over too late
    // would show in found.
    QCoreApplication::processEvents();
    EXPECT_TRUE(found.empty());
}

// chooseSet takes the request as a file or as a title, and gives no set, with a line to say so,
// when neither fits. A request for nothing gives neither set nor line.
TEST(SetChoice, ASetIsChosenByItsFileOrItsTitle)
{
    const auto set = [](const char *file, const char *title, int source) {
        return sets::FoundSet{file, QUuid::createUuid(), title, 6, source};
    };
    // Two sets share the title Los colores, to show that the earlier one wins, and one title has a
    // slash in it, which must not make it a path.
    const std::vector<sets::FoundSet> found{set("/home/ana/sets/colores.ondileta", "Los colores", 0),
                                            set("/srv/juegos/fruta.ondileta", "La fruta", 1),
                                            set("/srv/juegos/colores.ondileta", "Los colores", 1),
                                            set("/srv/juegos/la fruta.ondileta", "Frutas / Fruit", 1),
                                            set("C:/Juegos/Animales.ondileta", "Ñandú y compañía", 2)};
    // A relative path is resolved against /srv/aula, so ../juegos/./fruta.ondileta is
    // /srv/juegos/fruta.ondileta. Titles are compared without case, outer spaces or the way
    // accents are composed. Paths with a drive letter ignore case and the kind of slash, but other
    // paths keep case: /srv/juegos/Fruta.ondileta finds nothing.
    struct Case {
        const char *asked;
        const char *file;  // empty: none chosen
    } cases[] = {
        {"/srv/juegos/colores.ondileta", "/srv/juegos/colores.ondileta"},
        {"../juegos/./fruta.ondileta", "/srv/juegos/fruta.ondileta"},
        {"Los colores", "/home/ana/sets/colores.ondileta"},  // the first of that title
        {"  los COLORES ", "/home/ana/sets/colores.ondileta"},
        {"Frutas / Fruit", "/srv/juegos/la fruta.ondileta"},
        {"ÑANDÚ Y COMPAÑÍA", "C:/Juegos/Animales.ondileta"},
        {"N\u0303andu\u0301 y compan\u0303i\u0301a", "C:/Juegos/Animales.ondileta"},  // accents typed apart
        {"c:\\juegos\\animales.ondileta", "C:/Juegos/Animales.ondileta"},
        {"/srv/juegos/Fruta.ondileta", ""},
        {"Los números", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        const sets::SetChoice choice = sets::chooseSet(found, QString::fromUtf8(c.asked), "/srv/aula");
        EXPECT_EQ(choice.set ? choice.set->file : QString(), QString::fromUtf8(c.file));
        // No line is due when a set was chosen or when nothing was asked; every other case must
        // repeat the request as it was typed.
        if (*c.file || !*c.asked) {
            EXPECT_TRUE(choice.line.isEmpty()) << choice.line.toStdString();
        } else {
            EXPECT_EQ(choice.line, QString::fromUtf8(c.asked) +
                                       ": no word set found has that file or that title; the animals are played");
        }
    }
}

}  // namespace
