// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word maker's library of pictures: the shipped index and pictures as the game reads them, a
// typed word matched, and a table's row with no picture brought in with the library's one.
#include "printers.h"
#include "places/places.h"
#include "sets/setmedia.h"
#include "sets/setreader.h"
#include "sets/svgsize.h"
#include "wordmaker/picturelibrary.h"
#include "wordmaker/tableimport.h"
#include "wordmakerfixtures.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using wordfixtures::words;
using wordfixtures::WordsRun;

// The copy the build makes where the word maker built here finds it.
const QString kLibrary = QStringLiteral(ONDILETA_PICTURE_LIBRARY_BUILT);

// Loads the shipped library at the first call and gives the same const object to every test in
// this process that asks. The tests keep references into it, so it has to outlive them, which a
// function's static does.
const wordmaker::PictureLibrary &library()
{
    static const wordmaker::PictureLibrary shipped = wordmaker::PictureLibrary::load(kLibrary);
    return shipped;
}

// Keeps the matches in the order they were given, so that comparing two lists of words also
// compares the ranking.
QStringList wordsOf(const std::vector<wordmaker::PictureMatch> &matches)
{
    QStringList words;
    for (const wordmaker::PictureMatch &m : matches) words << m.word;
    return words;
}

// Has to return void, because ASSERT_TRUE returns from the function it stands in. A failure here
// is recorded but leaves only this helper, and the calling test goes on. The QFile closes as it
// goes out of scope, so the bytes are on hand for whatever reads the path next.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

}  // namespace

// The program finds the copy the build made from its own folder, as the installed one finds its own.
TEST(PictureLibrary, TheProgramFindsTheLibraryBesideIt)
{
    // The starting point is the folder that holds the words program, not the program's own path.
    // The two sides are compared as text, so the build's path is cleaned first: a ".." or a
    // doubled separator in it would otherwise fail the test.
    EXPECT_EQ(places::pictureLibrary(QFileInfo(QStringLiteral(ONDILETA_WORDS)).absolutePath()),
              QDir::cleanPath(kLibrary));
    // With no program folder there is no library: an empty path comes back, not one relative to
    // the current folder.
    EXPECT_TRUE(places::pictureLibrary({}).isEmpty());
}

// Goes through the index once with two sets: the words seen so far, folded so that "Dog" and "dog"
// count as one, and the topics met. The first finds a repeated word at its second entry; the
// second is compared with the whole list after the loop.
TEST(PictureLibrary, TheIndexNamesAFewHundredWordsEachOnceWithItsPictureAndTopic)
{
    const std::vector<wordmaker::LibraryPicture> &pictures = library().pictures();
    // A library that did not load stops the test here and shows its path, before the loop can run
    // over nothing.
    ASSERT_GE(pictures.size(), 300u) << kLibrary.toStdString();
    const QSet<QString> topics{"animals",   "colours",    "food",    "fruit",     "clothes",
                               "the body",  "the family", "school",  "the house", "toys",
                               "transport", "weather",    "numbers", "jobs",      "sports"};
    QSet<QString> seen, topicsSeen;
    for (const wordmaker::LibraryPicture &p : pictures) {
        SCOPED_TRACE(p.word.toStdString());
        // The word is looked up before it is added; the other way round every word would find
        // itself.
        EXPECT_FALSE(seen.contains(p.word.toCaseFolded())) << "twice in the index";
        seen.insert(p.word.toCaseFolded());
        EXPECT_TRUE(topics.contains(p.topic)) << p.topic.toStdString();
        topicsSeen.insert(p.topic);
        // An entry's file is a name within the library's folder, so it is resolved against that
        // folder, not the current one.
        EXPECT_TRUE(QFileInfo(QDir(kLibrary).filePath(p.file)).isFile()) << p.file.toStdString();
        EXPECT_FALSE(p.name.isEmpty());
        EXPECT_FALSE(p.author.isEmpty());
    }
    // The loop has shown that each topic used is in the list; this adds that each topic in the
    // list is used. A topic added to or dropped from the index needs the list above changed with
    // it.
    EXPECT_EQ(topicsSeen, topics);
}

// Each picture is one the game shows: an SVG it sizes, and drawn, something on a clear ground.
TEST(PictureLibrary, EveryPictureReadsAndDrawsAsTheGameReadsPictures)
{
    // Lists the folder instead of the index, so an SVG that no entry names is read and drawn as
    // well.
    const QStringList files = QDir(kLibrary).entryList({QStringLiteral("*.svg")}, QDir::Files);
    ASSERT_GE(files.size(), 300);
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QDir(kLibrary).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::optional<QSize> size = sets::svgSize(bytes);
        // An assertion, since the size is dereferenced next. It leaves the whole test, so files
        // after the first one without a size are not looked at in that run.
        ASSERT_TRUE(size);
        EXPECT_TRUE(size->width() > 0 && size->height() > 0);
        const std::optional<sets::Picture> read = sets::readPicture(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->format, QByteArray("svg"));
        const QImage drawn = sets::drawSvg(bytes, {96, 96});
        ASSERT_FALSE(drawn.isNull());
        // Counts each pixel that is not wholly clear, however faint. In whole numbers 96 * 96 / 50
        // is 184, so a picture needs at least 185 such pixels, about one in fifty of a 96 by 96
        // square.
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) inked += qAlpha(drawn.pixel(x, y)) > 0;
        EXPECT_GT(inked, 96 * 96 / 50) << "hardly anything drawn";
    }
}

// What a teacher types, and the library's words offered for it, the best first.
TEST(PictureLibrary, AWordMatchesAsTheTeacherTypesIt)
{
    struct Case {
        const char *typed;
        QStringList first;  // the first matches, in order
    };
    // Some rows change several things at once: "Dógs" differs from "dog" by a capital, an accent
    // and a plural, and "puppies" is the plural of another name. "bus" and "glasses" end in s and
    // must still find themselves.
    const Case cases[] = {
        {"dog", {"dog"}},
        {"Dog", {"dog"}},
        {"  DOG ", {"dog"}},
        {"dogs", {"dog"}},
        {"Dógs", {"dog"}},
        {"puppy", {"dog"}},  // another name
        {"puppies", {"dog"}},
        {"perro", {}},
        {"", {}},
        {"ice cream", {"ice cream"}},
        {"Ice-Cream", {"ice cream"}},
        {"T-shirt", {"t-shirt"}},
        {"t shirt", {"t-shirt"}},
        {"tshirt", {"t-shirt"}},
        {"cherry", {"cherry"}},
        {"cherries", {"cherry"}},
        {"peaches", {"peach"}},
        {"strawberries", {"strawberry"}},
        {"bus", {"bus"}},
        {"glasses", {"glasses"}},
        {"tomáto", {"tomato"}},
        {"cup", {"cup", "trophy"}},       // the word before another's other name
        {"cat", {"cat", "caterpillar"}},  // the word before a word it begins
        {"ice", {"ice cream", "ice skating"}},
        {"aeroplane", {"aeroplane"}},
        {"airplane", {"aeroplane"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QStringList found = wordsOf(library().matches(QString::fromUtf8(c.typed)));
        // Only the start of the result is compared: for "cup" the first two must be "cup" and
        // "trophy", and whatever follows is free. Too few matches fail, as mid then gives a
        // shorter list. An empty expectation needs its own branch, because the first zero matches
        // of any result would equal it.
        if (c.first.isEmpty()) EXPECT_TRUE(found.isEmpty()) << found.join(u',').toStdString();
        else EXPECT_EQ(found.mid(0, c.first.size()), c.first) << found.join(u',').toStdString();
    }
}

// Looks at the matches themselves, not just their words: no file may come twice for one typed
// word, and the best match carries the picture's bytes, topic and credit.
TEST(PictureLibrary, EachMatchHasItsPictureOnceAndItsCredit)
{
    const std::vector<wordmaker::PictureMatch> football = library().matches(QStringLiteral("football"));
    ASSERT_FALSE(football.empty());
    EXPECT_EQ(football[0].word, QStringLiteral("football"));
    QSet<QString> files;
    for (const wordmaker::PictureMatch &m : football) {
        EXPECT_FALSE(files.contains(m.file)) << m.file.toStdString() << " offered twice";
        files.insert(m.file);
    }
    const std::vector<wordmaker::PictureMatch> dog = library().matches(QStringLiteral("dog"));
    // Stops before dog[0] would read past the end of an empty vector.
    ASSERT_FALSE(dog.empty());
    // A match's file opens as it stands, whereas an index entry's file has to be joined to the
    // library's folder first.
    QFile file(dog[0].file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(dog[0].svg, file.readAll());
    EXPECT_EQ(dog[0].topic, QStringLiteral("animals"));
    EXPECT_TRUE(dog[0].attribution.contains(QStringLiteral("OpenMoji, CC BY-SA 4.0")))
        << dog[0].attribution.toStdString();
    EXPECT_TRUE(dog[0].attribution.contains(QStringLiteral("\"dog\""))) << dog[0].attribution.toStdString();
}

// A real folder with nothing in it and an empty path both load as an empty library, and asking
// that library for a word gives no matches.
TEST(PictureLibrary, AFolderWithoutAnIndexIsAnEmptyLibrary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(wordmaker::PictureLibrary::load(dir.path()).isEmpty());
    EXPECT_TRUE(wordmaker::PictureLibrary::load({}).isEmpty());
    EXPECT_TRUE(wordmaker::PictureLibrary::load(dir.path()).matches(QStringLiteral("dog")).empty());
}

// A row with no picture takes the library's best one, and says so; one with its own keeps it; a word
// the library has no picture for is left out as before.
TEST(PictureLibrary, ATableRowWithoutAPictureTakesTheLibrarysOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("own.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
              "<rect width=\"40\" height=\"30\" fill=\"red\"/></svg>");
    // The rows differ in what follows the word: nothing at all, a picture named relative to the
    // table, or a separator with an empty field after it. "perro" has neither a picture of its own
    // nor one in the library.
    writeFile(dir.filePath("farm.csv"), "dogs\ncat;own.svg\nice cream;\nbanana\nperro\n");
    const wordmaker::Imported imported = wordmaker::importTable(dir.filePath("farm.csv"), &library());
    // Five rows give four words, "perro" being the one left out. The indexes below rely on this
    // count.
    ASSERT_EQ(imported.words.size(), 4u);
    const wordmaker::DraftWord &dog = imported.words[0];
    // The word stays as the teacher wrote it, "dogs", although its picture was found under "dog".
    EXPECT_EQ(dog.written, QStringLiteral("dogs"));
    EXPECT_EQ(dog.pictureFormat, QByteArray("svg"));
    EXPECT_EQ(dog.picture, library().matches(QStringLiteral("dog"))[0].svg);
    EXPECT_TRUE(dog.attribution.contains(QStringLiteral("OpenMoji"))) << dog.attribution.toStdString();
    EXPECT_TRUE(imported.words[1].attribution.isEmpty());
    // The cat's row names its own file, so the source is that file beside the table and there is
    // no library credit, even though the library has a cat.
    EXPECT_EQ(imported.words[1].pictureSource, dir.filePath("own.svg"));
    EXPECT_EQ(imported.leftOut.size(), 1);
    // value(0) gives an empty string when the list is empty, so a wrong count above, which does
    // not stop the test, cannot lead to a read out of range here.
    EXPECT_TRUE(imported.leftOut.value(0).contains(QStringLiteral("perro")))
        << imported.leftOut.join('\n').toStdString();
    // With no library, as before: every row without its picture is left out.
    EXPECT_EQ(wordmaker::importTable(dir.filePath("farm.csv")).words.size(), 1u);
}

// Runs the words program's import on a table and reads the saved set back with the sets reader, so
// the credits are checked as they stand in the file.
TEST(PictureLibrary, ImportSavesTheLibrarysPicturesWithTheirCreditInTheLicence)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath("fruit.csv"), "word,picture\nbanana,\napple,\npear,\ncherries,\n");
    const WordsRun imported =
        words({"import", dir.filePath("fruit.csv"), "-o", dir.filePath("fruit.ondileta"), "--licence", "CC-BY-SA-4.0"});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("'banana', picture from the library: \"banana\"")))
        << imported.out.toStdString();
    const sets::ReadSet read = sets::readSetFile(dir.filePath("fruit.ondileta"));
    ASSERT_TRUE(read.set);
    // The table has five lines, but its heading "word,picture" does not become a word.
    ASSERT_EQ(read.set->words.size(), 4u);
    const QString licence = read.set->licence;
    // The licence given on the command line comes first, and the pictures' credits follow after ";
    // ".
    EXPECT_TRUE(licence.startsWith(QStringLiteral("CC-BY-SA-4.0; "))) << licence.toStdString();
    // The credit quotes the picture's own name, which need not be the word: "apple" is credited as
    // "red apple".
    for (const char *name : {"\"banana\"", "\"red apple\"", "\"pear\"", "\"cherries\""})
        EXPECT_TRUE(licence.contains(QString::fromUtf8(name))) << name << " in " << licence.toStdString();
    EXPECT_TRUE(licence.contains(QStringLiteral("OpenMoji, CC BY-SA 4.0"))) << licence.toStdString();
    for (const sets::Word &word : read.set->words) EXPECT_EQ(word.pictureFormat, QByteArray("svg"));
}

// Pins what a script relies on: one match to a line, the best first, and an exit status that tells
// a word without matches from a wrong call.
TEST(PictureLibrary, PicturesListsTheMatchesForAScript)
{
    const WordsRun dogs = words({"pictures", "Dogs"});
    EXPECT_EQ(dogs.status, 0) << dogs.err.toStdString();
    // Skipping empty parts drops the one that the last line's newline would leave.
    const QStringList lines = dogs.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // Three fields parted by tabs: the word, the path of its picture and the credit.
    const QStringList fields = lines[0].split(u'\t');
    ASSERT_EQ(fields.size(), 3) << lines[0].toStdString();
    EXPECT_EQ(fields[0], QStringLiteral("dog"));
    EXPECT_TRUE(QFileInfo(fields[1]).isFile()) << fields[1].toStdString();
    EXPECT_TRUE(fields[2].contains(QStringLiteral("OpenMoji, CC BY-SA 4.0")));

    // A word with no match ends with status 1, nothing on the output and the word named among the
    // errors, so a script reading the output gets no stray line.
    const WordsRun none = words({"pictures", "perro"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(QStringLiteral("perro"))) << none.err.toStdString();
    // Exactly one word is taken; none or two is a wrong call, status 2.
    EXPECT_EQ(words({"pictures"}).status, 2);
    EXPECT_EQ(words({"pictures", "a", "b"}).status, 2);
}
