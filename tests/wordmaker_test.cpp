// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word maker: tables the tests write brought in, sets written from drafts and read back as the
// game reads them, a save that fails, and ondileta-words' check run as a teacher runs it.
#include "printers.h"
#include "game/playableset.h"
#include "schemacheck.h"
#include "setfixtures.h"
#include "sets/limits.h"
#include "sets/setreader.h"
#include "sound/loudness.h"
#include "sound/wavclip.h"
#include "sound/wavdecode.h"
#include "wordmaker/draftcopy.h"
#include "wordmaker/fileimport.h"
#include "wordmaker/setwriting.h"
#include "wordmaker/soundfile.h"
#include "wordmaker/tableimport.h"
#include "wordmakerfixtures.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <tuple>

namespace {

using wordfixtures::readFile;
using wordfixtures::words;
using wordfixtures::WordsRun;
using wordfixtures::writeFile;

// Keeps the words' own order and any repeats, so one comparison against a list also catches a word
// out of place or brought in twice.
QStringList writtenOf(const std::vector<wordmaker::DraftWord> &words)
{
    QStringList written;
    for (const wordmaker::DraftWord &w : words) written << w.written;
    return written;
}

// A word-like sound: a tone that starts and stops, at `amplitude` of full scale, in each channel,
// written by libsndfile in `format`.
bool writeTone(const QString &path, int format, int rate, int channels, double seconds, double amplitude)
{
    // libsndfile reads rate, channels and format from here when it opens a file for writing. A
    // combination it rejects returns false below before any file is made, and the callers assert
    // on that, so a fixture that could not be written is not mistaken for a fault in the import.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    if (!sf_format_check(&info)) return false;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) return false;
    // A frame is one sample for each channel: 1.5 s at 44100 Hz is 66150 frames, and with two
    // channels 132300 floats, interleaved.
    const auto frames = std::size_t(seconds * rate);
    std::vector<float> samples(frames * std::size_t(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = double(f) / rate;
        // Each half second sounds for 0.3 s and is silent for 0.2 s, so 1.5 s holds three bursts
        // with gaps between them, which a loudness measured with a gate treats differently from a
        // steady tone.
        const double envelope = std::fmod(t, 0.5) < 0.3 ? 1.0 : 0.0;
        // The second channel sounds at 550 Hz against the first's 440, so the two channels do not
        // hold the same samples.
        for (int c = 0; c < channels; ++c)
            samples[f * std::size_t(channels) + std::size_t(c)] =
                float(amplitude * envelope * std::sin(2 * M_PI * (440 + 110 * c) * t));
    }
    // The count is in frames, not floats. A short write is kept as a failure, and the file is
    // closed in either case before the result goes back.
    const bool ok = sf_writef_float(file, samples.data(), sf_count_t(frames)) == sf_count_t(frames);
    sf_close(file);
    return ok;
}

// GoogleTest builds this anew for each test, so every test has a folder of its own: one may write
// over cat.wav or add tables without another seeing it.
class WordMaker : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running, so no test goes on without its
    // folder. The bad files matter as much as the good ones: letter.png is text under a picture's
    // name, broken.wav only begins like a WAV, and long.wav lasts one second past the limit of
    // ten.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeFile(path("cat.png"), fixtures::png());
        writeFile(path("dog.png"), fixtures::png({40, 40}, Qt::blue));
        writeFile(path("sun.svg"), fixtures::svg());
        writeFile(path("owl.jpg"), fixtures::jpeg());
        // Nothing here makes the folder dibujos, so writeFile is relied on to make it, as it is
        // for tablas/up.csv below.
        writeFile(path("dibujos/bee.png"), fixtures::png({30, 60}));
        writeFile(path("with, comma.png"), fixtures::png());
        writeFile(path("owl \"big\".png"), fixtures::png());
        writeFile(path("letter.png"), "Dear teacher, this is no picture.");
        writeFile(path("cat.wav"), fixtures::wav(1));
        writeFile(path("broken.wav"), "RIFF....WAVEfmt nothing");
        writeFile(path("long.wav"), fixtures::wav(11));
    }
    // Takes a name relative to the test's folder, which may lead into a folder inside it;
    // QTemporaryDir does not allow an absolute one.
    QString path(const QString &name) const { return dir.filePath(name); }

    // Removes the folder and all that the test wrote in it when the fixture is destroyed.
    QTemporaryDir dir;
};

// Each kind of table a spreadsheet saves, and the words it brings.
TEST_F(WordMaker, TablesOfEveryKindBringTheirWords)
{
    struct Case {
        const char *what;
        QString file;
        QByteArray table;
        QStringList words;
        QStringList sounded;  // the words that came with a sound
    };
    // Known only at run time, since the folder's name changes with each run; it is joined into the
    // table of the absolute path case below.
    const QString absolute = path("dog.png");
    // The Latin-1 and byte mark escapes end where they should because the next character is no hex
    // digit: ';' after \xe9, 'o' after \xf1, 'p' after \xBF. A new case with a letter from a to f
    // straight after an escape needs its literal split in two.
    const Case cases[] = {
        {"commas, no header", "commas.csv", "cat,cat.png\ndog,dog.png\n", {"cat", "dog"}, {}},
        {"semicolons, a header",
         "semicolons.csv",
         "palabra;dibujo;sonido\ncat;cat.png;cat.wav\ndog;dog.png\n",
         {"cat", "dog"},
         {"cat"}},
        {"tabs", "tabs.tsv", "cat\tcat.png\tcat.wav\nsun\tsun.svg\n", {"cat", "sun"}, {"cat"}},
        {"a header of English names", "english.csv", "word,picture,sound\r\nowl,owl.jpg\r\n", {"owl"}, {}},
        {"UTF-8 with its mark",
         "bom.csv",
         "\xEF\xBB\xBFpalabra;dibujo\ncafé;cat.png\nniño;dog.png\n",
         {"café", "niño"},
         {}},
        {"UTF-8 without it", "utf8.csv", "café;cat.png\n", {"café"}, {}},
        {"Latin-1", "latin1.csv", "caf\xe9;cat.png\nni\xf1o;dog.png\n", {"café", "niño"}, {}},
        {"quoted fields",
         "quoted.csv",
         "\"ice cream\",\"with, comma.png\"\nowl,\"owl \"\"big\"\".png\"\n\"dog\",dog.png,\"\"\n",
         {"ice cream", "owl", "dog"},
         {}},
        {"every field quoted", "allquoted.csv", "\"sun\",\"sun.svg\"\n\"cat\",cat.png\n", {"sun", "cat"}, {}},
        {"spaces round the fields, an empty row",
         "spaces.csv",
         " cat , cat.png \n\n dog ,dog.png\n",
         {"cat", "dog"},
         {}},
        {"a folder beside it and an absolute path",
         "paths.csv",
         "bee;dibujos/bee.png\ndog;" + absolute.toUtf8() + "\n",
         {"bee", "dog"},
         {}},
        {"paths relative to a table in a folder",
         "tablas/up.csv",
         "cat,../cat.png,../cat.wav\nbee,../dibujos/bee.png\n",
         {"cat", "bee"},
         {"cat"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The table goes to the place its case names because relative pictures and sounds are
        // looked for from the table's own folder: tablas/up.csv reaches cat.png as ../cat.png.
        writeFile(path(c.file), c.table);
        const wordmaker::Imported imported = wordmaker::importTable(path(c.file));
        // Compared with an empty string rather than tested for emptiness, so that a failure prints
        // the refusal itself; the same goes for the rows left out.
        EXPECT_EQ(imported.refusal, QString());
        EXPECT_EQ(imported.leftOut, QStringList());
        EXPECT_EQ(writtenOf(imported.words), c.words);
        // One entry is taken for each word: the header and the empty row add none.
        EXPECT_EQ(imported.taken.size(), c.words.size());
        for (const wordmaker::DraftWord &w : imported.words) {
            EXPECT_FALSE(w.picture.isEmpty()) << w.written.toStdString();
            // Checked both ways: a listed word without its sound fails, and so does a word that
            // gained a sound its row never named, as with dog in the semicolons case.
            EXPECT_EQ(!w.sound.isEmpty(), c.sounded.contains(w.written)) << w.written.toStdString();
        }
    }
}

TEST_F(WordMaker, TheSeparatorIsFoundFromTheRows)
{
    // The first row alone is even, one semicolon and one comma; the second row tips it to two
    // semicolons against one comma.
    EXPECT_EQ(wordmaker::tableSeparator("a;b,c.png\nd;e.png\n"), u';');
    // One tab and one semicolon: on an even count the tab is taken.
    EXPECT_EQ(wordmaker::tableSeparator("a\tb;c.png\n"), u'\t');
    EXPECT_EQ(wordmaker::tableSeparator("a,b.png,c.wav\n"), u',');
    // A separator inside quotes splits nothing.
    EXPECT_EQ(wordmaker::tableSeparator("\"a;b;c;d\",x.png\n"), u',');
    // A line break inside quotes belongs to the field, so these two lines of text are one row. The
    // parentheses round the list keep its comma from splitting the macro's arguments.
    EXPECT_EQ(wordmaker::tableRows("\"a\nb\",c\n", u',').front(), (QStringList{"a\nb", "c"}));
}

// Each row that cannot be a word says why, by the row's number as the spreadsheet shows it.
TEST_F(WordMaker, EachRowLeftOutSaysWhyByItsNumber)
{
    // The header and the empty row both count towards the numbers, so that they match what the
    // spreadsheet shows beside each row.
    writeFile(path("bad.csv"),
              "palabra;dibujo;sonido\n"    // 1
              "cat;cat.png;cat.wav\n"      // 2
              ";dog.png\n"                 // 3: no word
              "\n"                         // 4: empty, passed over
              "d0g;dog.png\n"              // 5: not a word to show
              "Cat;dog.png\n"              // 6: the same word as row 2
              "owl;nowhere.png\n"          // 7: no such picture
              "bee;letter.png\n"           // 8: not a picture
              "sun;sun.svg;broken.wav\n"   // 9: a sound that cannot be read
              "fox;cat.png;nowhere.wav\n"  // 10: no such sound
              "emu;cat.png;long.wav\n"     // 11: a sound past ten seconds
              "yak\n"                      // 12: no picture
              "dog;dog.png\n");            // 13
    const wordmaker::Imported imported = wordmaker::importTable(path("bad.csv"));
    // A row whose sound is bad is left out whole, not brought in without its sound: sun, fox and
    // emu all have good pictures and still are not here.
    EXPECT_EQ(writtenOf(imported.words), (QStringList{"cat", "dog"}));
    // The row's number and a piece of its line that tells the reason, not the full wording. Row 4
    // is absent because an empty row is passed over without a line.
    const std::vector<std::pair<int, QString>> expected{
        {3, "no word"},    {5, "'d0g'"},        {6, "row 2"}, {7, "nowhere.png"},           {8, "letter.png"},
        {9, "broken.wav"}, {10, "nowhere.wav"}, {11, "10 s"}, {12, "'yak' has no picture"},
    };
    // Fatal, because the loop below indexes the lines by the expected count and would run past the
    // end of a shorter list.
    ASSERT_EQ(imported.leftOut.size(), qsizetype(expected.size())) << imported.leftOut.join(u'\n').toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QString &line = imported.leftOut[qsizetype(i)];
        // The colon after the number closes it, so a line for row 11 cannot pass for one about row
        // 1.
        EXPECT_TRUE(line.startsWith(QStringLiteral("bad.csv, row %1: ").arg(expected[i].first))) << line.toStdString();
        EXPECT_TRUE(line.contains(expected[i].second)) << line.toStdString();
    }
}

TEST_F(WordMaker, AFileThatCannotBeATableIsRefused)
{
    EXPECT_FALSE(wordmaker::importTable(path("nowhere.csv")).refusal.isEmpty());
    // Only empty rows: refused as a whole, rather than taken as a table that happens to bring
    // nothing.
    writeFile(path("empty.csv"), "\n\n");
    EXPECT_FALSE(wordmaker::importTable(path("empty.csv")).refusal.isEmpty());
}

// A sound made elsewhere comes in as the game's: one channel at its rate, as loud as the names.
TEST_F(WordMaker, ASetWrittenFromADraftIsReadBackAsWritten)
{
    // The three differ in format, rate, channels and level, with peaks near -26, -30 and -20 dB,
    // and must all come out at one rate and one loudness. This cat.wav takes the place of the
    // fixture's.
    ASSERT_TRUE(writeTone(path("cat.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, 1.5, 0.05));
    ASSERT_TRUE(writeTone(path("dog.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 22050, 1, 1.5, 0.03));
    ASSERT_TRUE(writeTone(path("sun.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 2, 1.5, 0.1));
    const game::Level names = game::namesLevel();
    // The level the game holds its recorded names to: their loudness is the target and their peak
    // becomes the ceiling, and the same two values are checked on the clips read back.
    const wordmaker::SoundLevel level{names.loudness, names.peak};

    wordmaker::Draft draft;
    draft.title = QStringLiteral("Los animales\nde la granja");  // a line break taken for a space
    draft.author = QStringLiteral("Ana");
    draft.licence = QStringLiteral("CC BY 4.0");
    // The draft holds the sound file's own bytes, MP3 or Ogg included, and the path they came
    // from; turning them into the game's WAV is left to writeSet. With a null `sound` both fields
    // stay empty and the word has no sound.
    const auto word = [&](const char *written, const QByteArray &picture, const char *format, const char *sound) {
        wordmaker::DraftWord w{written, picture, format, {}, {}, {}, {}};
        if (sound) {
            w.soundSource = path(sound);
            w.sound = readFile(w.soundSource);
        }
        return w;
    };
    // The order counts: the checks below go by index, with the formats listed in this order and
    // the words from the fourth on having no sound.
    draft.words = {word("cat", fixtures::png(), "png", "cat.wav"), word("dog", fixtures::jpeg(), "jpeg", "dog.mp3"),
                   word("sun", fixtures::svg(), "svg", "sun.ogg"), word("owl", fixtures::gif(), "gif", nullptr),
                   word("ice cream", fixtures::png(), "png", nullptr)};
    // Only this word carries an attribution, and it must turn up in the set's licence, after the
    // draft's own and a semicolon.
    draft.words.back().attribution = QStringLiteral("Dibujo de Luis, CC0");

    const wordmaker::WrittenSet written = wordmaker::writeSet(draft, path("farm.ondileta"), level);
    ASSERT_TRUE(written.saved) << written.lines.join(u'\n').toStdString();
    // The draft has no id of its own, so writeSet has to give the set one.
    EXPECT_FALSE(written.id.isNull());

    const sets::ReadSet read = sets::readSetFile(path("farm.ondileta"));
    ASSERT_TRUE(read.set) << read.lines().join(u'\n').toStdString();
    EXPECT_EQ(read.lines(), QStringList());
    EXPECT_EQ(read.set->id, written.id);
    EXPECT_EQ(read.set->title, QStringLiteral("Los animales de la granja"));
    EXPECT_EQ(read.set->licence, QStringLiteral("CC BY 4.0; Dibujo de Luis, CC0"));
    ASSERT_EQ(read.set->words.size(), 5u);
    const QByteArray formats[] = {"png", "jpeg", "svg", "png" /* the GIF's first frame */, "png"};
    for (std::size_t i = 0; i < 5; ++i) {
        const sets::Word &w = read.set->words[i];
        SCOPED_TRACE(w.written.toStdString());
        EXPECT_EQ(w.written, draft.words[i].written);
        EXPECT_EQ(w.pictureFormat, formats[i]);
        // "ice cream" is the word that tests this: its space must not reach the name of the
        // picture's entry.
        EXPECT_FALSE(w.pictureEntry.contains(u' '));
        EXPECT_EQ(w.sound.isEmpty(), i >= 3);
        if (w.sound.isEmpty()) continue;
        const std::optional<sound::Clip> clip = sound::readWav(w.sound);  // 16-bit mono, or nothing
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->rate, sound::kGameRate);
        // The tenth of a second of play allows for the padding that lossy formats such as MP3 add
        // at the ends.
        EXPECT_NEAR(double(clip->samples.size()) / clip->rate, 1.5, 0.1);
        EXPECT_NEAR(sound::gatedLoudness(*clip), level.loudness, 0.5);
        EXPECT_LE(sound::peakDb(*clip), level.ceiling + 0.1);
    }

    // set.json, as the schema has it.
    QTemporaryDir schemaDir;
    writeFile(schemaDir.filePath("good-written.json"), QJsonDocument(read.set->fields).toJson());
    const SchemaCheck schema = checkSchema(schemaDir.path());
    if (schema.status == 77) GTEST_SKIP() << "python3-jsonschema is not installed";
    EXPECT_EQ(schema.status, 0) << schema.output.toStdString();

    // Saved again, it keeps its id.
    draft.id = written.id;
    // Written to a different file, so the id can only come from the draft and not from a set
    // already at that path.
    EXPECT_EQ(wordmaker::writeSet(draft, path("again.ondileta"), level).id, written.id);
}

TEST_F(WordMaker, ADraftThatCannotBeASetIsNotWritten)
{
    wordmaker::Draft draft;
    draft.title = QStringLiteral("Tres");
    // 'Cat' differs from 'cat' in case alone, which does not make it another word.
    for (const char *w : {"cat", "dog", "Cat"}) draft.words.push_back({w, fixtures::png(), "png", {}, {}, {}, {}});
    // No word here has a sound, so the level is left at its defaults.
    const wordmaker::WrittenSet written = wordmaker::writeSet(draft, path("three.ondileta"), {});
    EXPECT_FALSE(written.saved);
    EXPECT_EQ(written.lines.size(), 2) << written.lines.join(u'\n').toStdString();  // too few, and 'Cat' twice
    EXPECT_FALSE(QFile::exists(path("three.ondileta")));
}

// Four words are enough for a set that can be saved, where the three above were too few. They have
// no sounds, so tests can pass a default level.
wordmaker::Draft fourWords()
{
    wordmaker::Draft draft;
    draft.title = QStringLiteral("Cuatro");
    for (const char *w : {"cat", "dog", "owl", "bee"})
        draft.words.push_back({w, fixtures::png(), "png", {}, {}, {}, {}});
    return draft;
}

// A save that fails, the disk full or the folder missing, leaves what was saved before whole.
TEST_F(WordMaker, AFailedSaveLeavesTheEarlierFileWhole)
{
    wordmaker::Draft draft = fourWords();
    ASSERT_TRUE(wordmaker::writeSet(draft, path("set.ondileta"), {}).saved);
    const QByteArray earlier = readFile(path("set.ondileta"));

    // The disk full, as a limit on the size of the files this process writes: root too is held to it.
    draft.words.push_back({"sun", fixtures::png({80, 80}, Qt::green), "png", {}, {}, {}, {}});
    // Kept so that the limit can be put back: it holds for the whole process, and so for every
    // later test in it.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that writeSet can report.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Ten bytes more than the earlier file, which the fifth word with its 80 by 80 picture goes
    // past. Only the soft limit is lowered, since an ordinary process could not raise the hard one
    // again.
    small.rlim_cur = rlim_t(earlier.size() + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const wordmaker::WrittenSet full = wordmaker::writeSet(draft, path("set.ondileta"), {});
    // Put back before the first check, because an ASSERT that fails leaves the test at once and
    // would leave the limit on. The limit goes first and the signal after it, so that no write in
    // between can end the process.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
    EXPECT_FALSE(full.saved);
    ASSERT_EQ(full.lines.size(), 1);
    EXPECT_TRUE(full.lines[0].startsWith(path("set.ondileta") + QStringLiteral(": cannot be saved: ")))
        << full.lines[0].toStdString();
    EXPECT_EQ(readFile(path("set.ondileta")), earlier);
    // Hidden files are listed too, so a temporary file left beside the set by the failed save
    // would show.
    EXPECT_EQ(QDir(dir.path()).entryList({"set.ondileta*"}, QDir::Files | QDir::Hidden), QStringList{"set.ondileta"});

    // A file where the folder should be.
    writeFile(path("notafolder"), "x");
    // No file can be made beneath a plain file, even by root, whom a folder without write
    // permission would not stop.
    const wordmaker::WrittenSet nowhere = wordmaker::writeSet(draft, path("notafolder/set.ondileta"), {});
    EXPECT_FALSE(nowhere.saved);
    ASSERT_EQ(nowhere.lines.size(), 1);
    EXPECT_TRUE(nowhere.lines[0].contains(QStringLiteral("cannot be saved"))) << nowhere.lines[0].toStdString();
    EXPECT_EQ(readFile(path("notafolder")), QByteArray("x"));
}

// An MP3 whose Xing header says it is an hour of frames (576 samples each at 8000 Hz) long: its
// header says an hour, its samples a second.
QByteArray mp3OfAnHour(const QByteArray &mp3)
{
    // A copy: the caller's bytes stay as they are, since QByteArray detaches when it is written
    // to.
    QByteArray out = mp3;
    const qsizetype xing = out.indexOf("Xing");
    // After the four letters come four bytes of flags, the highest first, so the lowest flags are
    // in byte 7. Bit 0 there says that a count of frames follows at byte 8; without it there is
    // nothing to change, and the empty result fails the caller's assert.
    if (xing < 0 || !(std::uint8_t(out[xing + 7]) & 1)) return {};  // no count of frames
    // 3600 s of 8000 samples, in frames of 576, is 50000 frames, stored highest byte first as the
    // header has it.
    qToBigEndian<std::uint32_t>(3600 * 8000 / 576, out.data() + xing + 8);
    return out;
}

TEST_F(WordMaker, ASoundPastTheLimitIsRefused)
{
    // Ten seconds exactly is still allowed; the limit refuses only what is longer.
    EXPECT_TRUE(wordmaker::decodeSound(fixtures::wav(10), "ten.wav").clip);
    const wordmaker::DecodedSound eleven = wordmaker::decodeSound(fixtures::wav(11), "eleven.wav");
    EXPECT_FALSE(eleven.clip);
    EXPECT_EQ(eleven.why, QStringLiteral("eleven.wav: the sound lasts more than 10 s"));

    // An hour, as the header says, refused before its samples are read.
    ASSERT_TRUE(writeTone(path("second.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 8000, 1, 1, 0.1));
    const QByteArray hour = mp3OfAnHour(readFile(path("second.mp3")));
    ASSERT_FALSE(hour.isEmpty());
    {
        SF_INFO info{};
        writeFile(path("hour.mp3"), hour);
        SNDFILE *file = sf_open(QFile::encodeName(path("hour.mp3")).constData(), SFM_READ, &info);
        ASSERT_TRUE(file);
        // Closed before the count is checked, so that a failing check does not leave the file
        // open.
        sf_close(file);
        // 50000 frames of 576 samples are 28,800,000; the bound of 28,000,000 leaves room for
        // samples a decoder trims at the ends.
        ASSERT_GT(info.frames, sf_count_t(8000) * 3500);  // the fixture's own check: the header says an hour
    }
    const wordmaker::DecodedSound decoded = wordmaker::decodeSound(hour, "hour.mp3");
    EXPECT_FALSE(decoded.clip);
    EXPECT_EQ(decoded.why, QStringLiteral("hour.mp3: the sound lasts more than 10 s"));

    // The name serves only to open the line that says why: bytes that are no sound are refused
    // although they are called .wav.
    const wordmaker::DecodedSound garbage = wordmaker::decodeSound("not a sound at all", "text.wav");
    EXPECT_FALSE(garbage.clip);
    EXPECT_TRUE(garbage.why.startsWith("text.wav: ")) << garbage.why.toStdString();
}

TEST_F(WordMaker, CheckSaysWhetherTheGamePlaysTheWholeSet)
{
    // Writes a set whose description lists all of `written` while the pictures of the words in
    // `without` are left out of the zip, so the set promises a word it cannot show. Returns the
    // path, to stand directly in a case.
    const auto setOf = [&](const QString &name, const QStringList &written, const QStringList &without = {}) {
        writeFile(path(name), fixtures::zipOf(fixtures::entriesOf(fixtures::description(written), without)));
        return path(name);
    };
    // `status` is the exit code and `said` holds pieces of what is printed to standard error, each
    // of which has to be there.
    struct Case {
        const char *what;
        QString file;
        int status;
        QStringList said;
    };
    // A set the game can play only in part still exits 1, as with 4 of 5 words. In the case of too
    // few, losing one of four words leaves three, and the set cannot be played at all.
    const Case cases[] = {
        {"a good set", setOf("good.ondileta", {"red", "blue", "green", "yellow"}), 0, {"plays all 4 words"}},
        {"a word too wide for the sail",
         setOf("wide.ondileta", {"red", "blue", "green", "yellow", "WWWWWWWWWWWWWWWWWWWWWWWW"}),
         1,
         {"WWWWWWWWWWWWWWWWWWWWWWWW", "plays 4 of its 5 words"}},
        {"a picture missing",
         setOf("missing.ondileta", {"red", "blue", "green", "yellow", "pink"}, {"pink"}),
         1,
         {"pink", "plays 4 of its 5 words"}},
        {"too few left", setOf("few.ondileta", {"red", "blue", "green", "yellow"}, {"blue"}), 1, {"cannot be played"}},
        {"not a set", path("cat.png"), 1, {"cannot be played"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WordsRun run = words({"check", c.file});
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        for (const QString &said : c.said) EXPECT_TRUE(run.err.contains(said)) << run.err.toStdString();
    }
    // Wrong use exits 2, apart from the 1 of a set that fails its check: no command, too few or
    // too many files, an import without its output, and an unknown command.
    for (const QStringList &wrong : {QStringList{}, QStringList{"check"}, QStringList{"check", "a", "b"},
                                     QStringList{"import", path("t.csv")}, QStringList{"sing"}}) {
        SCOPED_TRACE(wrong.join(u' ').toStdString());
        EXPECT_EQ(words(wrong).status, 2);
    }
}

TEST_F(WordMaker, ImportWritesASetTheGamePlays)
{
    writeFile(path("farm.csv"),
              "palabra;dibujo;sonido\ncat;cat.png;cat.wav\ndog;dog.png\nsun;sun.svg\nowl;owl.jpg\n"
              "d0g;dog.png\n");
    // The d0g row is the sixth, counting the header. It is reported on standard error, yet the
    // import still succeeds with the four words that remain.
    const WordsRun imported = words({"import", path("farm.csv"), "-o", path("farm.ondileta"), "--title", "La granja"});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.contains("farm.csv, row 6: ")) << imported.err.toStdString();
    const WordsRun checked = words({"check", path("farm.ondileta")});
    EXPECT_EQ(checked.status, 0) << checked.err.toStdString();
    const sets::ReadSet read = sets::readSetFile(path("farm.ondileta"));
    ASSERT_TRUE(read.set);
    EXPECT_EQ(read.set->title, QStringLiteral("La granja"));
    EXPECT_EQ(read.set->words.size(), 4u);
}

TEST_F(WordMaker, ImportTakesAJClicProjectsPicturesAndWords)
{
    // The first holds the cells with picture and sound, the second those with text. Both grow in
    // the same turn of the loop, so the cells at the same place belong together.
    QString cells[2];
    std::vector<fixtures::Entry> entries;
    QString media;
    const QStringList animals{"dog", "cat", "cow", "hen"};
    for (int i = 0; i < animals.size(); ++i) {
        const QString &name = animals[i];
        cells[0] +=
            QStringLiteral("<cell image=\"%1.png\"><media type=\"PLAY_AUDIO\" file=\"%1.wav\"/></cell>").arg(name);
        cells[1] += QStringLiteral("<cell><p>%1</p></cell>").arg(name);
        media += QStringLiteral("<media name=\"%1.png\" file=\"%1.png\"/><media name=\"%1.wav\" file=\"%1.wav\"/>")
                     .arg(name);
        // Each picture has its own width, 40 to 43, and its own hue, 0 to 240, so no two are
        // alike.
        entries.push_back(
            {name + QStringLiteral(".png"), fixtures::png({40 + i, 30}, QColor::fromHsv(i * 80, 200, 220))});
        entries.push_back({name + QStringLiteral(".wav"), fixtures::wav(0.5)});
    }
    // The arg call with three strings fills all the places in one pass, so nothing inside the
    // cells or the media can be taken for a place to fill.
    const QString document = QStringLiteral(
                                 "<?xml version=\"1.0\"?><JClicProject name=\"granja\" version=\"0.1.3\"><activities>"
                                 "<activity class=\"@associations.SimpleAssociation\" name=\"granja\">"
                                 "<cells id=\"primary\">%1</cells><cells id=\"secondary\">%2</cells></activity>"
                                 "</activities><mediaBag>%3</mediaBag></JClicProject>")
                                 .arg(cells[0], cells[1], media);
    entries.insert(entries.begin(), {"granja.jclic", document.toUtf8()});
    writeFile(path("granja.jclic.zip"), fixtures::zipOf(entries));
    // No --title is given, so the set has to take its title from the name of the file brought in.
    const WordsRun imported = words({"import", path("granja.jclic.zip"), "-o", path("granja.ondileta")});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(words({"check", path("granja.ondileta")}).status, 0);
    const sets::ReadSet read = sets::readSetFile(path("granja.ondileta"));
    ASSERT_TRUE(read.set);
    QStringList written;
    for (const sets::Word &word : read.set->words) {
        written << word.written;
        EXPECT_FALSE(word.sound.isEmpty()) << word.written.toStdString();
    }
    // The list compares order as well as spelling: the words come in the order of the project's
    // cells.
    EXPECT_EQ(written, animals);
    EXPECT_EQ(read.set->title, QStringLiteral("granja")) << "the file's name without what says its kind";
}

// Words brought into a set with words: after its own, one the set has (but for case) left out with
// its line, and none past a set's most words.
TEST(AddImported, LeavesOutTheSetsWordsAndThosePastItsMost)
{
    const auto word = [](const QString &written) {
        wordmaker::DraftWord w;
        w.written = written;
        return w;
    };
    wordmaker::Draft draft;
    // Two short of the most, and 'Cat' makes it one short: room for a single word. Of the four
    // brought in, cat is a repeat, dog takes the last place, and owl and hen find the set full.
    for (int i = 0; i < sets::kMostWords - 2; ++i) draft.words.push_back(word(QStringLiteral("word%1").arg(i)));
    draft.words.push_back(word(QStringLiteral("Cat")));
    wordmaker::Imported imported;
    for (const char *w : {"cat", "dog", "owl", "hen"}) imported.words.push_back(word(QString::fromLatin1(w)));
    EXPECT_EQ(wordmaker::addImported(draft, imported), 1);
    ASSERT_EQ(draft.words.size(), std::size_t(sets::kMostWords));
    EXPECT_EQ(draft.words.back().written, QStringLiteral("dog"));
    // The words are gone from the import whether they were added or left out; what was not added
    // remains only as a line in leftOut.
    EXPECT_TRUE(imported.words.empty());
    ASSERT_EQ(imported.leftOut.size(), 3) << imported.leftOut.join(u'\n').toStdString();
    EXPECT_EQ(imported.leftOut[0], QStringLiteral("'cat' is already in the set: not added"));
    // The 60 is written out here, so this line has to change along with sets::kMostWords.
    EXPECT_TRUE(imported.leftOut[1].startsWith(QStringLiteral("'owl': the set already has 60 words")));
    EXPECT_TRUE(imported.leftOut[2].startsWith(QStringLiteral("'hen': ")));
}

// The copy's own reader: every field back, and bytes that are not a whole copy refused.
TEST(DraftCopy, ReadsBackWhatItWrote)
{
    wordmaker::Draft draft;
    draft.id = QUuid::createUuid();
    draft.licence = QStringLiteral("CC-BY-4.0");
    draft.order = sets::Order::Shuffled;
    // Each field is filled with a value of its own, so two swapped on reading would show. The
    // sound is only the letters RIFF: the copy carries bytes as they are, whether or not they
    // would play.
    draft.words.push_back({"cat", fixtures::png(), "png", "cat.png", "RIFF", "cat.wav", "\"cat\", OpenMoji"});
    // A word with nothing filled in yet has to survive the copy too, and keep its place.
    draft.words.push_back({});
    const QByteArray bytes = wordmaker::draftCopy(draft);
    const std::optional<wordmaker::Draft> back = wordmaker::readDraftCopy(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, draft.id);
    EXPECT_EQ(back->licence, draft.licence);
    EXPECT_EQ(back->order, sets::Order::Shuffled);
    ASSERT_EQ(back->words.size(), 2u);
    const wordmaker::DraftWord &cat = back->words[0];
    EXPECT_EQ(std::tie(cat.written, cat.picture, cat.pictureFormat, cat.pictureSource, cat.sound, cat.soundSource,
                       cat.attribution),
              std::tie(draft.words[0].written, draft.words[0].picture, draft.words[0].pictureFormat,
                       draft.words[0].pictureSource, draft.words[0].sound, draft.words[0].soundSource,
                       draft.words[0].attribution));
    EXPECT_TRUE(back->words[1].written.isEmpty());
    // Cut short by three bytes, one byte too long, the first bytes of a zip, and nothing at all:
    // the reader has to use up exactly what was written, neither less nor more.
    for (const QByteArray &broken : {bytes.left(bytes.size() - 3), bytes + "x", QByteArray("PK\3\4"), QByteArray()})
        EXPECT_FALSE(wordmaker::readDraftCopy(broken)) << broken.size();
}

}  // namespace
