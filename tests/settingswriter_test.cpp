// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound choice kept from its own thread: the window answers while the file is locked, a
// burst of presses leaves the last choice on disk, and a place that cannot be written is said once.
#include "printers.h"
#include "formfixture.h"
#include "settings/settings.h"
#include "settings/settingswriter.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs settings::SettingsWriter against real files in temporary folders and compares the outcome
// byte by byte, by mode and by what settings::Settings reads back. The SettingsWriterFiles tests
// hand it choices directly, mostly through keep(), which waits for each one to finish. The
// KeptChoiceTest tests go the whole way round: a press of M in the window, onMutedChanged, the
// writer, the file. The writer reports trouble through a callback, so the lists of warnings are
// filled under a mutex. finish() has to return true before a test may look at the file.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Kept apart from readAll() because the bytes must not pass through UTF-8: a lone Latin-1 \xe9
// would be replaced on decoding, and a changed byte could go unseen. A file that cannot be opened
// gives a null array.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the folder first, since QFile::open() creates a file but not its parents. The ASSERT_TRUE
// leaves only this helper; a caller goes on after a failed open, with the failure recorded.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Keeps the permission bits and the set-id and sticky bits, and drops the file type, so 0640 can
// be compared as it stands. It follows links, and gives 0 when stat() fails, which no expected
// mode here equals.
unsigned modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every value of the table as the game reads the file, and what it says of it.
struct Read {
    // In the order of settings::settingKeys(), so an index means the same key in any two reads.
    // The tests rely on this when they take values[3] for record/player and values[1] for
    // classroom/lock-exit.
    QList<QVariant> values;
    QStringList warnings;
};
// Starts from a fresh Settings each time, so nothing from an earlier read can hide a value that
// the file has lost.
Read readBack(const QString &path)
{
    Read r;
    settings::Settings settings;
    settings.readFile(path, [&r](const QString &line) { r.warnings << line; });
    for (const settings::SettingKey &key : settings::settingKeys()) r.values << settings.value(key.key);
    return r;
}

// Keeps values through a writer of its own, and says what it warned.
QStringList keep(const QString &path, const QList<QPair<QString, QVariant>> &values)
{
    // The writer calls back from outside this thread, so the list is locked while a line is added.
    // Mutex and list are declared before the writer and so outlive it.
    std::mutex mutex;
    QStringList warned;
    {
        settings::SettingsWriter writer(path, [&](const QString &line) {
            std::lock_guard lock(mutex);
            warned << line;
        });
        for (const auto &[key, value] : values) {
            writer.keep(key, value);
            // Waiting after each value makes each a write of its own; without it a later value
            // could overtake an earlier one for the same key. A choice that fails also counts as
            // finished, so true does not mean saved: the returned warnings tell that.
            EXPECT_TRUE(writer.finish(std::chrono::seconds(20)));
        }
    }
    // Read without the mutex, because the inner block has already destroyed the writer.
    return warned;
}

// The writer changes the one line muted= under [sound] and leaves every other byte: the file
// reads as before, but for the choice.
TEST(SettingsWriterFiles, TheChoiceChangesItsOneLineAndEveryOtherByteStays)
{
    // Each row gives the whole file before and after, so a lost comment, a changed line end or an
    // added blank line fails it. A null before means no file, while an empty one means a file of
    // no bytes. The row with \0 in it needs QByteArrayLiteral, which takes its length from the
    // literal; made from a plain char pointer, the array would stop at the first NUL.
    struct Case {
        const char *what;
        QByteArray before;  // null: no file
        bool muted;
        QByteArray after;
    } cases[] = {
        {"a name with ; in it", "[record]\nplayer=Ana ; Maria\n\n[sound]\nmuted=false\n", true,
         "[record]\nplayer=Ana ; Maria\n\n[sound]\nmuted=true\n"},
        {"a name beginning with @, no [sound]", "[record]\nplayer=@Ana\n", true,
         "[record]\nplayer=@Ana\n\n[sound]\nmuted=true\n"},
        {"a name in Latin-1", "[sound]\nmuted=true\n[record]\nplayer=Jos\xe9\n", false,
         "[sound]\nmuted=false\n[record]\nplayer=Jos\xe9\n"},
        {"comments of either kind",
         "# Ana's settings\n; by her father\n[sound]\n# M keeps it\n  muted = false   \n# end\n", true,
         "# Ana's settings\n; by her father\n[sound]\n# M keeps it\n  muted = true   \n# end\n"},
        {"a comment and a byte-order mark", "\xEF\xBB\xBF# for the lab\n[sound]\nmuted=false\n", true,
         "\xEF\xBB\xBF# for the lab\n[sound]\nmuted=true\n"},
        {"CRLF, no [sound]", "[classroom]\r\nlock-exit=true\r\n", true,
         "[classroom]\r\nlock-exit=true\r\n\r\n[sound]\r\nmuted=true\r\n"},
        {"no last line end", "[sound]\nmuted=false", true, "[sound]\nmuted=true"},
        {"no last line end, no [sound]", "[record]\nplayer=Ana", true, "[record]\nplayer=Ana\n\n[sound]\nmuted=true\n"},
        {"[sound] last, with no line end", "[record]\nplayer=Ana\n[sound]", true,
         "[record]\nplayer=Ana\n[sound]\nmuted=true\n"},
        {"[sound] without muted", "[sound]\nvolume=3\n[access]\nscan=2\n", true,
         "[sound]\nmuted=true\nvolume=3\n[access]\nscan=2\n"},
        {"quoted values", "[record]\nplayer=\"  Ana \\\"la\\\" \\\\ \"\n[sound]\nmuted=\"false\"\n", true,
         "[record]\nplayer=\"  Ana \\\"la\\\" \\\\ \"\n[sound]\nmuted=true\n"},
        {"two [sound] groups: the last line is the one read",
         "[sound]\nmuted=true\n[sound]\nmuted=false\n[Sound]\nmuted=false\n", true,
         "[sound]\nmuted=true\n[sound]\nmuted=true\n[Sound]\nmuted=false\n"},
        {"a muted outside [sound] is not it", "muted=false\n[record]\nmuted=false\n", true,
         "muted=false\n[record]\nmuted=false\n\n[sound]\nmuted=true\n"},
        {"a line that is no setting", QByteArrayLiteral("[sound]\n\x89PNG\0\nmuted=false\n"), true,
         QByteArrayLiteral("[sound]\n\x89PNG\0\nmuted=true\n")},
        {"an empty file", "", true, "[sound]\nmuted=true\n"},
        {"no file", QByteArray(), true, "[sound]\nmuted=true\n"},
        {"the same choice", "[sound]\n muted = TRUE \n", true, "[sound]\n muted = true \n"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A numbered folder for each row, so no row finds the file of the one before. The folder
        // is not made here: in the row without a file the writer has to make both levels itself.
        const QString path = dir.filePath(QStringLiteral("%1/ondileta/ondileta.conf").arg(++n));
        if (!c.before.isNull()) {
            writeBytes(path, c.before);
            // Gives 0640, unlike the 0600 expected of a new file, so a writer that replaced the
            // old file without carrying its mode over would show.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        }
        // Taken before the write, as the measure for the other keys: whatever the reader made of
        // an odd line then, it must make of it afterwards.
        const Read before = readBack(path);
        const QStringList warned = keep(path, {{"sound/muted", c.muted}});
        EXPECT_TRUE(warned.isEmpty()) << warned.join('\n').toStdString();
        EXPECT_EQ(bytesOf(path).toStdString(), c.after.toStdString());
        const Read after = readBack(path);
        for (int i = 0; i < after.values.size(); ++i) {
            const QString key = settings::settingKeys()[i].key;
            // Only sound/muted may differ, and it must equal the choice. In the row with two
            // [sound] groups this proves that the line changed is the one the reader goes by.
            EXPECT_EQ(after.values[i], key == "sound/muted" ? QVariant(c.muted) : before.values[i])
                << key.toStdString();
        }
        // Compares the number of warnings, not their absence, since some rows hold lines that the
        // reader may complain of before the write too.
        EXPECT_EQ(after.warnings.size(), before.warnings.size()) << after.warnings.join('\n').toStdString();
        EXPECT_EQ(modeOf(path), c.before.isNull() ? 0600u : 0640u)
            << "a new file is the account's alone; an old one keeps its mode";
        // Hidden entries are listed as well, so a lock or a temporary file left beside the
        // settings fails the row.
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"ondileta.conf"});
    }
}

TEST(SettingsWriterFiles, ANameWrittenByTheWriterReadsBackAsItWasWritten)
{
    // The first two literals are one name, joined by the compiler. Written in one piece, the a
    // after \xad would be taken as a further digit of the hex escape. The others hold what could
    // be mistaken for syntax: quotes, backslashes, comment signs, brackets, an equals sign, or
    // blanks at either end.
    const char *names[] = {
        "Ana \"la\" Mar\xc3\xad"
        "a",
        "\"Ana\"",
        "\"",
        "C:\\ni\xc3\xb1os\\",
        "\\\"",
        "Ana ; Maria",
        " Ana",
        "Ana ",
        "\tAna",
        "#1 Ana",
        "; Ana",
        "[Ana]",
        "a=b",
        "=",
        "@Ana",
        "",
        "  ",
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("ondileta/ondileta.conf");
    // Written once, before the loop, so each name replaces the one before it and the quoting of
    // the old value must be understood as well as that of the new.
    writeBytes(path, "# the child of this account\n[record]\nplayer=Luis\n[sound]\nmuted=true\n");
    for (const char *name : names) {
        const QString player = QString::fromUtf8(name);
        const QStringList warned = keep(path, {{"record/player", player}});
        EXPECT_TRUE(warned.isEmpty()) << warned.join('\n').toStdString();
        const Read r = readBack(path);
        // Compares what the reader returns and not the line itself, so the writer is free in how
        // it quotes a name.
        EXPECT_EQ(r.values[3].toString().toStdString(), player.toStdString()) << bytesOf(path).toStdString();
        EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join('\n').toStdString();
        // With the check of the ending below, this pins everything around the value: the comment
        // and the group before it, the [sound] group after it.
        EXPECT_TRUE(bytesOf(path).startsWith("# the child of this account\n[record]\nplayer="))
            << bytesOf(path).toStdString();
        EXPECT_TRUE(bytesOf(path).endsWith("\n[sound]\nmuted=true\n")) << bytesOf(path).toStdString();
    }
    // A name that cannot stand on one line is not written.
    EXPECT_EQ(keep(path, {{"record/player", "Ana\nmuted=false"}}).size(), 1);
    // Had the name been written as it is, its second part would have become a line of its own,
    // muted=false, ahead of [sound]. The one warning counted above and this ending show that it
    // was refused.
    EXPECT_TRUE(bytesOf(path).endsWith("\n[sound]\nmuted=true\n"));
}

TEST(SettingsWriterFiles, TheFileIsReplacedWholeAndALinkStaysALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("config/ondileta/ondileta.conf");
    writeBytes(path, "[sound]\nmuted=false\n");
    // A game that opened the file before the write still reads it whole, as it was.
    QFile reader(path);
    // Opened before the write and read after it. An open file stays with its old contents when
    // another is renamed over its path, so muted=false must still come out here while the path
    // already gives muted=true.
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    EXPECT_TRUE(keep(path, {{"sound/muted", true}}).isEmpty());
    EXPECT_EQ(reader.readAll(), "[sound]\nmuted=false\n") << "written in place, where a reader can meet half a file";
    EXPECT_EQ(bytesOf(path), "[sound]\nmuted=true\n");

    // Settings kept with other dotfiles, the file a link to them.
    const QString kept = dir.filePath("dotfiles/ondileta.conf");
    writeBytes(kept, "# mine\n[sound]\nmuted=true\n");
    QFile::remove(path);
    // The target is relative to the folder of the link, config/ondileta, so two steps up lead to
    // the temporary folder and from there to dotfiles. A writer that resolved it from the working
    // directory would miss the file.
    ASSERT_TRUE(QFile::link("../../dotfiles/ondileta.conf", path));
    EXPECT_TRUE(keep(path, {{"sound/muted", false}}).isEmpty());
    // Replacing the path itself would have put a plain file where the link was and left the kept
    // file stale. Both are checked: the link still stands and its target has the new line.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(bytesOf(kept), "# mine\n[sound]\nmuted=false\n");
}

TEST(SettingsWriterFiles, WhatIsNoFileToWriteOverIsSaidOnceAndNeverHoldsTheWriter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char *what;
        std::function<bool(const QString &)> make;
    } cases[] = {
        {"a named pipe", [](const QString &p) { return mkfifo(QFile::encodeName(p), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString &p) { return QFile::link("/dev/zero", p); }},
        {"a folder", [](const QString &p) { return QDir().mkpath(p); }},
        {"longer than settings take",
         [](const QString &p) {
             // 20 bytes of settings and 102400 of filling. The beginning is valid, so a writer
             // that read only a part and saved that would look right but lose the rest.
             writeBytes(p, "[sound]\nmuted=false\n" + QByteArray(100 * 1024, '#'));
             return true;
         }},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("%1/ondileta/ondileta.conf").arg(++n));
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(c.make(path));
        struct stat before;
        // lstat() looks at the link itself; stat() would describe /dev/zero.
        ASSERT_EQ(::lstat(QFile::encodeName(path), &before), 0);
        const unsigned typeBefore = before.st_mode & S_IFMT;
        std::mutex mutex;
        QStringList warned;
        auto writer = std::make_unique<settings::SettingsWriter>(path, [&](const QString &line) {
            std::lock_guard lock(mutex);
            warned << line;
        });
        writer->keep("sound/muted", true);
        // Opening a pipe can block until its other end is opened. Should the writer hang there,
        // the test opens the pipe for reading and writing without blocking, which supplies the
        // missing end, and gives the writer another five seconds. The descriptor stays open until
        // then, so the end does not vanish too early.
        if (!writer->finish(std::chrono::seconds(5))) {
            const int unblock = ::open(QFile::encodeName(path), O_RDWR | O_NONBLOCK);
            ADD_FAILURE() << "the writer waits on " << c.what;
            writer->finish(std::chrono::seconds(5));
            if (unblock >= 0) ::close(unblock);
        }
        // A second choice that fails as the first did. It must finish too, and the count of one
        // below shows that it adds no second warning.
        writer->keep("sound/muted", false);
        EXPECT_TRUE(writer->finish(std::chrono::seconds(5)));
        // From here on warned is read without the mutex, so the writer must be gone first.
        writer.reset();
        ASSERT_EQ(warned.size(), 1) << warned.join('\n').toStdString();
        EXPECT_EQ(warned[0].toStdString(),
                  ("ondileta: " + path + ": the choice could not be saved; it holds for this run only").toStdString());
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(path), &st), 0);
        // For the overlong file the first # right after the settings shows that muted=false was
        // neither changed nor cut off. For the others it is enough that the kind of entry is still
        // the same.
        if (S_ISREG(st.st_mode)) EXPECT_TRUE(bytesOf(path).startsWith("[sound]\nmuted=false\n#")) << "written over";
        else EXPECT_EQ(st.st_mode & S_IFMT, typeBefore) << "written over";
    }
}

// Joins the game window to a writer on a temporary path. A test calls useWriter() before it
// presses M, and finish() before it reads the file.
class KeptChoiceTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Only the path is set; neither the file nor its folders exist until a test or the writer
        // makes them.
        file = dir.filePath("config/ondileta/ondileta.conf");
    }
    // The game wired as it starts: M's choice goes to the writer.
    void useWriter(const QString &path)
    {
        writer = std::make_unique<settings::SettingsWriter>(path, [this](const QString &line) {
            std::lock_guard lock(mutex);
            warnings << line;
        });
        // Looks the writer up through this at each press, so after another useWriter() the choices
        // go to the new one.
        form1->sounds().onMutedChanged = [this](bool muted) { writer->keep("sound/muted", muted); };
    }
    // Presses M and says how long the window took to take the key.
    qint64 pressM()
    {
        // keyClick() returns once the key has been handled, so a save done on the window's thread
        // would show in this time.
        QElapsedTimer t;
        t.start();
        QTest::keyClick(window(), Qt::Key_M);
        return t.elapsed();
    }
    QStringList warned()
    {
        // Returns a copy made under the lock, so a caller can look through it while the writer
        // adds more.
        std::lock_guard lock(mutex);
        return warnings;
    }

    QTemporaryDir dir;
    QString file;
    std::unique_ptr<settings::SettingsWriter> writer;
    std::mutex mutex;
    QStringList warnings;
};

TEST_F(KeptChoiceTest, ALockLeftByAnotherMachineHoldsTheWriteButNeverTheWindow)
{
    QDir().mkpath(QFileInfo(file).path());
    const QString lock = file + ".lock";
    {
        // As a shared network home can leave it: a process on another host, so Qt cannot tell
        // it is gone and waits for the lock to grow old.
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Follows the layout of QLockFile: process id, application, host. With this machine's own
        // name in the last line, Qt could look for process 4242, find it gone and break the lock
        // at once, and nothing would be held up.
        f.write("4242\nondileta\nschool-pc-17\n");
    }
    useWriter(file);
    EXPECT_LT(pressM(), 500) << "M waited on the lock";
    ASSERT_TRUE(form1->sounds().muted());

    // The event loop keeps turning while the write waits.
    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    // At one beat in 50 ms, 1500 ms allow about 30 ticks. Asking for 10 leaves room for a slow
    // machine and still fails if the event loop stands still for most of the wait.
    beat.start(50);
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(1500);
    EXPECT_GE(ticks, 10) << "the window stopped answering for " << waited.elapsed() << " ms";
    // A wait of zero only asks whether work is pending. It must be, or the timings above would
    // prove nothing about a held write.
    EXPECT_FALSE(writer->finish(std::chrono::milliseconds(0))) << "the lock did not hold the write: no test";
    EXPECT_EQ(readAll(file), "") << "written past another's lock";

    // A burst of presses meanwhile: off, on, off; the last is what stays.
    for (int i = 0; i < 3; ++i) EXPECT_LT(pressM(), 500);
    EXPECT_FALSE(form1->sounds().muted());
    QFile::remove(lock);  // the other machine lets go
    ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
    // Allows only white space between the group and the setting, so a muted=false elsewhere in the
    // file does not pass.
    EXPECT_TRUE(readAll(file).contains(QRegularExpression("(?m)^\\[sound\\]\\s*\\nmuted=false\\s*$")))
        << readAll(file).toStdString();
    EXPECT_FALSE(QFile::exists(lock)) << "the writer's own lock is left behind";
    EXPECT_TRUE(warned().isEmpty()) << warned().join('\n').toStdString();
}

TEST_F(KeptChoiceTest, ABurstOfPressesEndsWithTheLastChoiceOnDiskAndTheOtherKeysKept)
{
    QDir().mkpath(QFileInfo(file).path());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[classroom]\nlock-exit=true\n\n[sound]\nmuted=false\n");
    }
    useWriter(file);
    for (int i = 0; i < 25; ++i) pressM();  // odd: the sound ends off
    // The only wait comes after the last press, so choices can pile up while a write is under way.
    // 25 presses from sound on end at muted=true, the opposite of what the file began with, so a
    // writer that did nothing fails too.
    ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
    const QString text = readAll(file);
    EXPECT_TRUE(text.contains(QRegularExpression("(?m)^muted=true$"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("(?m)^lock-exit=true$"))) << text.toStdString();
}

TEST_F(KeptChoiceTest, MKeepsTheChildsNameTheCommentsAndTheRestOfTheFile)
{
    const QByteArray before =
        "# Ana's own settings, by her father\n[record]\nplayer=Ana ; Maria\n\n[classroom]\nlock-exit=\"true\"\n";
    writeBytes(file, before);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    useWriter(file);
    pressM();
    ASSERT_TRUE(form1->sounds().muted());
    ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
    // The first press finds no [sound] and adds one after a blank line. The second must change
    // that same line: a second group added at the end would fail the comparison further down.
    EXPECT_EQ(bytesOf(file).toStdString(), (before + "\n[sound]\nmuted=true\n").toStdString());
    pressM();
    ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
    EXPECT_EQ(bytesOf(file).toStdString(), (before + "\n[sound]\nmuted=false\n").toStdString());
    const Read r = readBack(file);
    EXPECT_EQ(r.values[3], "Ana ; Maria") << "the next game goes to another child's record";
    EXPECT_EQ(r.values[1], true);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_TRUE(warned().isEmpty()) << warned().join('\n').toStdString();
}

TEST_F(KeptChoiceTest, MOverTheLabsChoiceMakesTheUsersFileWithTheChoiceAlone)
{
    // The lab has the sound off; this child turns it on, and the next game starts with it on.
    const QString lab = dir.filePath("lab/ondileta/ondileta.conf");
    writeBytes(lab, "[sound]\nmuted=true\n");
    settings::Settings settings;
    settings.readFile(lab, [](const QString &) {});
    // Set before useWriter() connects the callback, so the lab's value cannot reach the user's
    // file as if the child had chosen it.
    form1->sounds().setMuted(settings.muted());
    useWriter(file);
    pressM();
    ASSERT_FALSE(form1->sounds().muted());
    ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
    EXPECT_EQ(bytesOf(file), "[sound]\nmuted=false\n");
    EXPECT_EQ(bytesOf(lab), "[sound]\nmuted=true\n");
    EXPECT_EQ(modeOf(file), 0600u) << "a file the game makes is the account's alone";
    // Read into the same Settings that already holds the lab's true, as a later file over an
    // earlier one. The user's false has to win.
    settings.readFile(file, [](const QString &) {});
    EXPECT_FALSE(settings.muted());
    EXPECT_TRUE(warned().isEmpty()) << warned().join('\n').toStdString();
}

TEST_F(KeptChoiceTest, AChoiceThatCannotBeSavedIsSaidOnceAndTheGameGoesOn)
{
    QDir(dir.path()).mkpath("readonly");
    QFile::setPermissions(dir.filePath("readonly"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root is not bound by the permission bits and could write here after all. Trying a file tells
    // this for certain, and the case is then left out.
    const bool rootWritesAnyway = QFile(dir.filePath("readonly/probe")).open(QIODevice::WriteOnly);
    {
        QFile f(dir.filePath("plain-file"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char *what;
        QString path;
    } cases[] = {
        {"XDG_CONFIG_HOME pointing at a file", dir.filePath("plain-file/ondileta/ondileta.conf")},
        {"a home that may not be written", dir.filePath("readonly/ondileta/ondileta.conf")},
        {"a folder that no one may make", "/proc/ondileta/ondileta.conf"},
    };
    for (const Case &c : cases) {
        // Finds the case by its description, so a change to that text must be made here too.
        if (rootWritesAnyway && QString(c.what).contains("may not be written")) continue;
        SCOPED_TRACE(c.what);
        {
            std::lock_guard lock(mutex);
            // The list is shared by all cases. The writer of the case before has finished each of
            // its choices by now, so no late line of its own can arrive after the clearing.
            warnings.clear();
        }
        useWriter(c.path);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(pressM(), 500);
            ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
        }
        const QStringList lines = warned();
        // Three presses fail, one after another, yet one line is expected: the writer says it once
        // in its life, not once for each choice.
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_EQ(
            lines[0].toStdString(),
            ("ondileta: " + c.path + ": the choice could not be saved; it holds for this run only").toStdString());
        EXPECT_FALSE(QFile::exists(c.path));
    }
    // Gives the owner the right to write again, without which entries in the folder could not be
    // removed when the temporary folder is cleaned up.
    QFile::setPermissions(dir.filePath("readonly"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
