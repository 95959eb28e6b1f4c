// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// JClic projects written by the test from the format, as a .jclic.zip and as a folder, brought into a draft.
#include "printers.h"
#include "jclicfixtures.h"
#include "setfixtures.h"
#include "sets/limits.h"
#include "wordmaker/jclicimport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using jclicfixtures::activity;
using jclicfixtures::bag;
using jclicfixtures::C;
using jclicfixtures::colouredPng;
using jclicfixtures::Media;
using jclicfixtures::Packing;
using jclicfixtures::project;
using jclicfixtures::write;

// One word the importer should give. The picture and sound names do two jobs: they are looked up
// in the case's media for the bytes to compare, and they must equal the source names the importer
// reports. A picture name must therefore be a key of that map, since at() throws on an absent one.
// An empty sound means the word must come without sound.
struct Expected {
    QString written = {}, picture = {}, sound = {};  // the media's names in the project
};

// A project together with all that the import should say of it. It is run as a zip and as a folder
// with the same expectations, so nothing here may depend on the packing or contain the path.
struct Case {
    const char *what;
    // Raw bytes and not a QString, since some cases hold no XML at all.
    QByteArray document;
    Media media;
    // Compared index by index, so the order counts as well as the content.
    std::vector<Expected> words;
    // Compared as a whole list: a line too many, a line missing or two lines swapped fails the
    // case.
    QStringList leftOut;  // each line's text, in English, in order
    QString refusal;      // its text after "PATH: ", or empty
};

// Picture cells shared by the cases. The dog and the cow bring a sound on the picture's side, the
// cat and the hen none, so a sound expected for the cat or the hen has to come from somewhere
// else.
const C dog{"dog.png", {}, "dog.wav"}, cat{"cat.png", {}, {}}, cow{"cow.png", {}, "cow.wav"}, hen{"hen.png", {}, {}};

// Builds a new map at each call, so a case can add, spoil or erase media in its own copy without
// touching another's.
Media animals()
{
    // The arguments differ from one medium to the next so that a mix-up shows when bytes are
    // compared: colouredPng(1) asks for {41, 30} and hue 47, colouredPng(4) for {44, 30} and hue
    // 188.
    return {{"dog.png", colouredPng(1)},    {"cat.png", colouredPng(2)},     {"cow.png", colouredPng(3)},
            {"hen.png", colouredPng(4)},    {"dog.wav", fixtures::wav(0.5)}, {"cow.wav", fixtures::wav(0.7)},
            {"hen.wav", fixtures::wav(0.3)}};
}

// What the document's media bag lists, kept apart from the bytes that animals() provides. A case
// can thus list a file that is not there, or have a cell name a file that is not listed.
const QStringList kAnimalMedia{"dog.png", "cat.png", "cow.png", "hen.png", "dog.wav", "cow.wav", "hen.wav"};

// The table behind the first test. Each entry follows the order of Case: what it is, document,
// media, words, lines left out, refusal. A new case needs no code of its own.
std::vector<Case> cases()
{
    const QString simple = u"@associations.SimpleAssociation"_s;
    const QString complex = u"@associations.ComplexAssociation"_s;
    std::vector<Case> list;
    // Cells pair by position here. The dog's sound comes from the picture's cell and the hen's
    // from the text's cell, so both sides must be searched; "  cat " must arrive as "cat".
    list.push_back(
        {"four pictures with their words, sounds on either side, a word with spaces round it",
         project({activity(simple, "Animales",
                           bag("primary", {dog, cat, cow, hen}) +
                               bag("secondary", {{{}, "dog"}, {{}, "  cat "}, {{}, "cow"}, {{}, "hen", "hen.wav"}}))},
                 kAnimalMedia),
         animals(),
         {{"dog", "dog.png", "dog.wav"},
          {"cat", "cat.png", {}},
          {"cow", "cow.png", "cow.wav"},
          {"hen", "hen.png", "hen.wav"}},
         {},
         {}});
    // Three ways to pair that are not by position. In "Lista", ids="1 0" sends primary cell 0,
    // "hen", to secondary cell 1, the cow's picture and sound; pairing by position would give it
    // hen.png and fail. In "Ids", "chick" meets hen.png through the shared id 7. The words come in
    // the order of the primary bag, whichever side holds the text.
    list.push_back(
        {"pairs given by relations, by the bag's ids and by the cells' ids, words on the left",
         project({activity(complex, "Relaciones",
                           bag("primary", {dog, cat}) + bag("secondary", {{{}, "cat"}, {{}, "dog"}}) +
                               u"<relations><relation primary=\"0\" secondary=\"1\"/>"
                               "<relation primary=\"1\" secondary=\"0\"/></relations>"_s),
                  activity(complex, "Lista",
                           bag("primary", {{{}, "hen"}, {{}, "cow"}}, " ids=\"1 0\"") + bag("secondary", {hen, cow})),
                  activity(complex, "Ids",
                           bag("primary", {{"hen.png", {}, {}, "7"}, {"cat.png", {}, {}, "3"}}) +
                               bag("secondary", {{{}, "kitten", {}, "3"}, {{}, "chick", {}, "7"}}))},
                 kAnimalMedia),
         animals(),
         {{"dog", "dog.png", "dog.wav"},
          {"cat", "cat.png", {}},
          {"hen", "cow.png", "cow.wav"},
          {"cow", "hen.png", {}},
          {"chick", "hen.png", {}},
          {"kitten", "cat.png", {}}},
         {},
         {}});
    // Identify takes its words from the solvedPrimary bag, cell by cell. The ids must not steer
    // it: the dog's cell has id 1, and used as an index that would fetch "cat".
    list.push_back(
        {"an identify activity and a memory game",
         project({activity("@panels.Identify", "Identifica",
                           bag("primary", {{"dog.png", {}, "dog.wav", "1"}, {"cat.png", {}, {}, "0"}}) +
                               bag("solvedPrimary", {{{}, "dog"}, {{}, "cat"}})),
                  activity("@memory.MemoryGame", "Memoria",
                           bag("primary", {cow, hen}) + bag("secondary", {{{}, "cow"}, {{}, "hen"}}))},
                 kAnimalMedia),
         animals(),
         {{"dog", "dog.png", "dog.wav"}, {"cat", "cat.png", {}}, {"cow", "cow.png", "cow.wav"}, {"hen", "hen.png", {}}},
         {},
         {}});
    // An activity with no usable pair gets one line for the whole of it, while an activity with at
    // least one good pair gets a line for each bad pair. Pairs are counted from 1 in the text, so
    // the cells at index 1 of "Mezcla" are "pair 2".
    list.push_back(
        {"a text-only activity, a puzzle, and a text pair among pictures",
         project({activity(simple, "Palabras",
                           bag("primary", {{{}, "uno"}, {{}, "dos"}}) + bag("secondary", {{{}, "one"}, {{}, "two"}})),
                  activity("@puzzles.DoublePuzzle", "Puzle", bag("primary", {dog})),
                  activity(simple, "Mezcla",
                           bag("primary", {dog, {{}, "tres"}}) + bag("secondary", {{{}, "dog"}, {{}, "three"}}))},
                 kAnimalMedia),
         animals(),
         {{"dog", "dog.png", "dog.wav"}},
         {"the activity 'Palabras' is left out: it has no pair of a picture with a word",
          "the activity 'Puzle' is left out: its kind (@puzzles.DoublePuzzle) has no pairs of a picture "
          "and a word",
          "pair 2 of the activity 'Mezcla' is left out: it is not a picture with a word"},
         {}});
    // Both files keep their proper beginning and are padded with zeros. The padding alone equals
    // the limit, so with the real bytes before it the total is over, and size is the one thing
    // wrong with them.
    Media tooBig = animals();
    tooBig["cow.png"] = colouredPng(3) + QByteArray(qsizetype(sets::kMostPictureBytes), '\0');
    tooBig["dog.wav"] = fixtures::wav(0.5) + QByteArray(qsizetype(sets::kMostSoundBytes), '\0');
    // The two failures weigh differently: a word cannot do without its picture and is dropped, but
    // it can do without its sound and is kept. The lines follow the order of the words, not the
    // kind of failure.
    list.push_back(
        {"a picture and a sound past their limits",
         project(
             {activity(simple, "Grandes", bag("primary", {dog, cow}) + bag("secondary", {{{}, "dog"}, {{}, "cow"}}))},
             kAnimalMedia),
         tooBig,
         {{"dog", "dog.png", {}}},
         {"the word 'dog' is taken without sound: 'dog.wav' is over the limit of 8 MB",
          "the word 'cow' of the activity 'Grandes' is left out: its picture 'cow.png' is over the limit of 8 MB"},
         {}});
    Media withMidi = animals();
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first one, after four bytes. The name is not in kAnimalMedia, so the importer has to find
    // the file by the name in the cell.
    withMidi["cat.mid"] = QByteArray("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    // cellXml() puts the text between <p> and </p> as it stands, so markup inside it becomes real
    // markup. The second text turns into <p>ice</p><p> cream</p>, and must be read as "ice cream"
    // with one space, not two.
    list.push_back(
        {"words in styled runs and in two paragraphs, a sound of a kind the game cannot play",
         project({activity(simple, "Estilos",
                           bag("primary", {dog, {"cat.png", {}, "cat.mid"}}) +
                               bag("secondary", {{{}, "d<span style=\"b\">o</span>g"}, {{}, "ice</p><p> cream"}}))},
                 kAnimalMedia),
         withMidi,
         {{"dog", "dog.png", "dog.wav"}, {"ice cream", "cat.png", {}}},
         {"the word 'ice cream' is taken without sound: 'cat.mid' is not WAV, MP3 or Ogg"},
         {}});
    // The erased files are still listed in the document's media bag, which is what makes them
    // missing and not merely unnamed.
    Media withoutSome = animals();
    withoutSome.erase("cat.png");
    withoutSome.erase("cow.wav");
    // The name still ends in .png, yet the expected line says it is not PNG: the kind is judged by
    // the bytes, not by the name.
    withoutSome["hen.png"] = "BM not a picture the game shows";
    list.push_back({"a missing picture, a missing sound, a picture of a kind the game cannot show",
                    project({activity(simple, "Animales",
                                      bag("primary", {dog, cat, cow, hen}) +
                                          bag("secondary", {{{}, "dog"}, {{}, "cat"}, {{}, "cow"}, {{}, "hen"}}))},
                            kAnimalMedia),
                    withoutSome,
                    {{"dog", "dog.png", "dog.wav"}, {"cow", "cow.png", {}}},
                    {"the word 'cat' of the activity 'Animales' is left out: its picture 'cat.png' is missing",
                     "the word 'cow' is taken without sound: 'cow.wav' is missing",
                     "the word 'hen' of the activity 'Animales' is left out: its picture 'hen.png' is not PNG, JPEG, "
                     "GIF or SVG"},
                    {}});
    // In the folder packing "../secret.png" leads to a real file, which the test puts above the
    // project. The expected reason is that it is not read, rather than that it is missing, so the
    // name must be turned down before the file is looked for. The drive path must be refused on
    // systems without drives too.
    list.push_back(
        {"media named outside the project: a parent folder, an absolute path, a drive",
         project({activity(simple, "Fuera",
                           bag("primary", {dog,
                                           {"../secret.png"},
                                           {"/etc/secret.png"},
                                           {"C:/secret.png"},
                                           {"cat.png", {}, "../secret.wav"}}) +
                               bag("secondary", {{{}, "dog"}, {{}, "up"}, {{}, "root"}, {{}, "drive"}, {{}, "cat"}}))},
                 kAnimalMedia),
         animals(),
         {{"dog", "dog.png", "dog.wav"}, {"cat", "cat.png", {}}},
         {"the word 'up' of the activity 'Fuera' is left out: its picture '../secret.png' is not read: "
          "it is outside the project or a link",
          "the word 'root' of the activity 'Fuera' is left out: its picture '/etc/secret.png' is not "
          "read: it is outside the project or a link",
          "the word 'drive' of the activity 'Fuera' is left out: its picture 'C:/secret.png' is not "
          "read: it is outside the project or a link",
          "the word 'cat' is taken without sound: '../secret.wav' is not read: it is outside the project "
          "or a link"},
         {}});
    // Words are compared without regard to case and across activities, and the first one taken
    // stays: "Dog" in "Dos" gives way to "dog" from "Uno". The long text has 30 characters against
    // a limit of 24.
    list.push_back(
        {"the same word twice, and words the game cannot show",
         project({activity(simple, "Uno", bag("primary", {dog, cat}) + bag("secondary", {{{}, "dog"}, {{}, "cat 🐱"}})),
                  activity(simple, "Dos",
                           bag("primary", {cow, hen, dog}) +
                               bag("secondary", {{{}, "Dog"}, {{}, "a hen that lays eggs every day"}, {{}, "dog"}}))},
                 kAnimalMedia),
         animals(),
         {{"dog", "dog.png", "dog.wav"}},
         {"the word 'cat 🐱' of the activity 'Uno' is left out: it must have 1 to 24 letters, spaces, "
          "hyphens or apostrophes",
          "the word 'Dog' of the activity 'Dos' is left out: it was already taken from the activity 'Uno'",
          "the word 'a hen that lays eggs every day' of the activity 'Dos' is left out: it must have 1 to "
          "24 letters, spaces, hyphens or apostrophes",
          "the word 'dog' of the activity 'Dos' is left out: it was already taken from the activity 'Uno'"},
         {}});
    // A refusal does not empty the list of what was left out: both activities still have their
    // lines, which explain why nothing remained.
    list.push_back(
        {"no pair of a picture with a word",
         project({activity(simple, "Palabras", bag("primary", {{{}, "uno"}}) + bag("secondary", {{{}, "one"}})),
                  activity("@text.Complete", "Texto", {})},
                 {}),
         {},
         {},
         {"the activity 'Palabras' is left out: it has no pair of a picture with a word",
          "the activity 'Texto' is left out: its kind (@text.Complete) has no pairs of a picture and a word"},
         "it has no pair of a picture with a word"});
    // The refusal differs from the one above: here a pair of a picture with a word exists, but its
    // picture is missing. Nothing is listed in the media bag, so the file is sought under the
    // cell's own name.
    list.push_back(
        {"pairs, none of which can be taken",
         project({activity(simple, "Animales", bag("primary", {cat}) + bag("secondary", {{{}, "cat"}}))}, {}),
         {},
         {},
         {"the word 'cat' of the activity 'Animales' is left out: its picture 'cat.png' is missing"},
         "none of its pairs of a picture with a word can be taken"});
    list.push_back({"not XML at all",
                    "Clic 3.0 \x01\x02 not a document",
                    {},
                    {},
                    {},
                    "not a JClic project: not valid XML (line 1)"});
    // This parses as XML, so the refusal has to come from the name of the root element, which it
    // quotes.
    list.push_back({"XML of something else",
                    "<?xml version=\"1.0\"?>\n<set><word/></set>",
                    {},
                    {},
                    {},
                    "not a JClic project: its document is <set>"});
    // The pair and its media would do in a project of the default version, so the version is the
    // sole cause of the refusal.
    list.push_back({"a project of a version before the format's",
                    project({activity(simple, "Animales", bag("primary", {dog}) + bag("secondary", {{{}, "dog"}}))},
                            kAnimalMedia, "0.0.9"),
                    animals(),
                    {},
                    {},
                    "a JClic project of an old version (0.0.9) that cannot be read"});
    return list;
}

// The two packings must give the same words and lines; only the path before a refusal differs. An
// ASSERT that fails here leaves the whole test, so the cases after it are not run.
TEST(JClicImport, EachProjectIsTakenAsItsPairsSayAsAZipAndAsAFolder)
{
    for (const Case &c : cases())
        for (const Packing packing : {Packing::Zip, Packing::Folder}) {
            SCOPED_TRACE(std::string(c.what) + (packing == Packing::Zip ? " (zip)" : " (folder)"));
            // A new folder for each run, removed at the end of it, so no case can find the media
            // of the one before.
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            // What a medium named outside the project would find, were it read.
            for (const char *outside : {"secret.png", "secret.wav"}) {
                // The file object ends with each turn of the loop, which closes and flushes it
                // before the import starts.
                QFile f(dir.filePath(outside));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                // Real picture and sound bytes, so that if they were read they would pass as media
                // and the expected lines would not come out.
                f.write(QByteArray(outside).endsWith(".png") ? colouredPng(9) : fixtures::wav(0.2));
            }
            const QString path = write(dir, packing, c.document, c.media);
            const wordmaker::Imported got = wordmaker::importJClic(path);

            EXPECT_EQ(got.refusal, c.refusal.isEmpty() ? QString() : path + u": "_s + c.refusal);
            EXPECT_EQ(got.leftOut, c.leftOut);
            // It has to stop the test here, because the loop below indexes got.words by the
            // expected count.
            ASSERT_EQ(got.words.size(), c.words.size());
            QStringList taken;
            for (size_t i = 0; i < c.words.size(); ++i) {
                const Expected &want = c.words[i];
                const wordmaker::DraftWord &word = got.words[i];
                EXPECT_EQ(word.written, want.written);
                // Compared whole but not printed: a picture's bytes say nothing to the reader.
                EXPECT_TRUE(word.picture == c.media.at(want.picture)) << want.written.toStdString();
                EXPECT_EQ(word.pictureFormat, QByteArray("png"));
                EXPECT_EQ(word.pictureSource, want.picture);
                // A word without sound must have empty bytes, not just an empty name; the lookup
                // is skipped then, as there is no key to look for.
                EXPECT_TRUE(word.sound == (want.sound.isEmpty() ? QByteArray() : c.media.at(want.sound)))
                    << want.written.toStdString() << " has a sound of " << word.sound.size() << " bytes";
                // When the cell names a sound that was turned down, as with cat.mid, the source
                // must be empty as well.
                EXPECT_EQ(word.soundSource, want.sound);
            }
            // One line a word, naming where it came from.
            EXPECT_EQ(got.taken.size(), qsizetype(c.words.size()));
            // Bounded by both sizes, since the check above reports a wrong count but lets the test
            // go on.
            for (qsizetype i = 0; i < got.taken.size() && i < qsizetype(c.words.size()); ++i)
                EXPECT_TRUE(got.taken[i].startsWith(u"the word '"_s + c.words[size_t(i)].written + u"' comes from "_s))
                    << got.taken[i].toStdString();
        }
}

// The test above checks only how each taken line begins; this one fixes the whole text, with the
// activity's name, and the order of the lines.
TEST(JClicImport, TheTakenLinesNameTheActivity)
{
    QTemporaryDir dir;
    const Media media = animals();
    const QString path =
        write(dir, Packing::Folder,
              project({activity("@memory.MemoryGame", "Memoria",
                                bag("primary", {dog, cat}) + bag("secondary", {{{}, "dog"}, {{}, "cat"}}))},
                      kAnimalMedia),
              media);
    EXPECT_EQ(wordmaker::importJClic(path).taken, QStringList({"the word 'dog' comes from the activity 'Memoria'",
                                                               "the word 'cat' comes from the activity 'Memoria'"}));
}

// A zip that would unpack an entry outside wherever it is unpacked is refused whole, as a word
// set's is, and so is a link in it.
TEST(JClicImport, AZipWithAnEntryOutsideItOrALinkIsRefused)
{
    // The document is a proper project whose picture bears the same name as the first bad entry,
    // so that entry is one the import would want.
    const QByteArray document = project({activity("@associations.SimpleAssociation", "Animales",
                                                  bag("primary", {{"../dog.png"}}) + bag("secondary", {{{}, "dog"}}))},
                                        {"../dog.png"});
    struct Bad {
        fixtures::Entry entry;
        const char *line;
    };
    // The second entry has a name that stays inside the zip, so its refusal must come from its
    // being a link.
    for (const Bad &bad : {Bad{{"../dog.png", colouredPng(1)}, "the entry '../dog.png'"},
                           Bad{{"dog.png", "/etc/passwd", true, true}, "the entry 'dog.png'"}}) {
        SCOPED_TRACE(bad.line);
        QTemporaryDir dir;
        const QString path = dir.filePath("animales.jclic.zip");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fixtures::zipOf({{"animales.jclic", document}, bad.entry}));
        // The import opens the file by its path, so the bytes must have left this object's buffer
        // first.
        f.close();
        const wordmaker::Imported got = wordmaker::importJClic(path);
        // Only the path and the entry's name are fixed; the reason that follows may be reworded
        // without breaking the test.
        EXPECT_TRUE(got.refusal.startsWith(path + u": "_s + QString::fromUtf8(bad.line))) << got.refusal.toStdString();
        EXPECT_TRUE(got.words.empty());
    }
}

// A folder's project reads nothing a link leads to, inside the folder or out of it.
TEST(JClicImport, AFolderProjectFollowsNoLink)
{
    QTemporaryDir dir;
    const Media media = animals();
    const QString path =
        write(dir, Packing::Folder,
              project({activity("@associations.SimpleAssociation", "Animales",
                                bag("primary", {dog, {"link.png"}, {"inside.png"}, {"sub/cat.png"}}) +
                                    bag("secondary", {{{}, "dog"}, {{}, "cat"}, {{}, "cow"}, {{}, "hen"}}))},
                      kAnimalMedia),
              media);
    // Lies in the temporary folder, one level above the project's own, and holds a real picture,
    // so the link to it is the one reason not to take it.
    QFile outside(dir.filePath("secret.png"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(colouredPng(9));
    outside.close();
    // The links go beside the document, where the cells' names are resolved from.
    const QString folder = QFileInfo(path).path();
    ASSERT_TRUE(QFile::link(dir.filePath("secret.png"), folder + "/link.png"));
    // Its target is dog.png, a file of the project that is taken under its own name; reached
    // through a link it must still be refused.
    ASSERT_TRUE(QFile::link(folder + "/dog.png", folder + "/inside.png"));
    // Here the link is a folder on the way and the last part of the path is an ordinary file, so
    // looking at the last part alone would not find it.
    ASSERT_TRUE(QFile::link(dir.path(), folder + "/sub"));
    // Gives sub/cat.png something to lead to: through the link it is this file. Without it the
    // picture would be missing, and the line would give another reason.
    QFile cat(dir.filePath("cat.png"));
    ASSERT_TRUE(cat.open(QIODevice::WriteOnly));
    cat.write(colouredPng(2));
    cat.close();
    const wordmaker::Imported got = wordmaker::importJClic(path);
    ASSERT_EQ(got.words.size(), 1u);
    EXPECT_EQ(got.words[0].written, "dog");
    EXPECT_EQ(got.leftOut,
              QStringList({"the word 'cat' of the activity 'Animales' is left out: its picture 'link.png' is not "
                           "read: it is outside the project or a link",
                           "the word 'cow' of the activity 'Animales' is left out: its picture 'inside.png' is not "
                           "read: it is outside the project or a link",
                           "the word 'hen' of the activity 'Animales' is left out: its picture 'sub/cat.png' is not "
                           "read: it is outside the project or a link"}));
}

// Refusals of the file as a whole, each with its exact text, since the user's next step depends on
// the reason.
TEST(JClicImport, WhatIsNoProjectIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    struct File {
        const char *name;
        QByteArray bytes;
        QString refusal;
    };
    const std::vector<File> files{
        {"nada.jclic", {}, "not a JClic project: not valid XML (line 1)"},
        {"vacio.jclic.zip", fixtures::zipOf({{"leeme.txt", "hola"}}), "not a JClic project: the zip holds no .jclic"},
        {"roto.jclic.zip", QByteArray("PK\x03\x04 broken", 12), "is not a zip file that can be read"},
        {"viejo.pac", "Clic 3", "a JClic project of an old version (Clic 3) that cannot be read"},
    };
    for (const File &file : files) {
        SCOPED_TRACE(file.name);
        QFile f(dir.filePath(file.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file.bytes);
        f.close();
        const wordmaker::Imported got = wordmaker::importJClic(dir.filePath(file.name));
        EXPECT_EQ(got.refusal, dir.filePath(file.name) + u": "_s + file.refusal);
        EXPECT_TRUE(got.words.empty());
    }
    // This file was never written: failing to open it must be told apart from opening something
    // that is no project.
    EXPECT_EQ(wordmaker::importJClic(dir.filePath("absent.jclic")).refusal,
              dir.filePath("absent.jclic") + u": cannot be opened"_s);
}

// The zip's document found by its kind where it is not named after the zip, in a folder of the zip
// whose media are beside it.
TEST(JClicImport, AZipsDocumentIsFoundInAFolderOfItWithItsMedia)
{
    QTemporaryDir dir;
    // Neither the zip's name nor its top level points to granja/granja.jclic, so the document has
    // to be found by its ending.
    const QString path = dir.filePath("descarga.zip");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray dogPicture = colouredPng(1);
    // project() writes one string as both name and file, so the entry whose two differ is inserted
    // by hand. The path runs from the cell's "perro" to the file fotos\perro.png, and from there,
    // with the backslash read as a separator and the document's folder put before it, to
    // granja/fotos/perro.png.
    f.write(
        fixtures::zipOf({{"granja/granja.jclic",
                          project({activity("@associations.SimpleAssociation", "Granja",
                                            bag("primary", {{"perro", {}, {}}}) + bag("secondary", {{{}, "dog"}}))},
                                  {})
                              .replace("<mediaBag>", "<mediaBag><media name=\"perro\" file=\"fotos\\perro.png\"/>")},
                         {"granja/fotos/perro.png", dogPicture},
                         {"leeme.txt", "hola"}}));
    f.close();
    const wordmaker::Imported got = wordmaker::importJClic(path);
    EXPECT_EQ(got.refusal, QString());
    ASSERT_EQ(got.words.size(), 1u);
    EXPECT_TRUE(got.words[0].picture == dogPicture);
    // The source is kept as the project spells it, backslash included, and is neither the medium's
    // name nor the entry's path in the zip.
    EXPECT_EQ(got.words[0].pictureSource, "fotos\\perro.png");
}

}  // namespace
