// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ondileta --class with no folder, as the desktop's entry starts it: the folder chooser answered
// by the test, the folder kept in the user's settings file and used the next time.
#include "app/classfolder.h"
#include "classtree.h"
#include "settings/settings.h"
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test runs the class task against real files: the records in `tree`, and the page, settings
// and cache all under `elsewhere`, so the user's own settings are not touched. The chooser is a
// lambda, so no dialog opens, and `starts` gathers the folder it was opened at over all the runs
// of one test.
class KeptClassFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no path is built on a
        // temporary folder that could not be made.
        ASSERT_TRUE(elsewhere.isValid());
        // One pupil to a class, with different names: "Ana" in the page means 6A was read, "Luis"
        // means 6B.
        tree.play(QStringLiteral("6A"), QStringLiteral("Ana"), ClassTree::day(12, 1), {{1}, {2, {"cat"}}});
        tree.play(QStringLiteral("6B"), QStringLiteral("Luis"), ClassTree::day(12, 2), {{3}});
        options.classView = true;
        options.reportFile = page();
    }
    QString page() const { return elsewhere.filePath(QStringLiteral("class.html")); }
    QString settingsFile() const { return elsewhere.filePath(QStringLiteral("config/ondileta/ondileta.conf")); }
    QString pageText() const
    {
        QFile f(page());
        // A page that is missing or can't be opened reads as empty text, so the absence of a name
        // proves something only beside a check that another name is there.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QStringList keptFolders() const
    {
        // Read afresh from the disk, so what is compared is what the run wrote. A line handed to
        // the callback fails the test.
        settings::Settings s;
        s.readFile(settingsFile(), [](const QString &line) { ADD_FAILURE() << line.toStdString(); });
        return s.classFolders();
    }
    // The chooser: says where it opened, answers what the test gave.
    app::RecordTask run(const QStringList &kept, const QString &answer)
    {
        // The kept folders come from the caller, not from the settings file: a later start is
        // played by passing `keptFolders()` back in.
        return app::runKeptClassTask(options, kept,
                                     [this, answer](const QString &start) {
                                         starts << start;
                                         return answer;
                                     },
                                     settingsFile(), elsewhere.filePath(QStringLiteral("cache")), {});
    }

    ClassTree tree;
    QTemporaryDir elsewhere;
    app::CommandLine options;
    QStringList starts;
};

TEST_F(KeptClassFolder, TheFirstTimeTheFolderChosenIsKeptAndThePageMadeFromIt)
{
    const app::RecordTask task = run({}, tree.folder("6A"));
    EXPECT_EQ(task.status, 0);
    EXPECT_EQ(starts, QStringList{QDir::homePath()}) << "asked once, from the home folder";
    EXPECT_TRUE(pageText().contains("Ana"));
    EXPECT_FALSE(pageText().contains("Luis")) << "6B was not chosen";
    EXPECT_EQ(keptFolders(), QStringList{tree.folder("6A")});
    EXPECT_EQ(QFileInfo(settingsFile()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0)
        << "a file the game makes is the user's alone";
}

TEST_F(KeptClassFolder, ALaterStartGoesStraightToThePage)
{
    run({}, tree.folder("6A"));
    // Without this the first run's page would still be there, and the check for Ana would pass
    // even if the second run wrote nothing.
    QFile::remove(page());
    // The empty answer would count as a cancel, so a page can come only from the kept folder. The
    // one entry in `starts` is the first run's.
    const app::RecordTask task = run(keptFolders(), QString());
    EXPECT_EQ(task.status, 0);
    EXPECT_EQ(starts.size(), 1) << "the chooser is not asked again";
    EXPECT_TRUE(pageText().contains("Ana"));
}

TEST_F(KeptClassFolder, CancelledNothingIsWrittenAndTheStatusIsZero)
{
    const app::RecordTask task = run({}, QString());
    EXPECT_EQ(task.status, 0);
    EXPECT_TRUE(task.open.isEmpty());
    EXPECT_FALSE(QFile::exists(page()));
    EXPECT_FALSE(QFile::exists(settingsFile()));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("cache"))));
}

TEST_F(KeptClassFolder, ChoosingAgainOpensAtTheKeptFolderAndKeepsTheNewOne)
{
    run({}, tree.folder("6A"));
    // Asks for the chooser although a usable folder is kept.
    options.chooseFolder = true;
    run(keptFolders(), tree.folder("6B"));
    // Fatal, since `starts[1]` below would be out of range if the second run had not asked. Entry
    // 0 is the home folder, entry 1 the kept 6A.
    ASSERT_EQ(starts.size(), 2);
    EXPECT_EQ(starts[1], tree.folder("6A"));
    EXPECT_EQ(keptFolders(), QStringList{tree.folder("6B")});
    EXPECT_TRUE(pageText().contains("Luis"));
    EXPECT_FALSE(pageText().contains("Ana"));

    // Cleared so that the last check shows the cancelled run made no page of its own.
    QFile::remove(page());
    options.chooseFolder = true;
    run(keptFolders(), QString());
    EXPECT_EQ(keptFolders(), QStringList{tree.folder("6B")}) << "a chooser cancelled keeps the folder kept";
    EXPECT_FALSE(QFile::exists(page()));
}

TEST_F(KeptClassFolder, AKeptFolderThatIsGoneIsAskedAgain)
{
    // The server's share not mounted today, say.
    const app::RecordTask task = run({elsewhere.filePath(QStringLiteral("gone"))}, tree.folder("6B"));
    EXPECT_EQ(task.status, 0);
    // The chooser opens at the home folder, not at the missing path.
    EXPECT_EQ(starts, QStringList{QDir::homePath()});
    EXPECT_EQ(keptFolders(), QStringList{tree.folder("6B")});
}

TEST(ClassFolderChooser, TheSystemsChooserAsksForAFolderInTheGamesLanguage)
{
    QTemporaryDir start;
    QString title, opened;
    // Starts false, so the check at the end fails if the dialog was never seen.
    bool foldersOnly = false;
    // Answered as a teacher would cancel it, once it shows.
    QTimer poll;
    // The call below waits in the dialog's own event loop, so the answer has to come from a timer
    // started beforehand. A tick that finds no dialog yet leaves the work to the next one, 20 ms
    // later.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        title = dialog->windowTitle();
        opened = dialog->directory().absolutePath();
        foldersOnly = dialog->fileMode() == QFileDialog::Directory;
        // Last, once the title, folder and mode are read: rejecting ends the wait, and the call
        // returns an empty string.
        dialog->reject();
    });
    poll.start(20);
    EXPECT_EQ(app::askFolderWithDialog(start.path()), QString()) << "cancelled";
    EXPECT_EQ(title, "The folder of the class's records");
    EXPECT_EQ(opened, QDir(start.path()).absolutePath());
    EXPECT_TRUE(foldersOnly);
}

}  // namespace
