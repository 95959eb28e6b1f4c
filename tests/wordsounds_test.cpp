// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word maker's window making a word's sound: said by the computer's voice off the window's
// thread, and recorded from a microphone that is a private sound server's null sink.
#include "printers.h"
#include "game/playableset.h"
#include "language/text.h"
#include "recogniser.h"
#include "sets/limits.h"
#include "sound/loudness.h"
#include "sound/wavdecode.h"
#include "soundserver.h"
#include "wordmaker/recording.h"
#include "wordmaker/voice.h"
#include "wordmakerfixtures.h"
#include "words/microphone.h"
#include "words/wordlist.h"
#include "words/wordwindow.h"
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

using wordfixtures::writeFile;

// What the window hands the player.
class HeardOutput : public sound::Output {
public:
    void play(const QStringList &clips) override { played << clips; }
    void stop() override {}
    void keep(const QString &, sound::SharedClip) override {}
    QStringList played;
};

wordmaker::SoundLevel namesLevel()
{
    const game::Level names = game::namesLevel();
    return {names.loudness, names.peak};
}

class WordSounds : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A window with the words typed in, the first chosen.
    std::unique_ptr<words::WordWindow> makeWindow(const QStringList &written)
    {
        words::WordWindowPlaces places;
        places.setsFolder = dir.filePath(QStringLiteral("sets"));
        places.level = namesLevel();
        places.ask = [this](QWidget *, words::Asked, const QString &) { return answer; };
        auto heard = std::make_unique<HeardOutput>();
        output = heard.get();
        places.output = std::move(heard);
        auto window = std::make_unique<words::WordWindow>(std::move(places));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        for (const QString &word : written) {
            click(*window, "addWord");
            for (const QChar c : word) QTest::keyClick(window->windowHandle(), c.toLatin1());
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        }
        list(*window)->setCurrentCell(0, 0);
        return window;
    }
    template <typename W> static W *child(words::WordWindow &window, const char *name)
    {
        W *found = window.findChild<W *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static words::WordList *list(words::WordWindow &window) { return child<words::WordList>(window, "wordList"); }
    static QString lines(words::WordWindow &window) { return child<QLabel>(window, "lines")->text(); }
    static void click(words::WordWindow &window, const char *name)
    {
        QWidget *widget = child<QPushButton>(window, name);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&window, widget->rect().center()));
    }
    // A row's written word, typed in place as a teacher types it: double click, the word, Enter.
    static void typeWord(words::WordWindow &window, int row, const QString &text)
    {
        const QRect cell = list(window)->visualItemRect(list(window)->item(row, words::WordList::WrittenColumn));
        const QPoint at = list(window)->viewport()->mapTo(&window, cell.center());
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) QTest::keyClick(window.windowHandle(), c.toLatin1());
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    }
    // The word's sound as the set will hold it.
    static std::optional<sound::Clip> soundOf(const words::WordWindow &window, int row)
    {
        const wordmaker::DraftWord &word = window.draft().words[std::size_t(row)];
        return word.sound.isEmpty() ? std::nullopt : sound::decodeWav(word.sound);
    }

    QTemporaryDir dir;
    QString answer;  // the file every dialog is answered with
    HeardOutput *output = nullptr;
};

// The voice's sound lands on the word it was asked for, wherever the word has been moved meanwhile;
// a word edited or removed while the voice spoke keeps no sound; the window answers throughout.
TEST_F(WordSounds, TheComputersVoiceSaysTheChosenWord)
{
    if (!wordmaker::voiceAvailable()) GTEST_SKIP() << "no voice on this computer: neither festival nor espeak-ng";
    const QStringList words = {"yellow", "purple", "orange", "window"};
    auto window = makeWindow(words);
    QSignalSpy spoken(window.get(), &words::WordWindow::spoken);

    list(*window)->setCurrentCell(1, 0);
    click(*window, "speakWord");
    // Asked and not yet said: the window goes on, and the word is moved up past another.
    EXPECT_TRUE(window->draft().words[1].sound.isEmpty());
    click(*window, "moveUp");
    ASSERT_EQ(window->draft().words[0].written, "purple");
    list(*window)->setCurrentCell(3, 0);
    QTRY_COMPARE_WITH_TIMEOUT(spoken.size(), 1, 60000);
    const std::optional<sound::Clip> said = soundOf(*window, 0);
    ASSERT_TRUE(said) << lines(*window).toStdString();
    EXPECT_TRUE(window->draft().words[1].sound.isEmpty()) << "the row chosen now has no sound of it";
    EXPECT_EQ(said->rate, sound::kGameRate);
    EXPECT_NEAR(sound::gatedLoudness(*said), namesLevel().loudness, 0.5);
    EXPECT_TRUE(window->unsaved());
    EXPECT_TRUE(list(*window)->cellWidget(0, words::WordList::SoundColumn)->isEnabled());
    if (recogniser::recogniserInstalled()) {
        EXPECT_EQ(recogniser::heard(*said, words, dir), "purple");
    }

    // "orange" is removed and "window" retyped while each is said.
    list(*window)->setCurrentCell(2, 0);
    click(*window, "speakWord");
    click(*window, "removeWord");
    ASSERT_EQ(window->draft().words.size(), 3u);
    list(*window)->setCurrentCell(2, 0);
    click(*window, "speakWord");
    typeWord(*window, 2, QStringLiteral("door"));
    ASSERT_EQ(window->draft().words[2].written, "door");
    QTRY_COMPARE_WITH_TIMEOUT(spoken.size(), 3, 60000);
    for (std::size_t w = 0; w < 3; ++w) EXPECT_EQ(window->draft().words[w].sound.isEmpty(), w != 0) << w;
    EXPECT_TRUE(lines(*window).contains("window")) << lines(*window).toStdString();
}

// A window let go of while the voice says a word: what the voice hands back finds no window and is
// dropped, here and when it comes after the next window is there, which keeps its words as they were.
TEST_F(WordSounds, AWindowLetGoOfWhileTheVoiceSpeaks)
{
    if (!wordmaker::voiceAvailable()) GTEST_SKIP() << "no voice on this computer: neither festival nor espeak-ng";
    auto window = makeWindow({"yellow"});
    click(*window, "speakWord");
    window.reset();
    auto next = makeWindow({"purple"});
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(next->draft().words[0].sound.isEmpty());
    EXPECT_FALSE(lines(*next).contains("yellow")) << lines(*next).toStdString();
}

// With no voice at all, a line says so and the word keeps its sound.
TEST_F(WordSounds, NoVoiceIsSaid)
{
    const QTemporaryDir nothing;
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(nothing.path()));
    const auto restoring = qScopeGuard([&] { qputenv("PATH", searchPath); });
    auto window = makeWindow({"cat"});
    QSignalSpy spoken(window.get(), &words::WordWindow::spoken);
    click(*window, "speakWord");
    QTRY_COMPARE_WITH_TIMEOUT(spoken.size(), 1, 20000);
    EXPECT_TRUE(window->draft().words[0].sound.isEmpty());
    EXPECT_TRUE(lines(*window).contains("voice")) << lines(*window).toStdString();
}

// Set in the run of this test program that has no sound server at all.
constexpr char kWithoutServer[] = "ONDILETA_TEST_WITHOUT_SOUND_SERVER";

// One server for the whole run of the test program: libpulse's clients keep to the first they reach.
soundserver::SoundServer *sharedServer()
{
    static const std::unique_ptr<soundserver::SoundServer> server = [] {
        auto started = std::make_unique<soundserver::SoundServer>();
        return started->start() ? std::move(started) : nullptr;
    }();
    return server.get();
}

class WordRecording : public WordSounds {
protected:
    void SetUp() override
    {
        WordSounds::SetUp();
        if (!soundserver::toolsInstalled()) GTEST_SKIP() << "pulseaudio or pulseaudio-utils is not installed";
        if (qEnvironmentVariableIsSet(kWithoutServer)) GTEST_SKIP() << "this run has no sound server";
        server = sharedServer();
        ASSERT_TRUE(server) << "the private sound server did not start";
        server->becomeClient();
    }
    // Recording begun for the chosen word, once the server has the window's recording stream.
    void startRecording(words::WordWindow &window)
    {
        const QString idle = child<QPushButton>(window, "recordSound")->text();
        click(window, "recordSound");
        EXPECT_NE(child<QPushButton>(window, "recordSound")->text(), idle) << "it says it stops now";
        EXPECT_TRUE(child<QProgressBar>(window, "recordLevel")->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([this] { return server->recorded(); }, 10000)) << "the server has its stream";
        // A server may hand over the first sound a while after it has the stream: the word is said
        // once the window asks for it, as a teacher does.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lines(window) == askingForTheWord(); }, 10000))
            << lines(window).toStdString();
    }
    static QString askingForTheWord() { return language::tr("message", "Grabando: di la palabra y pulsa «Parar»"); }
    // A WAV at the game's rate with `before` and `after` seconds of silence about the clip.
    QString padded(const sound::Clip &clip, double before, double after, double gain)
    {
        sound::Clip file{clip.rate, {}};
        file.samples.resize(std::size_t(before * clip.rate));
        for (const std::int16_t s : clip.samples) file.samples.push_back(std::int16_t(std::lround(s * gain)));
        file.samples.resize(file.samples.size() + std::size_t(after * clip.rate));
        const QString path = dir.filePath(QStringLiteral("played-%1.wav").arg(++played_));
        writeFile(path, wordmaker::wavFile(file));
        return path;
    }

    soundserver::SoundServer *server = nullptr;
    int played_ = 0;
};

// A word said into the microphone, quieter than the names, is the word's sound: cut from the silence
// about it, at the names' level, heard as the word, and played by its row's button.
TEST_F(WordRecording, TheTeachersVoiceBecomesTheWordsSound)
{
    if (!wordmaker::voiceAvailable()) GTEST_SKIP() << "no voice on this computer to speak into the microphone";
    const QStringList words = {"yellow", "purple", "orange", "window"};
    const wordmaker::DecodedSound teacher = wordmaker::speak(QStringLiteral("yellow"), namesLevel());
    ASSERT_TRUE(teacher.clip) << teacher.why.toStdString();
    const double saidSeconds = double(teacher.clip->samples.size()) / teacher.clip->rate;
    const QString spoken = padded(*teacher.clip, 0.5, 0.8, 0.3);

    auto window = makeWindow(words);
    auto *meter = child<QProgressBar>(*window, "recordLevel");
    EXPECT_FALSE(meter->isVisible());
    QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
    QSignalSpy metered(meter, &QProgressBar::valueChanged);
    startRecording(*window);
    list(*window)->setCurrentCell(2, 0);  // the sound is the word's it was begun for
    ASSERT_TRUE(server->play(spoken));
    ASSERT_TRUE(recorded.isEmpty()) << "ended before it was stopped: " << lines(*window).toStdString();
    click(*window, "recordSound");
    // (The click may have let it end already.)
    ASSERT_TRUE(!recorded.isEmpty() || recorded.wait(20000)) << lines(*window).toStdString();
    EXPECT_FALSE(meter->isVisible());
    int loudest = 0;
    for (const QList<QVariant> &value : metered) loudest = std::max(loudest, value.at(0).toInt());
    EXPECT_GT(loudest, 50) << "the meter rose with the word";

    const std::optional<sound::Clip> word = soundOf(*window, 0);
    ASSERT_TRUE(word) << lines(*window).toStdString();
    EXPECT_TRUE(lines(*window).isEmpty()) << lines(*window).toStdString();
    EXPECT_TRUE(window->draft().words[2].sound.isEmpty());
    EXPECT_EQ(word->rate, sound::kGameRate);
    const double seconds = double(word->samples.size()) / word->rate;
    EXPECT_GT(seconds, saidSeconds * 0.8);
    EXPECT_LT(seconds, saidSeconds + 0.4) << "the silence about it cut";
    EXPECT_NEAR(sound::gatedLoudness(*word), namesLevel().loudness, 0.5);
    EXPECT_LE(sound::peakDb(*word), namesLevel().ceiling + 0.1);
    if (recogniser::recogniserInstalled()) {
        EXPECT_EQ(recogniser::heard(*word, words, dir), "yellow");
    }
    QWidget *play = list(*window)->cellWidget(0, words::WordList::SoundColumn);
    ASSERT_TRUE(play->isEnabled());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, play->mapTo(window.get(), play->rect().center()));
    EXPECT_EQ(output->played, QStringList{"word:1"});
}

// A microphone that hears nothing: the recording stops by itself at the longest sound a set holds,
// the line says the recording is silent, and the word keeps the sound it had.
TEST_F(WordRecording, ASilentMicrophoneLeavesTheWordsSound)
{
    sound::Clip tone{sound::kGameRate, {}};
    for (int i = 0; i < sound::kGameRate / 2; ++i)
        tone.samples.push_back(std::int16_t(8000 * std::sin(2 * M_PI * 440.0 * i / sound::kGameRate)));
    answer = dir.filePath(QStringLiteral("tone.wav"));
    writeFile(answer, wordmaker::wavFile(tone));
    auto window = makeWindow({"cat", "dog"});
    click(*window, "chooseSound");
    const QByteArray had = window->draft().words[0].sound;
    ASSERT_FALSE(had.isEmpty());

    QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
    startRecording(*window);
    // Never stopped here: it stops by itself.
    QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 1, (sets::kMostSoundSeconds + 20) * 1000);
    const sound::Clip zeros{16000, std::vector<std::int16_t>(16000)};
    EXPECT_EQ(lines(*window), wordmaker::recordedWord(zeros, namesLevel()).why);
    EXPECT_EQ(window->draft().words[0].sound, had);
    EXPECT_FALSE(child<QProgressBar>(*window, "recordLevel")->isVisible());
}

// A muted microphone hears nothing of the word said into it: said as silent, and nothing kept.
TEST_F(WordRecording, AMutedMicrophoneIsSaid)
{
    if (!wordmaker::voiceAvailable()) GTEST_SKIP() << "no voice on this computer to speak into the microphone";
    const wordmaker::DecodedSound teacher = wordmaker::speak(QStringLiteral("purple"), namesLevel());
    ASSERT_TRUE(teacher.clip) << teacher.why.toStdString();
    const QString spoken = padded(*teacher.clip, 0.3, 0.3, 1.0);
    const QString source = QString::fromLatin1(soundserver::kSink) + "_input";
    ASSERT_EQ(server->pactl({"set-source-mute", source, "1"}), 0);
    const auto unmuting = qScopeGuard([&] { server->pactl({"set-source-mute", source, "0"}); });
    auto window = makeWindow({"purple"});
    QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
    startRecording(*window);
    ASSERT_TRUE(server->play(spoken));
    click(*window, "recordSound");
    QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 1, 20000);
    const sound::Clip zeros{16000, std::vector<std::int16_t>(16000)};
    EXPECT_EQ(lines(*window), wordmaker::recordedWord(zeros, namesLevel()).why);
    EXPECT_TRUE(window->draft().words[0].sound.isEmpty());
}

// A microphone that hands over no sound yet, as a sound server's source that is suspended: the window
// shows it recording and does not ask for the word until the sound comes, and then keeps it.
TEST_F(WordRecording, TheWordIsAskedForOnceTheMicrophoneGivesSound)
{
    const QString source = QString::fromLatin1(soundserver::kSink) + "_input";
    ASSERT_EQ(server->pactl({"suspend-source", source, "1"}), 0);
    auto resuming = qScopeGuard([&] { server->pactl({"suspend-source", source, "0"}); });
    auto window = makeWindow({"cat"});
    QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
    click(*window, "recordSound");
    ASSERT_TRUE(QTest::qWaitFor([this] { return server->recorded(); }, 10000)) << "the server has its stream";
    EXPECT_TRUE(child<QProgressBar>(*window, "recordLevel")->isVisible());
    // Given time to come, the sound would be asked for here; it does not come.
    QTest::qWait(300);
    EXPECT_NE(lines(*window), askingForTheWord());
    EXPECT_TRUE(recorded.isEmpty()) << lines(*window).toStdString();
    resuming.dismiss();
    ASSERT_EQ(server->pactl({"suspend-source", source, "0"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines(*window) == askingForTheWord(); }, 10000))
        << lines(*window).toStdString();
    click(*window, "recordSound");
    ASSERT_TRUE(!recorded.isEmpty() || recorded.wait(20000));
    const sound::Clip zeros{16000, std::vector<std::int16_t>(16000)};
    EXPECT_EQ(lines(*window), wordmaker::recordedWord(zeros, namesLevel()).why) << "what came was kept";
}

// A window let go of while it records, at each moment of the recording: the microphone's thread
// ends with it and nothing of it is left behind, many times over, since what goes wrong here goes
// wrong now and then. The next window records as the first did.
TEST_F(WordRecording, AWindowLetGoOfWhileItRecordsEndsTheRecording)
{
    enum class Moment { AtTheClick, WhileRecording, AsItStops, AsItEnds };
    const struct {
        Moment moment;
        const char *name;
    } moments[] = {{Moment::AtTheClick, "at the click"},
                   {Moment::WhileRecording, "while recording"},
                   {Moment::AsItStops, "as it is stopped"},
                   {Moment::AsItEnds, "the moment it has ended"}};
    constexpr int kTimes = 6;
    for (const auto &at : moments) {
        for (int time = 0; time < kTimes; ++time) {
            SCOPED_TRACE(testing::Message() << at.name << ", time " << time);
            auto window = makeWindow({"cat"});
            QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
            if (at.moment == Moment::AtTheClick) {
                click(*window, "recordSound");
            } else {
                startRecording(*window);
                if (at.moment == Moment::AsItStops) click(*window, "recordSound");
                if (at.moment == Moment::AsItEnds) {
                    click(*window, "recordSound");
                    ASSERT_TRUE(!recorded.isEmpty() || recorded.wait(20000));
                }
            }
            window.reset();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !server->recorded(); }, 10000)) << "the microphone let go of";
        }
    }
    auto window = makeWindow({"cat"});
    QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
    startRecording(*window);
    click(*window, "recordSound");
    ASSERT_TRUE(!recorded.isEmpty() || recorded.wait(20000));
    // Stopped as soon as the server has its stream, it may have taken nothing yet.
    const sound::Clip zeros{16000, std::vector<std::int16_t>(16000)};
    const QStringList said = {wordmaker::recordedWord(zeros, namesLevel()).why,
                              wordmaker::recordedWord({16000, {}}, namesLevel()).why};
    EXPECT_TRUE(said.contains(lines(*window))) << lines(*window).toStdString();
    EXPECT_TRUE(window->draft().words[0].sound.isEmpty());
}

// The microphone on a thread of its own that ends at each moment of a recording, as the window's
// does when it closes, and the microphone deleted as the thread ends: each moment is made to happen
// on the microphone's thread itself, so that it is the same every run.
TEST_F(WordRecording, AMicrophoneWhoseThreadEndsAtAnyMoment)
{
    enum class Moment { AsItEndsByItself, AsItIsStopped, WithAStopStillAsked, WhileRecording };
    const struct {
        Moment moment;
        const char *name;
    } moments[] = {{Moment::AsItEndsByItself, "the moment it ends at its longest"},
                   {Moment::AsItIsStopped, "the moment it has been stopped"},
                   {Moment::WithAStopStillAsked, "with a stop asked and not yet done"},
                   {Moment::WhileRecording, "while recording"}};
    for (const auto &at : moments) {
        SCOPED_TRACE(at.name);
        QThread thread;
        QPointer<words::Microphone> microphone = new words::Microphone(1);
        microphone->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, microphone, &QObject::deleteLater);
        std::atomic<int> ended = 0;
        // On the microphone's thread, as it hands its recording over.
        QObject::connect(
            microphone, &words::Microphone::ended, microphone,
            [&](const sound::Clip &, const QString &) {
                ++ended;
                if (at.moment == Moment::AsItEndsByItself || at.moment == Moment::AsItIsStopped) thread.quit();
            },
            Qt::DirectConnection);
        thread.start();
        QMetaObject::invokeMethod(microphone, &words::Microphone::start, Qt::QueuedConnection);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server->recorded() || ended > 0; }, 10000));
        words::Microphone *const on = microphone;
        if (at.moment == Moment::AsItIsStopped) QMetaObject::invokeMethod(on, &words::Microphone::stop);
        if (at.moment == Moment::WithAStopStillAsked) {
            QMetaObject::invokeMethod(on, [on, &thread] {
                QMetaObject::invokeMethod(on, &words::Microphone::stop, Qt::QueuedConnection);
                thread.quit();
            });
        }
        if (at.moment == Moment::WhileRecording) thread.quit();
        ASSERT_TRUE(thread.wait(20000)) << "the microphone's thread ended";
        EXPECT_TRUE(microphone.isNull()) << "the microphone deleted as its thread ended";
        const bool handedOver = at.moment == Moment::AsItEndsByItself || at.moment == Moment::AsItIsStopped;
        EXPECT_EQ(ended.load(), handedOver ? 1 : 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server->recorded(); }, 10000)) << "the microphone let go of";
    }
}

// With no sound server at all there is no microphone: said, and nothing recorded. Run in a program
// of its own, which no server has been reached from.
TEST_F(WordSounds, NoSoundServerMeansNoMicrophone)
{
    if (!qEnvironmentVariableIsSet(kWithoutServer)) {
        QProcess alone;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kWithoutServer), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir.filePath("no-server"));
        environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), soundserver::clientSettings(dir));
        alone.setProcessEnvironment(environment);
        alone.setProcessChannelMode(QProcess::MergedChannels);
        alone.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=WordSounds.NoSoundServerMeansNoMicrophone")});
        ASSERT_TRUE(alone.waitForFinished(60000));
        const QString said = QString::fromUtf8(alone.readAll());
        EXPECT_EQ(alone.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
        return;
    }
    auto window = makeWindow({"cat"});
    QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
    click(*window, "recordSound");
    QTRY_COMPARE_WITH_TIMEOUT(recorded.size(), 1, 20000);
    EXPECT_EQ(lines(*window), wordmaker::noMicrophone());
    EXPECT_TRUE(window->draft().words[0].sound.isEmpty());
    EXPECT_FALSE(child<QProgressBar>(*window, "recordLevel")->isVisible());
}

// Set in the run of this test program whose sound server goes away while the window records.
constexpr char kServerGoing[] = "ONDILETA_TEST_SOUND_SERVER_GOING";

// The sound server gone while the window records: the recording ends with the line that says the
// microphone was lost, the word keeps no sound, and the window records no more from a server that is
// not there. Run in a program of its own, with a server of its own.
TEST_F(WordSounds, TheServerGoneWhileRecordingIsSaid)
{
    if (!soundserver::toolsInstalled()) GTEST_SKIP() << "pulseaudio or pulseaudio-utils is not installed";
    if (!qEnvironmentVariableIsSet(kServerGoing)) {
        QProcess alone;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kServerGoing), QStringLiteral("1"));
        alone.setProcessEnvironment(environment);
        alone.setProcessChannelMode(QProcess::MergedChannels);
        alone.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=WordSounds.TheServerGoneWhileRecordingIsSaid")});
        ASSERT_TRUE(alone.waitForFinished(60000));
        const QString said = QString::fromUtf8(alone.readAll());
        EXPECT_EQ(alone.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(alone.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
        return;
    }
    soundserver::SoundServer server;
    ASSERT_TRUE(server.start());
    server.becomeClient();
    sound::Clip tone{sound::kGameRate, {}};
    for (int i = 0; i < sound::kGameRate / 2; ++i)
        tone.samples.push_back(std::int16_t(8000 * std::sin(2 * M_PI * 440.0 * i / sound::kGameRate)));
    const QString played = dir.filePath(QStringLiteral("tone.wav"));
    writeFile(played, wordmaker::wavFile(tone));
    auto window = makeWindow({"cat"});
    auto *meter = child<QProgressBar>(*window, "recordLevel");
    QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
    QSignalSpy metered(meter, &QProgressBar::valueChanged);
    click(*window, "recordSound");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.recorded(); }, 10000));
    // Gone once the microphone hears: its stream is up.
    ASSERT_TRUE(server.play(played));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !metered.isEmpty(); }, 10000)) << "the meter rose";
    server.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorded.isEmpty(); }, 20000)) << lines(*window).toStdString();
    EXPECT_TRUE(window->draft().words[0].sound.isEmpty());
    EXPECT_TRUE(lines(*window).contains("lost")) << lines(*window).toStdString();
    click(*window, "recordSound");
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.size() == 2; }, 20000)) << lines(*window).toStdString();
    EXPECT_EQ(lines(*window), wordmaker::noMicrophone());
}

// The sound server gone just as a recording begins, when the microphone may be held waiting for a
// stream that will never be ready: the window still closes. Run in a program of its own.
TEST_F(WordSounds, AWindowClosesWhenTheServerWentAsItBeganToRecord)
{
    if (!soundserver::toolsInstalled()) GTEST_SKIP() << "pulseaudio or pulseaudio-utils is not installed";
    if (!qEnvironmentVariableIsSet(kServerGoing)) {
        for (int time = 0; time < 3; ++time) {
            QProcess alone;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kServerGoing), QStringLiteral("1"));
            alone.setProcessEnvironment(environment);
            alone.setProcessChannelMode(QProcess::MergedChannels);
            alone.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=WordSounds.AWindowClosesWhenTheServerWentAsItBeganToRecord")});
            ASSERT_TRUE(alone.waitForFinished(60000)) << "the window closed";
            const QString said = QString::fromUtf8(alone.readAll());
            EXPECT_EQ(alone.exitStatus(), QProcess::NormalExit) << said.toStdString();
            EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
        }
        return;
    }
    soundserver::SoundServer server;
    ASSERT_TRUE(server.start());
    server.becomeClient();
    auto window = makeWindow({"cat"});
    click(*window, "recordSound");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.recorded(); }, 10000));
    server.kill();
    window.reset();
}

}  // namespace
