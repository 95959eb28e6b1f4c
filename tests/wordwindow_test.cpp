// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word maker's window driven through its QWindow: sets opened, edited, saved and played, the
// chosen word on its sail, and the work kept across a close and a crash.
#include "printers.h"
#include "jclicfixtures.h"
#include "language/text.h"
#include "setfixtures.h"
#include "sets/limits.h"
#include "sets/setreader.h"
#include "sound/wavclip.h"
#include "wordmaker/draftcopy.h"
#include "wordmaker/setreading.h"
#include "wordmaker/setwriting.h"
#include "wordmakerfixtures.h"
#include "words/librarypicker.h"
#include "words/sailpreview.h"
#include "words/wordlist.h"
#include "words/wordwindow.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <variant>

namespace {

using wordfixtures::readFile;
using wordfixtures::writeFile;

// A second of a word-like tone: mono 16-bit PCM at `rate`, on and off.
QByteArray toneWav(int rate = 22050)
{
    sound::Clip clip{rate, {}};
    for (int i = 0; i < rate; ++i) {
        const double t = double(i) / rate;
        const double on = std::fmod(t, 0.5) < 0.3 ? 0.3 : 0.0;
        clip.samples.push_back(std::int16_t(on * 32767 * std::sin(2 * M_PI * 440 * t)));
    }
    return wordmaker::wavFile(clip);
}

// What the window hands the player.
class HeardOutput : public sound::Output {
public:
    void play(const QStringList &clips) override { played << clips; }
    void stop() override {}
    void keep(const QString &path, sound::SharedClip clip) override { kept[path] = std::move(clip); }
    QStringList played;
    std::map<QString, sound::SharedClip> kept;
};

class WordWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeFile(path("red.png"), fixtures::png({64, 48}, Qt::red));
        writeFile(path("blue.png"), fixtures::png({40, 40}, Qt::blue));
        writeFile(path("sun.svg"), fixtures::svg());
        writeFile(path("tone.wav"), toneWav());
        writeFile(path("letter.png"), "Dear teacher, this is no picture.");
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // A window of the test's own places: its answers for the file dialogs, a player that listens.
    std::unique_ptr<words::WordWindow> makeWindow()
    {
        words::WordWindowPlaces places;
        places.setsFolder = path("sets");
        places.recoveryFile = path("state/ondileta-words-recovery.draft");
        places.gameProgram = path("game.sh");
        places.pictureLibrary = libraryFolder;
        places.ask = [this](QWidget *, words::Asked asked, const QString &folder) {
            askedFolders.push_back(folder);
            askedKinds.push_back(asked);
            const QString answer = answers.value(asked);
            return answer;
        };
        auto output = std::make_unique<HeardOutput>();
        heard = output.get();
        places.output = std::move(output);
        auto window = std::make_unique<words::WordWindow>(std::move(places));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // A set of four words written by the set's writer, the first with a sound.
    QString writtenSet(const QString &name)
    {
        wordmaker::Draft draft;
        draft.title = QStringLiteral("Los animales");
        draft.author = QStringLiteral("Marta Ruiz");
        draft.licence = QStringLiteral("CC-BY-4.0");
        draft.order = sets::Order::Shuffled;
        const QStringList written = {"cat", "dog", "ice cream", "owl"};
        for (int i = 0; i < written.size(); ++i) {
            wordmaker::DraftWord word;
            word.written = written[i];
            word.picture = fixtures::png({20 + 10 * i, 30}, QColor::fromHsv(60 * i, 200, 200));
            word.pictureFormat = "png";
            if (i == 0) word.sound = toneWav();
            draft.words.push_back(word);
        }
        const QString file = path(name);
        EXPECT_TRUE(wordmaker::writeSet(draft, file, {}).saved);
        return file;
    }

    template <typename W> W *child(words::WordWindow &window, const char *name)
    {
        W *found = window.findChild<W *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // Whether the spied signal has come `count` times in all, waiting up to ten seconds for it (an
    // import, which reads and decodes a project, twenty). A save or an import may well be over within
    // the click that asked for it, which QSignalSpy::wait, waiting for a signal after it is called,
    // would miss.
    static bool comes(QSignalSpy &spy, qsizetype count, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return spy.size() >= count; }, ms);
    }

    // A click where the widget lies, delivered to the window as the window system delivers it.
    static void click(QWidget *widget)
    {
        QWidget *top = widget->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, widget->rect().center()));
    }
    void click(words::WordWindow &window, const char *name) { click(child<QPushButton>(window, name)); }

    static void type(QWidget *top, const QString &text)
    {
        for (const QChar c : text) QTest::keyClick(top->windowHandle(), c.toLatin1());
    }

    // A row's written word, typed in place as a teacher types it: double click, the word, Enter.
    void typeWord(words::WordWindow &window, int row, const QString &text)
    {
        auto *list = child<words::WordList>(window, "wordList");
        const QRect cell = list->visualItemRect(list->item(row, words::WordList::WrittenColumn));
        const QPoint at = list->viewport()->mapTo(&window, cell.center());
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::ControlModifier);
        type(&window, text);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    static QStringList writtenOf(const wordmaker::Draft &draft)
    {
        QStringList written;
        for (const wordmaker::DraftWord &w : draft.words) written << w.written;
        return written;
    }

    QTemporaryDir dir;
    QString libraryFolder = QStringLiteral(ONDILETA_PICTURE_LIBRARY);
    QHash<words::Asked, QString> answers;
    QStringList askedFolders;
    QList<words::Asked> askedKinds;
    HeardOutput *heard = nullptr;
};

// Answers the question of a close or a New with `answer` once it is asked.
void answerClose(QMessageBox::StandardButton answer)
{
    QTimer::singleShot(0, [answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        QAbstractButton *b = box->button(answer);
        ASSERT_TRUE(b);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, b->mapTo(box, b->rect().center()));
    });
}

// A set read back is the set written: its fields, its order, each word's picture and sound bytes.
TEST_F(WordWindowTest, OpenBringsBackTheSetAsWritten)
{
    const QString file = writtenSet("animals.ondileta");
    const sets::ReadSet read = sets::readSetFile(file);
    ASSERT_TRUE(read.set);
    const wordmaker::DraftRead back = wordmaker::readDraft(file);
    ASSERT_TRUE(back.draft);
    EXPECT_TRUE(back.lines.isEmpty()) << back.lines.join('\n').toStdString();
    EXPECT_EQ(back.draft->id, read.set->id);
    EXPECT_EQ(back.draft->title, "Los animales");
    EXPECT_EQ(back.draft->author, "Marta Ruiz");
    EXPECT_EQ(back.draft->licence, "CC-BY-4.0");
    EXPECT_EQ(back.draft->order, sets::Order::Shuffled);
    ASSERT_EQ(back.draft->words.size(), read.set->words.size());
    for (std::size_t w = 0; w < back.draft->words.size(); ++w) {
        EXPECT_EQ(back.draft->words[w].written, read.set->words[w].written);
        EXPECT_EQ(back.draft->words[w].picture, read.set->words[w].picture);
        EXPECT_EQ(back.draft->words[w].pictureFormat, "png");
        EXPECT_EQ(back.draft->words[w].sound, read.set->words[w].sound);
    }
    EXPECT_FALSE(back.draft->words[0].sound.isEmpty());

    // A file the game refuses is refused whole, with its line.
    writeFile(path("broken.ondileta"), "no zip at all");
    const wordmaker::DraftRead refused = wordmaker::readDraft(path("broken.ondileta"));
    EXPECT_FALSE(refused.draft);
    EXPECT_FALSE(refused.lines.isEmpty());
}

// Open, an edit, Save to the same file keeping the set's id, Save as in the user's sets folder by
// default and in any folder chosen.
TEST_F(WordWindowTest, SavesWhereTheTeacherSays)
{
    const QString file = writtenSet("animals.ondileta");
    const QUuid id = sets::readSetFile(file).set->id;
    auto window = makeWindow();
    answers[words::Asked::OpenSet] = file;
    click(*window, "open");
    ASSERT_EQ(writtenOf(window->draft()), (QStringList{"cat", "dog", "ice cream", "owl"}));
    EXPECT_EQ(child<QLineEdit>(*window, "title")->text(), "Los animales");
    EXPECT_FALSE(window->unsaved());

    click(child<QLineEdit>(*window, "author"));
    QTest::keyClick(window->windowHandle(), Qt::Key_End);
    type(window.get(), " y Luis");
    EXPECT_TRUE(window->unsaved());
    QSignalSpy saved(window.get(), &words::WordWindow::saved);
    click(*window, "save");
    ASSERT_TRUE(comes(saved, 1));
    EXPECT_TRUE(saved.takeFirst().at(0).toBool());
    EXPECT_FALSE(window->unsaved());
    const sets::ReadSet again = sets::readSetFile(file);
    ASSERT_TRUE(again.set);
    EXPECT_EQ(again.set->author, "Marta Ruiz y Luis");
    EXPECT_EQ(again.set->id, id);

    // Save as: the dialog opens on the set's folder; a name without the extension is given it.
    askedFolders.clear();
    answers[words::Asked::SaveSet] = path("elsewhere/copia");
    click(*window, "saveAs");
    ASSERT_TRUE(comes(saved, 1));
    EXPECT_TRUE(saved.takeFirst().at(0).toBool());
    EXPECT_EQ(askedFolders, QStringList{QFileInfo(file).absolutePath()});
    EXPECT_EQ(window->file(), path("elsewhere/copia.ondileta"));
    EXPECT_TRUE(sets::readSetFile(path("elsewhere/copia.ondileta")).set);

    // A new set is saved first into the user's sets folder, which is made for it.
    click(*window, "new");
    EXPECT_TRUE(window->draft().words.empty());
    EXPECT_TRUE(child<QLineEdit>(*window, "title")->text().isEmpty());
    askedFolders.clear();
    answers[words::Asked::SaveSet] = QString();
    click(*window, "saveAs");
    EXPECT_EQ(askedFolders, QStringList{path("sets")});
    EXPECT_TRUE(QFileInfo(path("sets")).isDir());
}

// The list: words added and typed in place, a word the game cannot show refused with a line,
// words moved up and down and removed.
TEST_F(WordWindowTest, TheListOfWords)
{
    auto window = makeWindow();
    for (const char *word : {"cat", "dog", "owl"}) {
        click(*window, "addWord");
        type(window.get(), QString::fromLatin1(word));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }
    ASSERT_EQ(writtenOf(window->draft()), (QStringList{"cat", "dog", "owl"}));
    EXPECT_TRUE(window->unsaved());

    struct Refused {
        const char *typed;
    };
    // Not a word the game shows, and one already in the set but for its case.
    for (const Refused &refused :
         {Refused{"c4t"}, Refused{"-cat"}, Refused{"abcdefghijklmnopqrstuvwxyz"}, Refused{"OWL"}}) {
        typeWord(*window, 1, QString::fromLatin1(refused.typed));
        EXPECT_EQ(window->draft().words[1].written, "dog") << refused.typed;
        EXPECT_TRUE(child<QLabel>(*window, "lines")->text().contains(QString::fromLatin1(refused.typed)))
            << refused.typed;
        QTRY_COMPARE(child<words::WordList>(*window, "wordList")->item(1, 0)->text(), QStringLiteral("dog"));
    }
    typeWord(*window, 1, QStringLiteral("ice cream"));
    EXPECT_EQ(window->draft().words[1].written, "ice cream");
    EXPECT_TRUE(child<QLabel>(*window, "lines")->text().isEmpty());

    auto *list = child<words::WordList>(*window, "wordList");
    list->setCurrentCell(0, 0);
    click(*window, "moveDown");
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"ice cream", "cat", "owl"}));
    EXPECT_EQ(list->currentRow(), 1);
    click(*window, "moveDown");
    click(*window, "moveDown");  // at the bottom: stays
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"ice cream", "owl", "cat"}));
    click(*window, "moveUp");
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"ice cream", "cat", "owl"}));
    list->setCurrentCell(0, 0);
    click(*window, "moveUp");  // at the top: stays
    click(*window, "removeWord");
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"cat", "owl"}));
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(list->item(row, 0)->text(), window->draft().words[std::size_t(row)].written);

    // New asks first, as a close does.
    answerClose(QMessageBox::Cancel);
    click(*window, "new");
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"cat", "owl"}));
    answerClose(QMessageBox::Discard);
    click(*window, "new");
    EXPECT_TRUE(window->draft().words.empty());
    EXPECT_FALSE(window->unsaved());
}

// A word's picture from a file chosen, a file dropped on its row and the clipboard; its sound from
// a file, played through the player as the game plays a set's.
TEST_F(WordWindowTest, PicturesAndSounds)
{
    auto window = makeWindow();
    for (int i = 0; i < 2; ++i) click(*window, "addWord");
    auto *list = child<words::WordList>(*window, "wordList");
    list->setCurrentCell(0, 0);

    answers[words::Asked::Picture] = path("sun.svg");
    click(*window, "choosePicture");
    EXPECT_EQ(window->draft().words[0].picture, readFile(path("sun.svg")));
    EXPECT_EQ(window->draft().words[0].pictureFormat, "svg");
    answers[words::Asked::Picture] = path("letter.png");
    click(*window, "choosePicture");
    EXPECT_EQ(window->draft().words[0].pictureFormat, "svg") << "a file that is no picture leaves the word's";
    EXPECT_TRUE(child<QLabel>(*window, "lines")->text().contains("letter.png"));

    // Dropped on the second row, whichever row is chosen.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("blue.png"))});
    const QPoint onRow = list->visualItemRect(list->item(1, 0)).center();
    QDragEnterEvent enter(onRow, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(onRow, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(onRow, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &drop);
    EXPECT_EQ(window->draft().words[1].picture, readFile(path("blue.png")));
    EXPECT_EQ(window->draft().words[0].pictureFormat, "svg");

    // Pasted: kept as a PNG of the very pixels.
    QImage copied(30, 20, QImage::Format_RGB32);
    copied.fill(Qt::green);
    QApplication::clipboard()->setImage(copied);
    list->setCurrentCell(1, 0);
    click(*window, "pastePicture");
    EXPECT_EQ(window->draft().words[1].pictureFormat, "png");
    const QImage pasted = QImage::fromData(window->draft().words[1].picture, "PNG");
    EXPECT_EQ(pasted.convertToFormat(QImage::Format_RGB32), copied);

    // The sound: none yet, so nothing to play; then a WAV, played levelled at the game's rate.
    auto *play = list->cellWidget(1, words::WordList::SoundColumn);
    EXPECT_FALSE(play->isEnabled());
    writeFile(path("noise.mp3"), "not a sound at all");
    answers[words::Asked::Sound] = path("noise.mp3");
    click(*window, "chooseSound");
    EXPECT_TRUE(window->draft().words[1].sound.isEmpty());
    EXPECT_TRUE(child<QLabel>(*window, "lines")->text().contains("noise.mp3"));
    answers[words::Asked::Sound] = path("tone.wav");
    click(*window, "chooseSound");
    EXPECT_EQ(window->draft().words[1].sound, readFile(path("tone.wav")));
    play = list->cellWidget(1, words::WordList::SoundColumn);
    ASSERT_TRUE(play->isEnabled());
    click(static_cast<QWidget *>(play));
    ASSERT_EQ(heard->played, QStringList{"word:2"});
    ASSERT_TRUE(heard->kept.count("word:2"));
    const std::optional<sound::Clip> levelled =
        sound::readWav(wordmaker::setSound(readFile(path("tone.wav")), "tone.wav", {}, nullptr));
    ASSERT_TRUE(levelled);
    EXPECT_EQ(heard->kept["word:2"]->rate, levelled->rate);
    EXPECT_EQ(heard->kept["word:2"]->length, levelled->samples.size());
}

// The library's pictures for the chosen word, picked in a grid: the word's picture is the library's
// SVG, its credit joins the licence once, also in a set read back that names it already, and leaves
// it with the last picture that needs it.
TEST_F(WordWindowTest, PicturesFromTheLibrary)
{
    auto window = makeWindow();
    click(child<QLineEdit>(*window, "licence"));
    type(window.get(), "CC-BY-4.0");
    for (const char *word : {"cat", "dog", "sun", "owl"}) {
        click(*window, "addWord");
        type(window.get(), QString::fromLatin1(word));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    }
    auto *list = child<words::WordList>(*window, "wordList");
    for (int row = 2; row < 4; ++row) {
        list->setCurrentCell(row, 0);
        answers[words::Asked::Picture] = path("sun.svg");
        click(*window, "choosePicture");
    }
    const QByteArray librarySvg = readFile(QStringLiteral(ONDILETA_PICTURE_LIBRARY "/1F408.svg"));
    ASSERT_FALSE(librarySvg.isEmpty());

    // Opened for a row, searching for its word; the first match taken with the dialog's button.
    const auto pick = [&](int row, const QString &searched) -> words::LibraryPicker * {
        list->setCurrentCell(row, 0);
        click(*window, "libraryPicture");
        auto *picker = window->findChild<words::LibraryPicker *>(QStringLiteral("libraryPicker"));
        EXPECT_TRUE(picker);
        if (!picker) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(picker));
        EXPECT_EQ(picker->findChild<QLineEdit *>(QStringLiteral("librarySearch"))->text(), searched);
        EXPECT_TRUE(QTest::qWaitFor([picker] { return !picker->searching(); }, 10000));
        return picker;
    };
    words::LibraryPicker *picker = pick(0, "cat");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->shown().front().word, "cat");
    EXPECT_EQ(picker->findChild<QListWidget *>(QStringLiteral("libraryPictures"))->count(),
              int(picker->shown().size()));
    const QString catCredit = picker->shown().front().attribution;
    click(picker->findChild<QPushButton *>(QStringLiteral("takeLibraryPicture")));
    QTRY_VERIFY(!window->findChild<words::LibraryPicker *>(QStringLiteral("libraryPicker")));
    EXPECT_EQ(window->draft().words[0].picture, librarySvg);
    EXPECT_EQ(window->draft().words[0].pictureFormat, "svg");
    EXPECT_TRUE(child<QLabel>(*window, "credits")->text().contains(catCredit));

    // A word the library has nothing for is said so; another typed in the search finds its pictures.
    picker = pick(1, "dog");
    ASSERT_TRUE(picker);
    auto *search = picker->findChild<QLineEdit *>(QStringLiteral("librarySearch"));
    QSignalSpy searched(picker, &words::LibraryPicker::searched);
    click(search);
    QTest::keyClick(picker->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    type(picker, "zzqx");
    ASSERT_TRUE(searched.wait(10000));
    EXPECT_TRUE(picker->shown().empty());
    EXPECT_TRUE(picker->findChild<QLabel *>(QStringLiteral("libraryNone"))->text().contains("zzqx"));
    EXPECT_FALSE(picker->findChild<QPushButton *>(QStringLiteral("takeLibraryPicture"))->isEnabled());
    QTest::keyClick(picker->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    type(picker, "dog");
    ASSERT_TRUE(searched.wait(10000));
    ASSERT_FALSE(picker->shown().empty());
    const QString dogCredit = picker->shown().front().attribution;
    click(picker->findChild<QPushButton *>(QStringLiteral("takeLibraryPicture")));
    QTRY_VERIFY(!window->findChild<words::LibraryPicker *>(QStringLiteral("libraryPicker")));

    click(child<QLineEdit>(*window, "title"));
    type(window.get(), "Animales");
    answers[words::Asked::SaveSet] = path("sets/animales");
    QSignalSpy saved(window.get(), &words::WordWindow::saved);
    click(*window, "save");
    ASSERT_TRUE(comes(saved, 1));
    ASSERT_TRUE(saved.takeFirst().at(0).toBool()) << child<QLabel>(*window, "lines")->text().toStdString();
    const QString file = path("sets/animales.ondileta");
    sets::ReadSet read = sets::readSetFile(file);
    ASSERT_TRUE(read.set) << read.lines().join(u'\n').toStdString();
    EXPECT_EQ(read.set->words[0].picture, librarySvg);
    EXPECT_EQ(read.set->words[0].pictureFormat, "svg");
    EXPECT_EQ(read.set->licence, "CC-BY-4.0; " + catCredit + "; " + dogCredit);

    // Read back, the credits go back to the words that show their pictures, out of the teacher's
    // licence; a picture of the same credit adds none, and the credit leaves with the last of them.
    auto again = makeWindow();
    ASSERT_TRUE(again->openSet(file));
    EXPECT_EQ(child<QLineEdit>(*again, "licence")->text(), "CC-BY-4.0");
    EXPECT_EQ(again->draft().words[0].attribution, catCredit);
    EXPECT_EQ(again->draft().words[1].attribution, dogCredit);
    EXPECT_TRUE(again->draft().words[2].attribution.isEmpty());
    list = child<words::WordList>(*again, "wordList");
    list->setCurrentCell(3, 0);
    click(*again, "libraryPicture");
    auto *owlPicker = again->findChild<words::LibraryPicker *>(QStringLiteral("libraryPicker"));
    ASSERT_TRUE(owlPicker);
    auto *owlSearch = owlPicker->findChild<QLineEdit *>(QStringLiteral("librarySearch"));
    ASSERT_TRUE(QTest::qWaitFor([owlPicker] { return !owlPicker->searching(); }, 10000));
    QSignalSpy owlSearched(owlPicker, &words::LibraryPicker::searched);
    click(owlSearch);
    QTest::keyClick(owlPicker->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    type(owlPicker, "cat");
    ASSERT_TRUE(owlSearched.wait(10000));
    ASSERT_FALSE(owlPicker->shown().empty());
    click(owlPicker->findChild<QPushButton *>(QStringLiteral("takeLibraryPicture")));
    QSignalSpy savedAgain(again.get(), &words::WordWindow::saved);
    click(*again, "save");
    ASSERT_TRUE(comes(savedAgain, 1));
    read = sets::readSetFile(file);
    ASSERT_TRUE(read.set);
    EXPECT_EQ(read.set->licence.count(catCredit), 1) << read.set->licence.toStdString();
    EXPECT_EQ(read.set->words[3].picture, librarySvg);
    for (const int row : {0, 3}) {
        list->setCurrentCell(row, 0);
        answers[words::Asked::Picture] = path("sun.svg");
        click(*again, "choosePicture");
    }
    click(*again, "save");
    ASSERT_TRUE(comes(savedAgain, 2));
    EXPECT_EQ(sets::readSetFile(file).set->licence, "CC-BY-4.0; " + dogCredit);

    // In the window, a picture of the library's replaced by one of the teacher's takes its credit away.
    list = child<words::WordList>(*window, "wordList");
    list->setCurrentCell(1, 0);
    answers[words::Asked::Picture] = path("sun.svg");
    click(*window, "choosePicture");
    EXPECT_FALSE(child<QLabel>(*window, "credits")->text().contains(dogCredit));
    click(*window, "save");
    ASSERT_TRUE(comes(saved, 1));
    EXPECT_EQ(sets::readSetFile(file).set->licence, "CC-BY-4.0; " + catCredit);
}

// A word not typed yet is searched for as it is typed in the picker, and takes the picture's word
// unless the set has it already; a library that is not there is said so.
TEST_F(WordWindowTest, TheLibraryForAWordNotTypedYet)
{
    // The picture the library has first for what is typed taken; the picker left open where it has none.
    const auto pickTyped = [&](words::WordWindow &window, const QString &typed) -> words::LibraryPicker * {
        click(window, "addWord");
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        click(window, "libraryPicture");
        auto *picker = window.findChild<words::LibraryPicker *>(QStringLiteral("libraryPicker"));
        EXPECT_TRUE(picker);
        if (!picker) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(picker));
        EXPECT_TRUE(QTest::qWaitFor([picker] { return !picker->searching(); }, 10000));
        EXPECT_TRUE(picker->shown().empty());
        EXPECT_FALSE(picker->findChild<QLabel *>(QStringLiteral("libraryNone"))->text().isEmpty());
        QSignalSpy searched(picker, &words::LibraryPicker::searched);
        click(picker->findChild<QLineEdit *>(QStringLiteral("librarySearch")));
        type(picker, typed);
        EXPECT_TRUE(searched.wait(10000));
        if (picker->shown().empty()) return picker;
        click(picker->findChild<QPushButton *>(QStringLiteral("takeLibraryPicture")));
        return nullptr;
    };
    {
        auto window = makeWindow();
        EXPECT_FALSE(pickTyped(*window, "cat"));
        EXPECT_FALSE(pickTyped(*window, "kitten"));  // the library's cat again
        ASSERT_EQ(writtenOf(window->draft()), (QStringList{"cat", ""}));
        EXPECT_EQ(window->draft().words[1].picture, window->draft().words[0].picture);
        EXPECT_FALSE(window->draft().words[1].picture.isEmpty());
    }
    libraryFolder = path("no library");
    auto window = makeWindow();
    words::LibraryPicker *picker = pickTyped(*window, "cat");
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->findChild<QLabel *>(QStringLiteral("libraryNone"))->text().contains(path("no library")));
    EXPECT_FALSE(picker->findChild<QPushButton *>(QStringLiteral("takeLibraryPicture"))->isEnabled());
    click(picker->findChild<QPushButton *>(QStringLiteral("cancelLibraryPicture")));
    EXPECT_TRUE(window->draft().words[0].picture.isEmpty());
}

// The chosen word's picture on the sail: in the game's picture place, as large as fits it, its
// proportions kept, and in its own colours.
TEST_F(WordWindowTest, TheSailShowsThePictureAsTheGameWill)
{
    struct Case {
        QSize picture;
        bool fillsWidth;
    };
    for (const Case &c : {Case{{400, 100}, true}, Case{{50, 200}, false}}) {
        words::SailPreview sail;
        sail.resize(400, 300);
        sail.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sail));
        EXPECT_TRUE(sail.pictureRect().isEmpty());
        wordmaker::DraftWord word;
        word.written = "cat";
        word.picture = fixtures::png(c.picture, Qt::magenta);
        word.pictureFormat = "png";
        sail.showWord(&word);
        const QRectF shown = sail.pictureRect();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_NEAR(shown.width() / shown.height(), double(c.picture.width()) / c.picture.height(), 0.05);
        // The place's proportions are the game's: 2280 by 1740 twips.
        if (c.fillsWidth) {
            EXPECT_NEAR(shown.width() / shown.height(), 4.0, 0.05);
        }
        const double placeRatio = 2280.0 / 1740.0;
        const QSizeF place = c.fillsWidth ? QSizeF(shown.width(), shown.width() / placeRatio)
                                          : QSizeF(shown.height() * placeRatio, shown.height());
        EXPECT_LE(shown.width(), place.width() + 1);
        EXPECT_LE(shown.height(), place.height() + 1);
        const QImage grabbed = sail.grab().toImage();
        const QPoint middle = (shown.center() * grabbed.devicePixelRatio()).toPoint();
        EXPECT_EQ(grabbed.pixelColor(middle), QColor(Qt::magenta));
        sail.showWord(nullptr);
        EXPECT_TRUE(sail.pictureRect().isEmpty());
    }
}

// "Jugar" saves the set and starts the game on it, with the set's file as one argument.
TEST_F(WordWindowTest, PlayStartsTheGameOnTheSavedSet)
{
    writeFile(path("game.sh"),
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    QFile::setPermissions(path("game.sh"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString file = writtenSet("with space.ondileta");
    auto window = makeWindow();
    ASSERT_TRUE(window->openSet(file));
    click(child<QLineEdit>(*window, "title"));
    type(window.get(), "!");
    QSignalSpy saved(window.get(), &words::WordWindow::saved);
    click(*window, "play");
    ASSERT_TRUE(comes(saved, 1));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("game.sh.args")), 10000);
    EXPECT_EQ(QString::fromUtf8(readFile(path("game.sh.args"))), "--set\n" + file + "\n");
    EXPECT_TRUE(sets::readSetFile(file).set->title.endsWith(u'!'));
}

// The buttons' keys, pressed wherever the focus is: a new set's title typed first, words added,
// moved and given a picture, a word taken out from the list (in a field Delete is the field's), the
// file dialogs asked for, and a new set asked about the unsaved one first.
TEST_F(WordWindowTest, TheButtonsKeys)
{
    auto window = makeWindow();
    QWindow *keys = window->windowHandle();
    type(window.get(), "Mis cosas");
    EXPECT_EQ(child<QLineEdit>(*window, "title")->text(), "Mis cosas") << "a new set's title has the focus";
    for (const char *word : {"cat", "dog", "owl"}) {
        QTest::keyClick(keys, Qt::Key_Insert);
        type(window.get(), QString::fromLatin1(word));
        QTest::keyClick(keys, Qt::Key_Return);
    }
    ASSERT_EQ(writtenOf(window->draft()), (QStringList{"cat", "dog", "owl"}));
    auto *list = child<words::WordList>(*window, "wordList");
    QTest::keyClick(keys, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"cat", "owl", "dog"}));
    QTest::keyClick(keys, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"cat", "dog", "owl"}));
    EXPECT_EQ(list->currentRow(), 2);
    answers[words::Asked::Picture] = path("sun.svg");
    QTest::keyClick(keys, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(window->draft().words[2].pictureFormat, "svg");

    auto *title = child<QLineEdit>(*window, "title");
    click(title);
    QTest::keyClick(keys, Qt::Key_Home);
    QTest::keyClick(keys, Qt::Key_Delete);
    EXPECT_EQ(title->text(), "is cosas");
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"cat", "dog", "owl"}));
    list->setFocus();
    QTest::keyClick(keys, Qt::Key_Delete);
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"cat", "dog"}));

    struct FileKey {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        words::Asked asked;
    };
    for (const FileKey &k :
         {FileKey{"Ctrl+O", Qt::Key_O, Qt::ControlModifier, words::Asked::OpenSet},
          FileKey{"Ctrl+S", Qt::Key_S, Qt::ControlModifier, words::Asked::SaveSet},
          FileKey{"Ctrl+Shift+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, words::Asked::SaveSet},
          FileKey{"F5", Qt::Key_F5, {}, words::Asked::SaveSet}}) {
        askedKinds.clear();
        QTest::keyClick(keys, k.key, k.modifiers);  // answered with no file: nothing opened or saved
        EXPECT_EQ(askedKinds, QList<words::Asked>{k.asked}) << k.what;
    }
    // The sound keys, on the chosen word: the computer's voice asked, the microphone begun and ended.
    ASSERT_EQ(list->currentRow(), 1);
    QSignalSpy spoken(window.get(), &words::WordWindow::spoken);
    QTest::keyClick(keys, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(child<QLabel>(*window, "lines")->text().contains("'dog'"));
    ASSERT_TRUE(spoken.wait(60000));
    auto *record = child<QPushButton>(*window, "recordSound");
    const QString idle = record->text();
    QSignalSpy recorded(window.get(), &words::WordWindow::recorded);
    QTest::keyClick(keys, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(record->text() != idle || !recorded.isEmpty()) << "begun, or ended at once without a microphone";
    if (recorded.isEmpty()) QTest::keyClick(keys, Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!recorded.isEmpty() && record->text() == idle, 20000);

    EXPECT_TRUE(window->unsaved());
    // Answered once asked: the key's Ctrl is handled on its own before the N.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        if (!qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) return;
        answer.stop();
        answerClose(QMessageBox::Discard);
    });
    answer.start();
    QTest::keyClick(keys, Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(answer.isActive()) << "no question about the unsaved set";
    answer.stop();
    EXPECT_TRUE(window->draft().words.empty());
    EXPECT_EQ(window->focusWidget(), title) << "the new set's title has the focus";
}

// Closing with unsaved work asks; a copy of the work is kept as it goes on, offered back at the next
// start, and removed once the work is saved or thrown away.
TEST_F(WordWindowTest, UnsavedWorkIsKept)
{
    const QString file = writtenSet("animals.ondileta");
    const QString copy = path("state/ondileta-words-recovery.draft");
    {
        auto window = makeWindow();
        EXPECT_FALSE(child<QWidget>(*window, "recoveryBar")->isVisible());
        ASSERT_TRUE(window->openSet(file));
        EXPECT_TRUE(window->close()) << "nothing unsaved: no question";
    }
    {
        auto window = makeWindow();
        ASSERT_TRUE(window->openSet(file));
        QSignalSpy written(window.get(), &words::WordWindow::recoveryWritten);
        click(child<QLineEdit>(*window, "title"));
        type(window.get(), " 2");
        ASSERT_TRUE(written.wait(10000));
        ASSERT_TRUE(wordmaker::readDraftCopyFile(copy));
        EXPECT_EQ(wordmaker::readDraftCopyFile(copy)->title, "Los animales 2");
        answerClose(QMessageBox::Cancel);
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        // The window is let go of as a crash would: the copy stays.
    }
    {
        auto window = makeWindow();
        auto *bar = child<QWidget>(*window, "recoveryBar");
        ASSERT_TRUE(bar->isVisible());
        click(*window, "recover");
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(child<QLineEdit>(*window, "title")->text(), "Los animales 2");
        EXPECT_TRUE(window->unsaved());
        answerClose(QMessageBox::Discard);
        EXPECT_TRUE(window->close());
    }
    EXPECT_FALSE(QFileInfo::exists(copy)) << "a discard throws the copy away";

    // A save removes it too, and the close that saves closes once saved.
    auto window = makeWindow();
    ASSERT_TRUE(window->openSet(file));
    QSignalSpy written(window.get(), &words::WordWindow::recoveryWritten);
    click(child<QLineEdit>(*window, "title"));
    type(window.get(), " 3");
    ASSERT_TRUE(written.wait(10000));
    QSignalSpy saved(window.get(), &words::WordWindow::saved);
    answerClose(QMessageBox::Save);
    window->close();
    ASSERT_TRUE(saved.wait(10000));
    QTRY_VERIFY(!window->isVisible());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(sets::readSetFile(file).set->title, "Los animales 3");
}

// Work that cannot be a set yet (no title, a word with no picture, a word not typed) is kept too,
// and brought back whole after the window is lost unsaved: each word, its picture, sound and credit.
TEST_F(WordWindowTest, UnfinishedWorkIsKept)
{
    wordmaker::Draft left;
    {
        auto window = makeWindow();
        QSignalSpy written(window.get(), &words::WordWindow::recoveryWritten);
        click(child<QLineEdit>(*window, "author"));
        type(window.get(), "Ana");
        for (const char *word : {"cat", "owl"}) {
            click(*window, "addWord");
            type(window.get(), QString::fromLatin1(word));
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        }
        click(*window, "addWord");  // left empty
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        auto *list = child<words::WordList>(*window, "wordList");
        list->setCurrentCell(1, 0);
        answers[words::Asked::Picture] = path("sun.svg");
        click(*window, "choosePicture");
        answers[words::Asked::Sound] = path("tone.wav");
        click(*window, "chooseSound");
        ASSERT_EQ(window->draft().words.size(), 3u);
        ASSERT_TRUE(written.wait(10000));
        left = window->draft();
        // The window lost without a save, as a crash loses it.
    }
    auto window = makeWindow();
    ASSERT_TRUE(child<QWidget>(*window, "recoveryBar")->isVisible());
    click(*window, "recover");
    const wordmaker::Draft &back = window->draft();
    EXPECT_TRUE(window->unsaved());
    EXPECT_TRUE(back.title.isEmpty());
    EXPECT_EQ(back.author, "Ana");
    EXPECT_EQ(child<QLineEdit>(*window, "author")->text(), "Ana");
    ASSERT_EQ(writtenOf(back), (QStringList{"cat", "owl", ""}));
    for (std::size_t w = 0; w < back.words.size(); ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(back.words[w].picture, left.words[w].picture);
        EXPECT_EQ(back.words[w].pictureFormat, left.words[w].pictureFormat);
        EXPECT_EQ(back.words[w].pictureSource, left.words[w].pictureSource);
        EXPECT_EQ(back.words[w].sound, left.words[w].sound);
        EXPECT_EQ(back.words[w].soundSource, left.words[w].soundSource);
    }
    EXPECT_EQ(back.words[1].picture, readFile(path("sun.svg")));
    EXPECT_EQ(back.words[1].sound, readFile(path("tone.wav")));
    EXPECT_EQ(child<words::WordList>(*window, "wordList")->rowCount(), 3);
}

// A picture past the set's limits is said to be too large, by its size or its side; a file that is
// no picture is said to be none. The word's picture stays as it was.
TEST_F(WordWindowTest, APictureTooLargeIsSaidSo)
{
    {
        QFile huge(path("huge.png"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(fixtures::png());
        ASSERT_TRUE(huge.resize(200 * sets::kMegabyte));  // sparse: no 200 MB written
    }
    writeFile(path("wide.png"), fixtures::png({sets::kMostPictureSide + 1, 8}));
    const QString mostMegabytes = QString::number(sets::kMostPictureBytes / sets::kMegabyte);
    const QString mostSide = QString::number(sets::kMostPictureSide);
    struct Case {
        const char *file;
        QString said;
    };
    const Case cases[] = {
        {"huge.png", language::tr("message", "%1: pasa del límite de %2 MB").arg(path("huge.png"), mostMegabytes)},
        {"wide.png", language::tr("message", "%1: mide %2 × %3 píxeles, y el límite es %4 por lado")
                         .arg(path("wide.png"), QString::number(sets::kMostPictureSide + 1), "8", mostSide)},
        {"letter.png", language::tr("message", "%1: no es un dibujo PNG, JPEG, GIF o SVG").arg(path("letter.png"))},
    };
    auto window = makeWindow();
    click(*window, "addWord");
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        answers[words::Asked::Picture] = path(QString::fromLatin1(c.file));
        click(*window, "choosePicture");
        EXPECT_EQ(child<QLabel>(*window, "lines")->text(), c.said);
        EXPECT_TRUE(window->draft().words[0].picture.isEmpty());
    }
}

// A close that saves keeps the window where nothing was saved: Save as… turned down, or a set the
// writer refuses (here one with no words), its lines shown.
TEST_F(WordWindowTest, ACloseThatCannotSaveKeepsTheWindow)
{
    auto window = makeWindow();
    click(child<QLineEdit>(*window, "title"));
    type(window.get(), "Mis palabras");
    ASSERT_TRUE(window->unsaved());
    answers[words::Asked::SaveSet] = QString();
    answerClose(QMessageBox::Save);
    EXPECT_FALSE(window->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());

    answers[words::Asked::SaveSet] = path("sets/mis palabras");
    QSignalSpy saved(window.get(), &words::WordWindow::saved);
    answerClose(QMessageBox::Save);
    window->close();
    ASSERT_TRUE(saved.wait(10000));
    EXPECT_FALSE(saved.takeFirst().at(0).toBool());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->unsaved());
    EXPECT_FALSE(child<QLabel>(*window, "lines")->text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("sets/mis palabras.ondileta")));
    answerClose(QMessageBox::Discard);
    EXPECT_TRUE(window->close());
}

// Answers each question box as it comes, in turn: a button by its object name, or a standard one.
class BoxAnswers {
public:
    using Answer = std::variant<const char *, QMessageBox::StandardButton>;
    explicit BoxAnswers(std::vector<Answer> answers) : answers_(std::move(answers))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answerOne(); });
        timer_.start();
    }
    bool allGiven() const { return next_ == answers_.size(); }

private:
    void answerOne()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == last_.data() || allGiven()) return;
        const Answer &answer = answers_[next_++];
        QAbstractButton *b =
            std::holds_alternative<const char *>(answer)
                ? box->findChild<QAbstractButton *>(QString::fromLatin1(std::get<const char *>(answer)))
                : box->button(std::get<QMessageBox::StandardButton>(answer));
        ASSERT_TRUE(b);
        last_ = box;
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, b->mapTo(box, b->rect().center()));
    }
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    QPointer<QMessageBox> last_;
    QTimer timer_;
};

// A JClic project of four animals as a .jclic.zip: the dog and the cow with their sounds, the hen and the pig without.
QString farmProject(const QTemporaryDir &dir)
{
    using namespace jclicfixtures;
    const C dog{"dog.png", {}, "dog.wav"}, cow{"cow.png", {}, "cow.wav"}, hen{"hen.png", {}, {}},
        pig{"pig.png", {}, {}};
    return write(dir, Packing::Zip,
                 project({activity("@associations.SimpleAssociation", "Granja",
                                   bag("primary", {dog, cow, hen, pig}) +
                                       bag("secondary", {{{}, "dog"}, {{}, "cow"}, {{}, "hen"}, {{}, "pig"}}))},
                         {"dog.png", "cow.png", "hen.png", "pig.png", "dog.wav", "cow.wav"}),
                 {{"dog.png", colouredPng(1)},
                  {"cow.png", colouredPng(2)},
                  {"hen.png", colouredPng(3)},
                  {"pig.png", colouredPng(4)},
                  {"dog.wav", fixtures::wav(0.5)},
                  {"cow.wav", fixtures::wav(0.7)}});
}

// A table with a bad row brought into an empty window: its words there with their pictures and
// sounds, a row with no picture given the library's and its credit, what was taken and left out
// listed as the command line prints it, and the set saved as the game reads it.
TEST_F(WordWindowTest, ATableImportedIntoAnEmptyWindow)
{
    writeFile(path("animales.csv"),
              "palabra;dibujo;sonido\n"
              "cat;red.png;tone.wav\n"
              "d0g;blue.png\n"     // row 3: no word the game can show
              "sun\n"              // the library's picture
              "owl;nowhere.png\n"  // row 5: no such picture
              "dog;blue.png\n"
              "bee;sun.svg\n");
    auto window = makeWindow();
    answers[words::Asked::Import] = path("animales.csv");
    QSignalSpy imported(window.get(), &words::WordWindow::imported);
    click(*window, "import");
    EXPECT_EQ(askedKinds, QList<words::Asked>{words::Asked::Import});
    ASSERT_TRUE(comes(imported, 1, 20000));
    ASSERT_EQ(writtenOf(window->draft()), (QStringList{"cat", "sun", "dog", "bee"}));
    EXPECT_EQ(window->draft().words[0].picture, readFile(path("red.png")));
    EXPECT_EQ(window->draft().words[0].sound, readFile(path("tone.wav")));
    EXPECT_EQ(window->draft().words[1].pictureFormat, "svg");
    const QString sunCredit = window->draft().words[1].attribution;
    EXPECT_TRUE(sunCredit.contains("OpenMoji")) << sunCredit.toStdString();
    EXPECT_EQ(child<QLineEdit>(*window, "title")->text(), "animales");
    EXPECT_TRUE(window->unsaved());
    EXPECT_TRUE(child<QLabel>(*window, "lines")->text().contains("animales.csv")) << "said in the window";

    auto *report = window->findChild<QPlainTextEdit *>(QStringLiteral("importLines"));
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->window()->isVisible());
    const QStringList lines = report->toPlainText().split(u'\n');
    const auto has = [&lines](const QString &start) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(start); });
    };
    for (const char *start :
         {"animales.csv, row 2: 'cat'", "animales.csv, row 3: ", "animales.csv, row 4: 'sun'", "animales.csv, row 5: "})
        EXPECT_TRUE(has(QString::fromLatin1(start))) << start << "\n" << report->toPlainText().toStdString();
    // What was taken comes before what was left out.
    EXPECT_LT(report->toPlainText().indexOf("row 2"), report->toPlainText().indexOf("row 3"));

    answers[words::Asked::SaveSet] = path("sets/animales");
    QSignalSpy saved(window.get(), &words::WordWindow::saved);
    click(*window, "save");
    ASSERT_TRUE(saved.wait(10000));
    ASSERT_TRUE(saved.takeFirst().at(0).toBool()) << child<QLabel>(*window, "lines")->text().toStdString();
    const sets::ReadSet read = sets::readSetFile(path("sets/animales.ondileta"));
    ASSERT_TRUE(read.set) << read.lines().join(u'\n').toStdString();
    ASSERT_EQ(read.set->words.size(), 4u);
    EXPECT_EQ(read.set->title, "animales");
    EXPECT_EQ(read.set->words[0].picture, readFile(path("red.png")));
    EXPECT_FALSE(read.set->words[0].sound.isEmpty());
    EXPECT_EQ(read.set->words[1].pictureFormat, "svg");
    EXPECT_TRUE(read.set->licence.contains(sunCredit)) << read.set->licence.toStdString();
}

// A JClic project brought into a set with words: added after them, a word the set has already left
// out with its line, and saved to the set's file; or, as the teacher says, a new set made of it,
// the unsaved work asked about first.
TEST_F(WordWindowTest, AJClicProjectImportedIntoASetWithWords)
{
    const QString file = writtenSet("animals.ondileta");
    const QString farm = farmProject(dir);
    answers[words::Asked::Import] = farm;
    {
        auto window = makeWindow();
        ASSERT_TRUE(window->openSet(file));
        QSignalSpy imported(window.get(), &words::WordWindow::imported);
        BoxAnswers answer({"addImported"});
        QTest::keyClick(window->windowHandle(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(comes(imported, 1, 20000));
        EXPECT_TRUE(answer.allGiven());
        EXPECT_EQ(writtenOf(window->draft()), (QStringList{"cat", "dog", "ice cream", "owl", "cow", "hen", "pig"}));
        EXPECT_EQ(child<QLineEdit>(*window, "title")->text(), "Los animales") << "the set's own title kept";
        const QString listed = window->findChild<QPlainTextEdit *>(QStringLiteral("importLines"))->toPlainText();
        EXPECT_TRUE(listed.contains("'dog' is already in the set")) << listed.toStdString();
        EXPECT_TRUE(listed.contains("the word 'cow' comes from the activity 'Granja'")) << listed.toStdString();
        EXPECT_FALSE(window->draft().words[4].sound.isEmpty());
        EXPECT_TRUE(window->draft().words[5].sound.isEmpty());

        QSignalSpy saved(window.get(), &words::WordWindow::saved);
        askedKinds.clear();
        click(*window, "save");
        ASSERT_TRUE(saved.wait(10000));
        ASSERT_TRUE(saved.takeFirst().at(0).toBool()) << child<QLabel>(*window, "lines")->text().toStdString();
        EXPECT_TRUE(askedKinds.isEmpty()) << "saved to the set's own file";
        const sets::ReadSet read = sets::readSetFile(file);
        ASSERT_TRUE(read.set) << read.lines().join(u'\n').toStdString();
        ASSERT_EQ(read.set->words.size(), 7u);
        EXPECT_EQ(read.set->words[4].written, "cow");
        EXPECT_EQ(read.set->words[4].picture, jclicfixtures::colouredPng(2));
        EXPECT_FALSE(read.set->words[4].sound.isEmpty());
        EXPECT_TRUE(read.set->words[5].sound.isEmpty());
    }

    auto window = makeWindow();
    ASSERT_TRUE(window->openSet(file));
    click(child<QLineEdit>(*window, "title"));
    type(window.get(), " nuevos");
    ASSERT_TRUE(window->unsaved());
    QSignalSpy imported(window.get(), &words::WordWindow::imported);
    {
        // A new set asked for, and the unsaved work kept: nothing changes.
        BoxAnswers answer({"newImported", QMessageBox::Cancel});
        click(*window, "import");
        ASSERT_TRUE(comes(imported, 1, 20000));
        EXPECT_TRUE(answer.allGiven());
        EXPECT_EQ(window->draft().words.size(), 7u);
        EXPECT_EQ(window->file(), file);
    }
    {
        // Not asked for: nothing changes either.
        BoxAnswers answer({QMessageBox::Cancel});
        click(*window, "import");
        ASSERT_TRUE(comes(imported, 2, 20000));
        EXPECT_TRUE(answer.allGiven());
        EXPECT_EQ(window->draft().words.size(), 7u);
    }
    BoxAnswers answer({"newImported", QMessageBox::Discard});
    click(*window, "import");
    ASSERT_TRUE(comes(imported, 3, 20000));
    EXPECT_TRUE(answer.allGiven());
    EXPECT_EQ(writtenOf(window->draft()), (QStringList{"dog", "cow", "hen", "pig"}));
    EXPECT_EQ(child<QLineEdit>(*window, "title")->text(), "animales");
    EXPECT_TRUE(window->file().isEmpty()) << "a new set, saved where the teacher says";
    EXPECT_TRUE(window->unsaved());
    EXPECT_EQ(sets::readSetFile(file).set->words.size(), 7u) << "the set's file left as it was";

    answers[words::Asked::SaveSet] = path("sets/granja");
    QSignalSpy saved(window.get(), &words::WordWindow::saved);
    click(*window, "save");
    ASSERT_TRUE(saved.wait(10000));
    ASSERT_TRUE(saved.takeFirst().at(0).toBool()) << child<QLabel>(*window, "lines")->text().toStdString();
    const sets::ReadSet read = sets::readSetFile(path("sets/granja.ondileta"));
    ASSERT_TRUE(read.set) << read.lines().join(u'\n').toStdString();
    EXPECT_EQ(read.set->words.size(), 4u);
    EXPECT_EQ(read.set->words[0].picture, jclicfixtures::colouredPng(1));
    EXPECT_FALSE(read.set->words[0].sound.isEmpty());
}

// A file that is no table or project is refused whole, the set left as it was.
TEST_F(WordWindowTest, AFileThatCannotBeImportedIsSaidSo)
{
    writeFile(path("roto.jclic.zip"), "no zip at all");
    auto window = makeWindow();
    answers[words::Asked::Import] = path("roto.jclic.zip");
    QSignalSpy imported(window.get(), &words::WordWindow::imported);
    click(*window, "import");
    ASSERT_TRUE(comes(imported, 1, 20000));
    EXPECT_TRUE(window->draft().words.empty());
    EXPECT_FALSE(window->unsaved());
    EXPECT_TRUE(child<QLabel>(*window, "lines")->text().contains("roto.jclic.zip"));
    EXPECT_FALSE(window->findChild<QPlainTextEdit *>(QStringLiteral("importLines")));
}

}  // namespace
