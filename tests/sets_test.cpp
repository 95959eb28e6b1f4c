// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word sets: a .ondileta file read whole, the bad ones each refused or cut down with its line,
// the limits held against archives that lie, set.json against the schema, and a set's questions.
#include "printers.h"
#include "schemacheck.h"
#include "setfixtures.h"
#include "sets/archive.h"
#include "sets/limits.h"
#include "sets/setquestions.h"
#include "sets/setreader.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace fixtures;
using sets::Fault;

// The name handed to the reader along with bytes made in memory. Nothing on disk is opened through
// it, so its one effect is on the lines, which must begin with it and a colon.
const QString kFile = QStringLiteral("colores.ondileta");
// Four is the fewest words a set may keep. Taking one of them away therefore gets the set refused,
// while a bad fifth word leaves a playable set of just these, in this order.
const QStringList kFour{"red", "blue", "green", "yellow"};

sets::ReadSet readEntries(const std::vector<Entry> &entries) { return sets::readSet(zipOf(entries), kFile); }

// Every line names the file, and the refusal's line is the last.
void expectLinesNameTheFile(const sets::ReadSet &read)
{
    // With no lines the loop runs zero times and passes, so a caller that expects a line has to
    // check the count itself first.
    for (const QString &line : read.lines()) EXPECT_TRUE(line.startsWith(kFile + ":")) << line.toStdString();
}

// Reads one set that uses the optional fields, two fields the reader has no member for (one on the
// set, one on a word) and four picture formats. Not a single line may come of it, so tolerance of
// the unknown is tested as much as the values are.
TEST(WordSetTest, AGoodSetIsReadWholeWithTheFieldsItDoesNotKnow)
{
    // An empty word list still gives the format, id, title and language. The words are put in
    // below, since their pictures do not follow the "pictures/WORD.png" pattern.
    QJsonObject d = description({});
    d["author"] = QStringLiteral("Ana Pérez, CEIP Río Duero");
    d["licence"] = "CC-BY-4.0";
    d["order"] = "shuffled";
    d["colourOfTheSail"] = "blue";  // a later version's field
    // The words bring a space, a hyphen, an apostrophe and letters outside ASCII. Their files lie
    // both in folders and at the top of the archive, and the picture of "ice cream" shows that a
    // file's name need not match its word.
    d["words"] = QJsonArray{
        QJsonObject{
            {"word", "red"}, {"picture", "pictures/red.png"}, {"sound", "sounds/red.wav"}, {"hint", "a colour"}},
        QJsonObject{{"word", "ice cream"}, {"picture", "pictures/ice-cream.jpg"}},
        QJsonObject{{"word", "T-shirt"}, {"picture", "T-shirt.svg"}},
        QJsonObject{{"word", "o'clock"}, {"picture", "pictures/clock.gif"}},
        QJsonObject{{"word", "Ñandú"}, {"picture", "pictures/nandu.png"}, {"sound", "nandu.wav"}},
    };
    // 0.8 seconds is 6400 samples, so 12800 bytes after the 44 of the header. It is kept in a
    // variable because the sound read back is compared with it byte for byte.
    const QByteArray redWav = wav(0.8);
    // The JPEG is stored and the rest deflated, so both ways of packing are read. The 9.9-second
    // sound sits just under the limit of ten, and readme.txt is an entry that set.json does not
    // name, which must pass without a line.
    const sets::ReadSet read = readEntries({{"set.json", json(d)},
                                            {"pictures/red.png", png({64, 48})},
                                            {"sounds/red.wav", redWav},
                                            {"pictures/ice-cream.jpg", jpeg({80, 60}), false},
                                            {"T-shirt.svg", svg(120, 90)},
                                            {"pictures/clock.gif", gif()},
                                            {"pictures/nandu.png", png({30, 40})},
                                            {"nandu.wav", wav(9.9)},
                                            {"readme.txt", "Not read"}});
    ASSERT_TRUE(read.set) << read.lines().join('\n').toStdString();
    EXPECT_FALSE(read.refusal);
    EXPECT_TRUE(read.lines().isEmpty()) << read.lines().join('\n').toStdString();
    const sets::WordSet &set = *read.set;
    EXPECT_EQ(set.id, QUuid::fromString(QLatin1String(kId)));
    EXPECT_EQ(set.title, "Los colores");
    EXPECT_EQ(set.format, "1.0");
    EXPECT_EQ(set.language, "en");
    EXPECT_EQ(set.author, QStringLiteral("Ana Pérez, CEIP Río Duero"));
    EXPECT_EQ(set.licence, "CC-BY-4.0");
    EXPECT_EQ(set.order, sets::Order::Shuffled);
    EXPECT_EQ(set.fields.value("colourOfTheSail").toString(), "blue");
    // An ASSERT, not an EXPECT: the loop below indexes the five expected rows by the set's own
    // count, and a longer list would run past them.
    ASSERT_EQ(set.words.size(), 5u);

    struct Expected {
        const char *written;
        const char *format;
        QSize size;
        bool sound;
    };
    const Expected expected[] = {{"red", "png", {64, 48}, true},
                                 {"ice cream", "jpeg", {80, 60}, false},
                                 {"T-shirt", "svg", {120, 90}, false},
                                 {"o'clock", "gif", {1, 1}, false},
                                 {"Ñandú", "png", {30, 40}, true}};
    // Rows and words are matched by position, so this also checks that the reader keeps the order
    // of set.json.
    for (size_t i = 0; i < set.words.size(); ++i) {
        const sets::Word &w = set.words[i];
        SCOPED_TRACE(expected[i].written);
        EXPECT_EQ(w.written, QString::fromUtf8(expected[i].written));
        EXPECT_EQ(w.pictureFormat, expected[i].format);
        EXPECT_EQ(w.pictureSize, expected[i].size);
        EXPECT_FALSE(w.picture.isEmpty());
        EXPECT_EQ(!w.sound.isEmpty(), expected[i].sound);
    }
    // The picture must come back as the archive's own bytes, not encoded anew. The comparison
    // relies on png() giving the same bytes for the same size and colour.
    EXPECT_EQ(set.words[0].picture, png({64, 48}));
    EXPECT_EQ(set.words[0].sound, redWav);
    EXPECT_EQ(set.words[0].fields.value("hint").toString(), "a colour");
}

// A set that cannot be played at all: the fault, and what its line must name besides the file.
struct Refused {
    const char *what;
    // A function and not the bytes themselves, so an archive is built when its case runs, and a
    // throw from zipOf falls under that case's trace.
    std::function<QByteArray()> file;
    Fault fault;
    // Pieces of text looked for anywhere in the refusal's line; an empty list asks for nothing
    // more than the file's name.
    QStringList named;
};

// The pictures and sounds are packed under whatever names the description gives, so none is
// missing and the fault can be laid to the description. An unsafe picture name thereby becomes an
// unsafe entry name too.
QByteArray withDescription(const QJsonObject &d) { return zipOf(entriesOf(d)); }

// The object comes by value, so a case changes its own copy and the good description stays good
// for the cases after it.
QJsonObject changed(QJsonObject d, const char *field, const QJsonValue &value)
{
    if (value.isUndefined()) d.remove(field);
    else d[field] = value;
    return d;
}

// Distinct lower-case words without digits, since a digit would make them bad words. The first
// letter after "word" runs fastest: 0 gives "wordaa", 1 "wordba", 26 "wordab" and 60 "wordic". The
// second letter stays within a to z for counts up to 676.
QStringList wordsCalled(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i) words.append(QStringLiteral("word") + QChar(u'a' + i % 26) + QChar(u'a' + i / 26));
    return words;
}

TEST(WordSetTest, ASetThatCannotBePlayedIsRefusedWithALineSayingWhy)
{
    const QJsonObject good = description(kFour);
    // Adds one entry to a set that is otherwise good and does not mention it in set.json. The
    // refusal must therefore come from looking over the archive's entries, not just those the
    // words name. Both captures are copies because the returned function runs later, from the
    // table.
    const auto withEntry = [good](Entry entry) {
        return [good, entry] {
            std::vector<Entry> entries = entriesOf(good);
            entries.push_back(entry);
            return zipOf(entries);
        };
    };
    // A zip is found from the record at its end, 22 bytes when there is no comment, so the archive
    // chopped by 30 bytes has lost that record whole and counts as no zip, although its first
    // entries are intact.
    const std::vector<Refused> cases{
        {"not a zip", [] { return QByteArray("This is a text file, not a set.\n"); }, Fault::NotAZip, {}},
        {"no bytes at all", [] { return QByteArray(); }, Fault::NotAZip, {}},
        {"a zip cut short", [good] { return zipOf(entriesOf(good)).chopped(30); }, Fault::NotAZip, {}},
        {"an entry climbing out", withEntry({"../evil.png", png()}), Fault::UnsafeEntryName, {"../evil.png"}},
        {"an entry climbing out inside",
         withEntry({"pictures/../../evil.png", png()}),
         Fault::UnsafeEntryName,
         {"pictures/../../evil.png"}},
        {"an absolute entry", withEntry({"/etc/evil.png", png()}), Fault::UnsafeEntryName, {"/etc/evil.png"}},
        {"a backslash's absolute entry", withEntry({"\\evil.png", png()}), Fault::UnsafeEntryName, {"\\evil.png"}},
        {"a drive's entry", withEntry({"C:/evil.png", png()}), Fault::UnsafeEntryName, {"C:/evil.png"}},
        {"a link",
         withEntry({"pictures/link.png", "/etc/passwd", true, true}),
         Fault::UnsafeEntryName,
         {"pictures/link.png"}},
        {"an entry claiming 2 GB",
         withEntry({"big.bin", QByteArray(1000, 'x'), true, false, 2'000'000'000}),
         Fault::EntryTooBig,
         {"big.bin", "64"}},
        {"entries claiming more than the set's limit together",
         [good] {
             // No part is too big alone: 30 million bytes is under the 64 MB limit, and two make
             // 60 million. The third brings the claims to 90 million, so the sum has to be what
             // refuses the set. The parts really hold 100 bytes.
             std::vector<Entry> entries = entriesOf(good);
             for (int i = 0; i < 3; ++i)
                 entries.push_back(
                     {QStringLiteral("part%1.bin").arg(i), QByteArray(100, 'x'), true, false, 30'000'000});
             return zipOf(entries);
         },
         Fault::SetTooBig,
         {"64"}},
        {"more entries than a set may hold",
         [good] {
             // The extras alone reach the limit, and set.json and the four pictures take the
             // archive five entries past it.
             std::vector<Entry> entries = entriesOf(good);
             for (int i = 0; i < sets::kMostEntries; ++i) entries.push_back({QStringLiteral("extra/%1").arg(i), "x"});
             return zipOf(entries);
         },
         Fault::TooManyEntries,
         {"1024"}},
        {"no set.json",
         [] {
             return zipOf({{"pictures/red.png", png()}});
         },
         Fault::NoDescription,
         {"set.json"}},
        {"a set.json past its limit",
         [] {
             // Two megabytes of spaces deflate to very little, so the limit of 1 has to be held
             // against the unpacked size. The fault is the size and not bad JSON, which means the
             // size is judged before any parsing.
             return zipOf({{"set.json", QByteArray(2 * sets::kMegabyte, ' ')}});
         },
         Fault::EntryTooBig,
         {"set.json", "1"}},
        {"a set.json that is not JSON",
         [] {
             return zipOf({{"set.json", "{\"format\": \"1.0\", \"words\": [,]}"}});
         },
         Fault::NotJson,
         {"set.json"}},
        {"a set.json that is a list",
         [] {
             return zipOf({{"set.json", "[1, 2, 3]"}});
         },
         Fault::NotAnObject,
         {"set.json"}},
        {"a newer major version",
         [good] { return withDescription(changed(good, "format", "2.0")); },
         Fault::NewerFormat,
         {"2.0", "1.x"}},
        {"a newer major version that changed everything",
         [] {
             // This description has no id, title or words, yet the fault must be the newer version
             // and not a bad field. The version is thus judged ahead of the other fields, whose
             // shape a later major version may change.
             return zipOf({{"set.json", json(QJsonObject{{"format", "3.1"}, {"sets", QJsonArray{}}})}});
         },
         Fault::NewerFormat,
         {"3.1"}},
        {"no version", [good] { return withDescription(changed(good, "format", {})); }, Fault::BadField, {"format"}},
        {"a version that is not one",
         [good] { return withDescription(changed(good, "format", 1.0)); },
         Fault::BadField,
         {"format"}},
        // A line's end after it is no part of a version or an id, whatever a pattern's $ allows.
        {"a version and a line's end",
         [good] { return withDescription(changed(good, "format", "1.0\n")); },
         Fault::BadField,
         {"format"}},
        {"no id", [good] { return withDescription(changed(good, "id", {})); }, Fault::BadField, {"id"}},
        {"an id and a line's end",
         [good] { return withDescription(changed(good, "id", QString::fromLatin1(kId) + "\n")); },
         Fault::BadField,
         {"id"}},
        {"an id that is not a UUID",
         [good] { return withDescription(changed(good, "id", "colours-1")); },
         Fault::BadField,
         {"id"}},
        {"no title", [good] { return withDescription(changed(good, "title", "  ")); }, Fault::BadField, {"title"}},
        {"words in Spanish",
         [good] { return withDescription(changed(good, "language", "es")); },
         Fault::BadField,
         {"language"}},
        {"an order the game has not",
         [good] { return withDescription(changed(good, "order", "random")); },
         Fault::BadField,
         {"order"}},
        {"an author of two lines",
         [good] { return withDescription(changed(good, "author", "Ana\nPérez")); },
         Fault::BadField,
         {"author"}},
        {"words that are not a list",
         [good] { return withDescription(changed(good, "words", "red blue")); },
         Fault::BadField,
         {"words"}},
        {"a word without its picture's name",
         [good] {
             // The line names the word by its place counted from zero, so "green", the third, is
             // words[2]. Having no picture name, it gets no entry from entriesOf either.
             QJsonArray words = good["words"].toArray();
             words[2] = QJsonObject{{"word", "green"}};
             return withDescription(changed(good, "words", words));
         },
         Fault::BadField,
         {"words[2].picture"}},
        {"a picture's name climbing out",
         [good] {
             // The same climbing name stands in set.json and, through entriesOf, on an entry of
             // the archive; the line must name it whichever is met first.
             QJsonArray words = good["words"].toArray();
             words[1] = QJsonObject{{"word", "blue"}, {"picture", "../../.ssh/id_rsa"}};
             return withDescription(changed(good, "words", words));
         },
         Fault::UnsafeEntryName,
         {"../../.ssh/id_rsa"}},
        {"3 words",
         [] {
             // Three words written in set.json are a wrong count. The last case writes four and
             // packs no picture for "blue", so three are left after reading, which is a fault of
             // its own whose line gives both the 3 and the 4.
             return withDescription(description({"red", "blue", "green"}));
         },
         Fault::WordCount,
         {"3"}},
        {"61 words", [] { return withDescription(description(wordsCalled(61))); }, Fault::WordCount, {"61"}},
        {"a word left out of four",
         [] { return zipOf(entriesOf(description(kFour), {"blue"})); },
         Fault::TooFewLeft,
         {"3", "4"}},
    };
    for (const Refused &c : cases) {
        SCOPED_TRACE(c.what);
        const sets::ReadSet read = sets::readSet(c.file(), kFile);
        EXPECT_FALSE(read.set);
        // The refusal is dereferenced just below, so a set that was wrongly accepted ends the test
        // here instead of reading an empty optional.
        ASSERT_TRUE(read.refusal);
        EXPECT_EQ(int(read.refusal->fault), int(c.fault));
        EXPECT_TRUE(sets::refusesTheSet(read.refusal->fault));
        // Lines about words left out may stand before the refusal's, as when "blue" has no
        // picture, so the last one is taken and not the first.
        const QString line = read.lines().last();
        EXPECT_TRUE(line.startsWith(kFile + ":")) << line.toStdString();
        for (const QString &named : c.named) EXPECT_TRUE(line.contains(named)) << line.toStdString();
        // Some cases carry a line's end in the faulty value itself, such as the author of two
        // lines. Quoted raw, it would split one report into two.
        EXPECT_FALSE(line.contains('\n')) << line.toStdString();
    }
}

// A set in which one word cannot be played: the word left out with its line, the rest played.
struct LeftOut {
    const char *what;
    // Goes last in the description, after the four good words, and doubles as the name of the
    // picture entry that is held back.
    QString word;
    std::function<Entry()> picture;  // none: the picture is missing
    Fault fault;
    QStringList named;
};

TEST(WordSetTest, AWordThatCannotBePlayedIsLeftOutWithALineAndTheRestPlayed)
{
    // Past the limit of 24 letters that the line must state, and made of plain letters, so length
    // is the one thing wrong with it.
    const QString longWord(40, u'a');
    const std::vector<LeftOut> cases{
        {"a missing picture", "purple", nullptr, Fault::PictureMissing, {"purple", "pictures/purple.png"}},
        {"a 10000×10000 PNG",
         "purple",
         [] {
             // The whole file is 61 bytes, while its header promises 100 million pixels, some 400
             // MB at four bytes each. The size has to be judged from the header before room is
             // made for the pixels.
             return Entry{"pictures/purple.png", pngClaiming(10000, 10000)};
         },
         Fault::PictureTooLarge,
         {"purple", "pictures/purple.png", "10000", "4096"}},
        {"a PNG too wide alone",
         "purple",
         [] {
             // One pixel past 4096 in width and just 10 high. The area is small, so a limit on the
             // area alone would let this through: each side must be held to the limit.
             return Entry{"pictures/purple.png", pngClaiming(4097, 10)};
         },
         Fault::PictureTooLarge,
         {"4097", "4096"}},
        {"a picture past its bytes' limit",
         "purple",
         [] {
             // A good PNG with 9 MB of zeros after it. Its width and height are fine and the zeros
             // deflate to little, so what trips is the count of unpacked bytes against the limit
             // of 8.
             return Entry{"pictures/purple.png", png() + QByteArray(9 * sets::kMegabyte, '\0')};
         },
         Fault::PictureTooBig,
         {"purple", "8"}},
        {"a picture that is not one",
         "purple",
         [] {
             return Entry{"pictures/purple.png", "not a picture at all"};
         },
         Fault::PictureUnreadable,
         {"purple", "pictures/purple.png"}},
        {"a PNG cut short",
         "purple",
         [] {
             // The last 40 bytes hold the 12 of the closing chunk, the 4 of the pixel chunk's
             // checksum and 24 of compressed pixels. The header stays whole, so the damage shows
             // when the pixels are decoded.
             return Entry{"pictures/purple.png", png({200, 200}).chopped(40)};
         },
         Fault::PictureUnreadable,
         {"purple"}},
        {"a picture of a format a set may not hold",
         "purple",
         [] {
             // "BM" is how a BMP begins. The name still ends in .png, so the ending must not be
             // enough to have the picture taken.
             return Entry{"pictures/purple.png", QByteArray("BM") + QByteArray(60, '\0')};
         },
         Fault::PictureUnreadable,
         {"purple"}},
        {"a word of 40 letters",
         longWord,
         [longWord] {
             return Entry{"pictures/" + longWord + ".png", png()};
         },
         Fault::BadWord,
         {longWord, "24"}},
        {"a word with a digit",
         "red2",
         [] {
             return Entry{"pictures/red2.png", png()};
         },
         Fault::BadWord,
         {"red2"}},
        {"a word beginning with a hyphen",
         "-red",
         [] {
             return Entry{"pictures/-red.png", png()};
         },
         Fault::BadWord,
         {"-red"}},
        {"an empty word",
         "",
         [] {
             return Entry{"pictures/.png", png()};
         },
         Fault::BadWord,
         {}},
        {"a word twice",
         "Red",
         [] {
             // Differs from "red" in its capital alone, so words are compared without regard to
             // case. The later of the two is left out, and the picture names differ in case as
             // well, which keeps zipOf from throwing over two entries of one name.
             return Entry{"pictures/Red.png", png()};
         },
         Fault::RepeatedWord,
         {"Red"}},
    };
    for (const LeftOut &c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject d = description(kFour + QStringList{c.word});
        // The picture entriesOf would make for the bad word is held back, because zipOf throws on
        // a repeated name and the case brings its own. Where it brings none, the picture is simply
        // missing.
        std::vector<Entry> entries = entriesOf(d, {c.word});
        if (c.picture) entries.push_back(c.picture());
        const sets::ReadSet read = readEntries(entries);
        ASSERT_TRUE(read.set) << read.lines().join('\n').toStdString();
        QStringList written;
        for (const sets::Word &w : read.set->words) written.append(w.written);
        // The four good words must survive unchanged and in order, though they share the archive
        // with the bad one.
        EXPECT_EQ(written, kFour);
        ASSERT_EQ(read.leftOut.size(), 1u);
        EXPECT_EQ(int(read.leftOut[0].fault), int(c.fault));
        EXPECT_FALSE(sets::refusesTheSet(c.fault));
        const QStringList lines = read.lines();
        // One fault gives one line. It is an ASSERT because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1);
        for (const QString &named : c.named) EXPECT_TRUE(lines[0].contains(named)) << lines[0].toStdString();
        expectLinesNameTheFile(read);
    }
}

// Read for a drawer that decodes each picture itself: a picture whose header is whole is kept
// whatever follows it, for the drawer to leave out; what is no picture of a set's formats, or is
// past its limits, is still left out as it is read.
TEST(WordSetTest, PicturesCheckedByTheirHeadersAloneAreKeptForTheDrawerToJudge)
{
    struct Case {
        const char *what;
        QByteArray picture;
        std::optional<Fault> decoded, header;  // the fault on each way of reading; none: kept
    };
    // The cut PNG is the one row where the two ways differ. The SVG breaks off inside its first
    // tag, so there is no whole element to take a size from, and it fails even where the pixels
    // are not looked at.
    const std::vector<Case> cases{
        {"a PNG cut short", png({200, 200}).chopped(40), Fault::PictureUnreadable, std::nullopt},
        {"a whole PNG", png(), std::nullopt, std::nullopt},
        {"a picture that is not one", "not a picture at all", Fault::PictureUnreadable, Fault::PictureUnreadable},
        {"a 10000×10000 PNG", pngClaiming(10000, 10000), Fault::PictureTooLarge, Fault::PictureTooLarge},
        {"an SVG that does not parse", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"",
         Fault::PictureUnreadable, Fault::PictureUnreadable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> entries = entriesOf(description(kFour + QStringList{"purple"}), {"purple"});
        entries.push_back({"pictures/purple.png", c.picture});
        // The same entries are read once in each way. A fault means four words and one thing left
        // out; no fault means all five words and nothing left out, so a picture kept for the
        // drawer gives no warning here.
        for (const auto &[check, fault] :
             {std::pair{sets::PictureCheck::Decoded, c.decoded}, std::pair{sets::PictureCheck::Header, c.header}}) {
            const sets::ReadSet read = sets::readSet(zipOf(entries), kFile, check);
            ASSERT_TRUE(read.set);
            EXPECT_EQ(read.set->words.size(), fault ? 4u : 5u)
                << "checked by its header: " << (check == sets::PictureCheck::Header);
            ASSERT_EQ(read.leftOut.size(), fault ? 1u : 0u);
            if (fault) {
                EXPECT_EQ(int(read.leftOut[0].fault), int(*fault));
            }
        }
    }
}

// A bad sound costs the word its sound and nothing more: the word stays in the set with empty
// sound bytes. The fault is still recorded in leftOut, so that list can be longer than the number
// of words lost.
TEST(WordSetTest, AWordWhoseSoundCannotBePlayedIsPlayedSilent)
{
    struct Case {
        const char *what;
        // Gives a list so that a case can add no entry at all, which is how the missing sound is
        // made.
        std::function<std::vector<Entry>()> sound;
        Fault fault;
        QStringList named;
    };
    const std::vector<Case> cases{
        {"a missing sound", [] { return std::vector<Entry>{}; }, Fault::SoundMissing, {"red", "red.wav"}},
        {"a sound of 12 seconds",
         [] {
             // Twelve seconds come to 192044 bytes, far below the limit on bytes, so the length in
             // time is the one limit passed.
             return std::vector<Entry>{{"red.wav", wav(12)}};
         },
         Fault::SoundTooLong,
         {"red", "red.wav", "10"}},
        {"a sound that is not a WAV",
         [] {
             return std::vector<Entry>{{"red.wav", "ID3 an MP3, say"}};
         },
         Fault::SoundUnreadable,
         {"red.wav"}},
        {"a WAV header that lies about its format",
         [] {
             QByteArray bytes = wav(1);
             // Offset 28 is the byte rate, which for this format is 8000 × 2 = 16000. Taken at its
             // word, the 1 would stretch one second of sound to 16000 seconds, yet the fault must
             // be an unreadable sound and not one too long: the rate is checked against the other
             // fields.
             qToLittleEndian<std::uint32_t>(1, bytes.data() + 28);  // a byte a second
             return std::vector<Entry>{{"red.wav", bytes}};
         },
         Fault::SoundUnreadable,
         {"red.wav"}},
        {"a sound past its bytes' limit",
         [] {
             // 600 seconds make 9600044 bytes, past both the limit on bytes and the ten seconds.
             // The expected fault shows that the bytes are judged first.
             return std::vector<Entry>{{"red.wav", wav(600)}};
         },
         Fault::SoundTooBig,
         {"red.wav", "8"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QJsonObject d = description(kFour);
        QJsonArray words = d["words"].toArray();
        QJsonObject red = words[0].toObject();
        red["sound"] = "red.wav";
        // Qt's JSON values are copies, so the changed word has to be put back in the array, and
        // the array back in the object, or the sound's name would never reach set.json.
        words[0] = red;
        d["words"] = words;
        std::vector<Entry> entries = entriesOf(d);
        // The description names red.wav, so entriesOf has already packed a good one-second sound.
        // It must go, or the missing sound would not be missing and the other cases would make
        // zipOf throw over a repeated name.
        std::erase_if(entries, [](const Entry &e) { return e.name == "red.wav"; });
        for (Entry &e : c.sound()) entries.push_back(e);
        const sets::ReadSet read = readEntries(entries);
        ASSERT_TRUE(read.set) << read.lines().join('\n').toStdString();
        ASSERT_EQ(read.set->words.size(), 4u);
        EXPECT_EQ(read.set->words[0].written, "red");
        EXPECT_TRUE(read.set->words[0].sound.isEmpty());
        ASSERT_EQ(read.leftOut.size(), 1u);
        EXPECT_EQ(int(read.leftOut[0].fault), int(c.fault));
        for (const QString &named : c.named)
            EXPECT_TRUE(read.lines()[0].contains(named)) << read.lines()[0].toStdString();
    }
}

// Archives whose headers say less than their entries hold: what is read is counted as it comes
// out, and the reading stops at the limit.
TEST(WordSetTest, AnArchiveThatLiesAboutItsSizesStopsAtTheLimit)
{
    {
        SCOPED_TRACE("one picture");
        const QJsonObject d = description(kFour + QStringList{"purple"});
        std::vector<Entry> entries = entriesOf(d, {"purple"});
        // The headers say 100 bytes while more than 20 MB come out, so a check of the claimed
        // sizes passes and the count kept while unpacking has to stop it at the picture's limit of
        // 8. The loss is still one word, not the set.
        entries.push_back({"pictures/purple.png", png() + QByteArray(20 * sets::kMegabyte, '\0'), true, false, 100});
        const sets::ReadSet read = readEntries(entries);
        ASSERT_TRUE(read.set) << read.lines().join('\n').toStdString();
        EXPECT_EQ(read.set->words.size(), 4u);
        ASSERT_EQ(read.leftOut.size(), 1u);
        EXPECT_EQ(int(read.leftOut[0].fault), int(Fault::PictureTooBig));
    }
    {
        SCOPED_TRACE("the set's pictures together");
        // Each picture unpacks to about 7 MB, under its own limit of 8, and claims 1000 bytes.
        // Nine make 63 MB and the tenth passes 64. That refuses the whole set, even though nine
        // words would be enough to play.
        QStringList words = wordsCalled(12);
        const QJsonObject d = description(words);
        std::vector<Entry> entries = entriesOf(d, words);
        for (const QString &w : words)
            entries.push_back(
                {"pictures/" + w + ".png", png() + QByteArray(7 * sets::kMegabyte, '\0'), true, false, 1000});
        const sets::ReadSet read = readEntries(entries);
        EXPECT_FALSE(read.set);
        ASSERT_TRUE(read.refusal);
        EXPECT_EQ(int(read.refusal->fault), int(Fault::SetTooBig));
        EXPECT_TRUE(read.lines().last().contains("64")) << read.lines().last().toStdString();
    }
}

// A set damaged anywhere, a byte or a run of bytes at a time: it is read, cut down or refused, and
// nothing else (the sanitizers' build watches every access while it is).
TEST(WordSetTest, ADamagedSetIsReadOrRefusedAndNothingWorse)
{
    // A PNG, an SVG, a GIF and a WAV in one archive, with the GIF stored and the rest deflated, so
    // that damage can land in any of these kinds of data. Five words leave room for one to be lost
    // without a refusal.
    QJsonObject d = description({"red", "blue", "green", "yellow", "purple"});
    QJsonArray words = d["words"].toArray();
    QJsonObject red = words[0].toObject();
    red["sound"] = "red.wav";
    words[0] = red;
    d["words"] = words;
    words[1] = QJsonObject{{"word", "blue"}, {"picture", "pictures/blue.svg"}};
    words[2] = QJsonObject{{"word", "green"}, {"picture", "pictures/green.gif"}};
    d["words"] = words;
    // The pictures of "blue" and "green" are held back because entriesOf would fill those names
    // with PNG bytes; the real SVG and GIF follow.
    std::vector<Entry> entries = entriesOf(d, {"blue", "green"});
    entries.push_back({"pictures/blue.svg", svg()});
    entries.push_back({"pictures/green.gif", gif(), false});
    const QByteArray good = zipOf(entries);
    ASSERT_TRUE(sets::readSet(good, kFile).set);

    // The seed is fixed, so a round that fails once fails again, and its number in the message is
    // enough to find it.
    QRandomGenerator random(20260103);
    int read = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = good;
        const int at = int(random.bounded(quint32(damaged.size())));
        // Every third round damages a run of 1 to 16 bytes, clipped at the archive's end, and the
        // others a single byte. Even rounds invert the bytes, which always changes them. Odd
        // rounds draw random values, which may now and then match what was there.
        const int run = round % 3 == 0 ? 1 + int(random.bounded(16u)) : 1;
        for (int i = at; i < std::min<int>(at + run, int(damaged.size())); ++i)
            damaged[i] = char(round % 2 ? random.bounded(256u) : quint8(damaged[i]) ^ 0xff);
        const sets::ReadSet result = sets::readSet(damaged, kFile);
        // Exactly one of the two must be present: neither would be silence about the file, and
        // both would leave the caller to choose.
        ASSERT_NE(bool(result.set), bool(result.refusal)) << "round " << round;
        if (result.set) {
            EXPECT_GE(int(result.set->words.size()), sets::kFewestWords);
            ++read;
        } else {
            EXPECT_TRUE(sets::refusesTheSet(result.refusal->fault));
            ++refused;
        }
    }
    // Both outcomes must turn up in the 3000 rounds; otherwise a reader that refused whatever was
    // damaged, or noticed nothing, would pass.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST(WordSetTest, AnEntryNameIsSafeOnlyInsideTheArchive)
{
    // Two dots are harmless inside a longer name; they climb when they are the whole of one part
    // of the path.
    for (const char *name : {"set.json", "pictures/red.png", "a..b.png", "..red.png", "pictures/..red/x.png"})
        EXPECT_TRUE(sets::safeEntryName(QString::fromUtf8(name))) << name;
    // A backslash counts as a separator and a drive's letter as a root on any platform, since a
    // set may be made on one and read on another. "a/.." is refused although it climbs no higher
    // than the archive's top: such a part is not allowed, wherever it would lead.
    for (const char *name : {"", "..", "../x.png", "a/../../x.png", "a/..", "/x.png", "\\x.png", "a\\..\\x.png",
                             "C:x.png", "c:/x.png", "Z:\\x.png"})
        EXPECT_FALSE(sets::safeEntryName(QString::fromUtf8(name))) << name;
}

TEST(WordSetTest, AFileIsReadFromItsPathAndWhatIsNoFileIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath("colores.ondileta");
    {
        // The block closes the file, and so flushes it, before it is read by its path.
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(zipOf(entriesOf(description(kFour))));
    }
    const sets::ReadSet read = sets::readSetFile(good);
    ASSERT_TRUE(read.set) << read.lines().join('\n').toStdString();
    EXPECT_EQ(read.set->words.size(), 4u);

    const QString pipe = dir.filePath("pipe.ondileta");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);  // opening it would wait for a writer
    // A missing file, a folder and a pipe share one fault. The pipe has to be told from a plain
    // file before a blocking open, or this test would hang instead of failing. Here the lines
    // begin with the full path that was passed in.
    for (const QString &path : {dir.filePath("missing.ondileta"), dir.path(), pipe}) {
        SCOPED_TRACE(path.toStdString());
        const sets::ReadSet bad = sets::readSetFile(path);
        EXPECT_FALSE(bad.set);
        ASSERT_TRUE(bad.refusal);
        EXPECT_EQ(int(bad.refusal->fault), int(Fault::CannotOpen));
        EXPECT_TRUE(bad.lines().last().startsWith(path + ":")) << bad.lines().last().toStdString();
    }
}

// set.json of every set these tests make, good and bad, against data/word-set.schema.json, by an
// independent validator (python3-jsonschema).
TEST(WordSetTest, TheSchemaTakesTheGoodSetsAndRefusesTheBad)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QJsonObject full = description({"red", "ice cream", "T-shirt", "o'clock", "Ñandú"});
    full["author"] = "Ana";
    full["licence"] = "CC-BY-4.0";
    full["order"] = "in-order";
    full["colourOfTheSail"] = "blue";
    QJsonArray fullWords = full["words"].toArray();
    QJsonObject first = fullWords[0].toObject();
    first["sound"] = "sounds/red.wav";
    first["hint"] = "a colour";
    fullWords[0] = first;
    full["words"] = fullWords;
    const QJsonObject four = description(kFour);
    // Copies of the good four with one picture name that climbs out; the array has to be put back
    // for the change to count.
    QJsonObject unsafe = four;
    QJsonArray unsafeWords = unsafe["words"].toArray();
    unsafeWords[0] = QJsonObject{{"word", "red"}, {"picture", "../red.png"}};
    unsafe["words"] = unsafeWords;
    // The names carry the verdict: checkSchema is given nothing but the folder, and the reader's
    // result is compared with the "good-" prefix further down. A new row must therefore start with
    // "good-" or "bad-", and its name must be unique or it overwrites another file.
    const std::vector<std::pair<const char *, QJsonObject>> files{
        {"good-four", four},
        {"good-full", full},
        {"good-sixty", description(wordsCalled(60))},
        {"good-later-minor", changed(four, "format", "1.7")},
        {"bad-three-words", description({"red", "blue", "green"})},
        {"bad-sixty-one-words", description(wordsCalled(61))},
        {"bad-forty-letters", description(kFour + QStringList{QString(40, u'a')})},
        {"bad-digit", description(kFour + QStringList{"red2"})},
        {"bad-newer-major", changed(four, "format", "2.0")},
        {"bad-no-id", changed(four, "id", {})},
        {"bad-uuid", changed(four, "id", "colours-1")},
        // The version's and the id's shapes, each edge.
        {"good-six-digit-minor", changed(four, "format", "1.999999")},
        {"good-capital-uuid", changed(four, "id", "5F0C3A52-8F6E-4F4B-9D3E-2B7A1C9E4D10")},
        {"bad-leading-zero", changed(four, "format", "01.0")},
        {"bad-no-minor", changed(four, "format", "1.")},
        {"bad-three-numbers", changed(four, "format", "1.0.0")},
        {"bad-uuid-braces", changed(four, "id", "{5f0c3a52-8f6e-4f4b-9d3e-2b7a1c9e4d10}")},
        {"bad-uuid-letter", changed(four, "id", "5f0c3a52-8f6e-4f4b-9d3e-2b7a1c9e4d1g")},
        {"bad-order", changed(four, "order", "random")},
        {"bad-language", changed(four, "language", "es")},
        {"bad-unsafe-picture", unsafe},
    };
    for (const auto &[name, object] : files) {
        // The file is closed at the end of each turn of the loop, so all of them are complete on
        // disk before the validator starts.
        QFile file(dir.filePath(QString::fromLatin1(name) + ".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json(object));
    }
    const SchemaCheck checked = checkSchema(dir.path());
    // Skipping leaves the test at once, so the comparison with the reader below is not made
    // either.
    if (checked.status == 77) GTEST_SKIP() << checked.output.toStdString();
    EXPECT_EQ(checked.status, 0) << checked.output.toStdString();
    // The reader agrees with the schema on each of them.
    for (const auto &[name, object] : files) {
        SCOPED_TRACE(name);
        const sets::ReadSet read = readEntries(entriesOf(object));
        // The schema has no way to accept a set in part, while the reader drops a bad word and
        // plays the rest. A set with a forty-letter word is read but not whole, and that has to
        // count as bad for the two to agree.
        const bool whole = read.set && read.leftOut.empty();
        EXPECT_EQ(whole, QByteArray(name).startsWith("good-")) << read.lines().join('\n').toStdString();
    }
}

// The questions of a game of a set.
sets::WordSet setOf(const QStringList &words, sets::Order order)
{
    // Built without the reader, so the questions can also be tried on lists that reading would
    // have cut down, such as one holding both "Red" and "red".
    sets::WordSet set;
    set.order = order;
    for (const QString &w : words) set.words.push_back(sets::Word{w, w + ".png"});
    return set;
}

TEST(SetQuestionsTest, EachWordIsAskedOnceWithTwoOtherNamesOfTheSet)
{
    // Runs from the fewest words to the most, with counts that leave 0, 1 and 2 over when divided
    // by the three layouts, so an uneven share of layouts is tried as well.
    for (const int count : {4, 5, 6, 7, 12, 60}) {
        for (const sets::Order order : {sets::Order::InOrder, sets::Order::Shuffled}) {
            for (quint32 seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE(testing::Message() << count << " words, seed " << seed << ", "
                                                << (order == sets::Order::InOrder ? "in order" : "shuffled"));
                const sets::WordSet set = setOf(wordsCalled(count), order);
                QRandomGenerator random(seed);
                const std::vector<sets::SetQuestion> questions = sets::setQuestions(set, random);
                ASSERT_EQ(int(questions.size()), count);
                QSet<int> asked;
                // How often each layout came up. The layout's number is used as the index, so it
                // has to stay within 0 to 2.
                int perSlot[3] = {0, 0, 0};
                for (size_t i = 0; i < questions.size(); ++i) {
                    const sets::SetQuestion &q = questions[i];
                    if (order == sets::Order::InOrder) {
                        EXPECT_EQ(q.word, int(i));
                    }
                    asked.insert(q.word);
                    EXPECT_EQ(q.right, set.words[size_t(q.word)].written);
                    EXPECT_TRUE(wordsCalled(count).contains(q.wrong2));
                    EXPECT_TRUE(wordsCalled(count).contains(q.wrong3));
                    EXPECT_NE(q.wrong2, q.right);
                    EXPECT_NE(q.wrong3, q.right);
                    EXPECT_NE(q.wrong2, q.wrong3);
                    // Two questions in a row may not share a layout. The first has none before it
                    // to compare with.
                    if (i > 0) {
                        EXPECT_NE(int(q.layout), int(questions[i - 1].layout)) << "question " << i + 1;
                    }
                    ++perSlot[int(q.layout)];
                }
                // There are as many questions as words, so as many different indices means that no
                // word was repeated and none was missed.
                EXPECT_EQ(asked.size(), count);
                const auto [fewest, most] = std::minmax({perSlot[0], perSlot[1], perSlot[2]});
                // The layouts are shared as evenly as the count allows: 4 questions split 2, 1, 1
                // and 6 split 2, 2, 2.
                EXPECT_LE(most - fewest, 1);
            }
        }
    }
}

TEST(SetQuestionsTest, AShuffledSetChangesItsOrderAndOtherNamesFromGameToGame)
{
    const sets::WordSet set = setOf(wordsCalled(12), sets::Order::Shuffled);
    // Starts a new generator for each game, so the result depends on the seed alone. The names are
    // joined with a slash, which none of these words contains, so they can be taken apart again
    // below.
    const auto game = [&](quint32 seed) {
        QRandomGenerator random(seed);
        QStringList asked;
        for (const sets::SetQuestion &q : sets::setQuestions(set, random))
            asked << q.right + "/" + q.wrong2 + "/" + q.wrong3;
        return asked;
    };
    EXPECT_EQ(game(7), game(7));  // a seed gives its game again
    QSet<QString> firsts, seconds;
    for (quint32 seed = 1; seed <= 30; ++seed) {
        const QStringList g = game(seed);
        // The part before the first slash is the first word asked, and what follows is its pair of
        // other names. The seeds are fixed, so the counts below come out the same on each run and
        // cannot fail by chance.
        firsts.insert(g[0].section('/', 0, 0));
        seconds.insert(g[0].section('/', 1));
    }
    EXPECT_GT(firsts.size(), 3);
    EXPECT_GT(seconds.size(), 3);
}

TEST(SetQuestionsTest, OtherNamesDifferFromTheRightOneInMoreThanCapitals)
{
    // Five words but three names once case is ignored, just enough for a question. "Red" can be
    // offered with "blue" and "green" alone, never with "red" or "RED".
    const sets::WordSet set = setOf({"Red", "red", "RED", "blue", "green"}, sets::Order::InOrder);
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        for (const sets::SetQuestion &q : sets::setQuestions(set, random)) {
            EXPECT_NE(q.wrong2.toLower(), q.right.toLower());
            EXPECT_NE(q.wrong3.toLower(), q.right.toLower());
            EXPECT_NE(q.wrong2.toLower(), q.wrong3.toLower());
        }
    }
    // Four words but two names once case is ignored, so no question can have three different ones.
    // The result is no questions at all, which a caller has to be ready for.
    QRandomGenerator random(1);
    EXPECT_TRUE(sets::setQuestions(setOf({"Red", "red", "blue", "BLUE"}, sets::Order::InOrder), random).empty());
}

}  // namespace
