// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word maker's computer voice: words said as the names are (heard by pocketsphinx, at the
// names' loudness), words that look like festival's commands said as words, and import --voice;
// the system's voice where festival is missing.
#include "printers.h"
#include "game/playableset.h"
#include "recogniser.h"
#include "setfixtures.h"
#include "sets/setreader.h"
#include "sound/loudness.h"
#include "sound/wavclip.h"
#include "sound/wavdecode.h"
#include "wordmaker/soundfile.h"
#include "wordmaker/systemvoice.h"
#include "wordmaker/voice.h"
#include "wordmakerfixtures.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using recogniser::heard;
using recogniser::recogniserInstalled;
using wordfixtures::words;
using wordfixtures::WordsRun;
using wordfixtures::writeFile;

wordmaker::SoundLevel namesLevel()
{
    const game::Level names = game::namesLevel();
    return {names.loudness, names.peak};
}

class ComputerVoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!wordmaker::voiceAvailable()) GTEST_SKIP() << "festival or festvox-us-slt-hts is not installed";
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(ComputerVoice, AWordIsSaidAsTheNamesAre)
{
    const wordmaker::SoundLevel level = namesLevel();
    const QStringList words = {"yellow", "purple", "orange", "house", "window", "apple"};
    for (const QString &word : words) {
        SCOPED_TRACE(word.toStdString());
        const wordmaker::DecodedSound said = wordmaker::speak(word, level);
        ASSERT_TRUE(said.clip) << said.why.toStdString();
        EXPECT_EQ(said.clip->rate, sound::kGameRate);
        EXPECT_NEAR(sound::gatedLoudness(*said.clip), level.loudness, 0.5);
        EXPECT_LE(sound::peakDb(*said.clip), level.ceiling + 0.1);
        // Trimmed: festival's own clip has a quarter of a second of silence at each end.
        EXPECT_LT(double(said.clip->samples.size()) / said.clip->rate, 1.2);
        EXPECT_EQ(said.clip->samples.front(), 0);
        if (recogniserInstalled()) {
            EXPECT_EQ(heard(*said.clip, words, dir), word);
        }
    }
    if (!recogniserInstalled()) GTEST_SKIP() << "pocketsphinx or pocketsphinx-en-us is not installed: not heard";
}

// Each word would, if festival read it as part of its script, have festival make a file beside its
// own folder, which is made in `outside`, and hide the rest of the line in a comment. (In lower
// case, as the voice is given words; a path outside a string is a symbol, so a relative one.)
TEST_F(ComputerVoice, AWordIsSaidAsDataNeverAsCommands)
{
    const QString outside = path("outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(outside));
    const auto restoring = qScopeGuard([&] { tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir); });
    const QString saying = QStringLiteral(")) (fopen '../%1 'w)) ;");
    const QString words[] = {
        // A quote that would end the string.
        QStringLiteral("red\"") + saying.arg("quote"),
        // A backslash that would take the quote's own backslash, and leave the quote to end the string.
        QStringLiteral("red\\\"") + saying.arg("backslash"),
    };
    for (const QString &word : words) {
        SCOPED_TRACE(word.toStdString());
        const wordmaker::DecodedSound said = wordmaker::speak(word, namesLevel());
        EXPECT_TRUE(said.clip) << said.why.toStdString();
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

TEST_F(ComputerVoice, ImportWithTheVoiceSaysTheWordsWithoutSounds)
{
    for (const char *picture : {"cat.png", "dog.png", "sun.png", "owl.png"}) writeFile(path(picture), fixtures::png());
    writeFile(path("cat.wav"), fixtures::wav(1));  // silence: the teacher's own, kept as it is
    writeFile(path("farm.csv"), "cat;cat.png;cat.wav\ndog;dog.png\nsun;sun.png\nice cream;owl.png\n");
    const wordmaker::SoundLevel level = namesLevel();
    const QStringList said = {"dog", "sun", "ice cream"};

    const WordsRun voiced = words({"import", path("farm.csv"), "-o", path("voiced.ondileta"), "--voice"});
    ASSERT_EQ(voiced.status, 0) << voiced.all().toStdString();
    for (const QString &word : said)
        EXPECT_TRUE(voiced.all().contains(QStringLiteral("'%1' is said by the computer's voice").arg(word)))
            << voiced.all().toStdString();
    EXPECT_FALSE(voiced.all().contains(QStringLiteral("'cat' is said"))) << voiced.all().toStdString();
    const sets::ReadSet read = sets::readSetFile(path("voiced.ondileta"));
    ASSERT_TRUE(read.set) << read.lines().join(u'\n').toStdString();
    ASSERT_EQ(read.set->words.size(), 4u);
    for (const sets::Word &word : read.set->words) {
        SCOPED_TRACE(word.written.toStdString());
        const std::optional<sound::Clip> clip = sound::readWav(word.sound);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->rate, sound::kGameRate);
        if (!said.contains(word.written)) {
            EXPECT_LT(sound::gatedLoudness(*clip), -70);
            continue;
        }
        EXPECT_NEAR(sound::gatedLoudness(*clip), level.loudness, 0.5);
        EXPECT_LE(sound::peakDb(*clip), level.ceiling + 0.1);
        if (recogniserInstalled()) {
            EXPECT_EQ(heard(*clip, said, dir), word.written);
        }
    }

    // Without --voice, or with no voice on the computer, the words stay without sounds.
    const QTemporaryDir noFestival;
    struct Case {
        const char *what;
        QStringList flags;
        QString searchPath;
    };
    for (const Case &c : {Case{"without --voice", {}, qEnvironmentVariable("PATH")},
                          Case{"with no voice", {"--voice"}, noFestival.path()}}) {
        SCOPED_TRACE(c.what);
        const WordsRun run =
            words(QStringList{"import", path("farm.csv"), "-o", path("silent.ondileta")} + c.flags, c.searchPath);
        ASSERT_EQ(run.status, 0) << run.all().toStdString();
        EXPECT_FALSE(run.all().contains(QStringLiteral("is said by"))) << run.all().toStdString();
        const sets::ReadSet silent = sets::readSetFile(path("silent.ondileta"));
        ASSERT_TRUE(silent.set);
        for (const sets::Word &word : silent.set->words) EXPECT_EQ(word.sound.isEmpty(), word.written != u"cat");
        QFile::remove(path("silent.ondileta"));
    }
}

// With festival hidden from the search path, the words are said by the system's voice, shaped and
// levelled as festival's are and heard as the words; a word that looks like options is said too.
TEST(SystemVoice, SaysTheWordsWhereFestivalIsMissing)
{
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
    QTemporaryDir dir, onlyEspeak;
    ASSERT_TRUE(QFile::link(espeak, onlyEspeak.filePath(QStringLiteral("espeak-ng"))));
    const QByteArray searchPath = qgetenv("PATH");
    const QStringList words = {"yellow", "purple", "orange", "house", "window", "apple"};
    std::vector<wordmaker::DecodedSound> said;
    {
        qputenv("PATH", QFile::encodeName(onlyEspeak.path()));
        const auto restoring = qScopeGuard([&] { qputenv("PATH", searchPath); });
        ASSERT_TRUE(wordmaker::systemVoiceAvailable());
        ASSERT_TRUE(wordmaker::voiceAvailable());
        for (const QString &word : words) said.push_back(wordmaker::speak(word, namesLevel()));
        const wordmaker::DecodedSound options = wordmaker::speak(QStringLiteral("--version -w out.wav"), namesLevel());
        EXPECT_TRUE(options.clip) << options.why.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("out.wav")));
        qputenv("PATH", QFile::encodeName(dir.path()));
        EXPECT_FALSE(wordmaker::voiceAvailable());
        EXPECT_FALSE(wordmaker::speak(QStringLiteral("cat"), namesLevel()).clip);
        EXPECT_FALSE(wordmaker::systemSpeak(QStringLiteral("cat"), namesLevel()).why.isEmpty());
    }
    const wordmaker::SoundLevel level = namesLevel();
    for (std::size_t w = 0; w < said.size(); ++w) {
        SCOPED_TRACE(words[qsizetype(w)].toStdString());
        ASSERT_TRUE(said[w].clip) << said[w].why.toStdString();
        const sound::Clip &clip = *said[w].clip;
        EXPECT_EQ(clip.rate, sound::kGameRate);
        EXPECT_NEAR(sound::gatedLoudness(clip), level.loudness, 0.5);
        EXPECT_LE(sound::peakDb(clip), level.ceiling + 0.1);
        EXPECT_LT(double(clip.samples.size()) / clip.rate, 1.2);
        EXPECT_EQ(clip.samples.front(), 0);
        if (recogniserInstalled()) {
            EXPECT_EQ(heard(clip, words, dir), words[qsizetype(w)]);
        }
    }
    if (!recogniserInstalled()) GTEST_SKIP() << "pocketsphinx or pocketsphinx-en-us is not installed: not heard";
}

}  // namespace
