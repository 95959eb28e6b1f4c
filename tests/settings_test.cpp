// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings: the lab's files under the user's own, the command line over both, and what a
// file may get wrong.
#include "printers.h"
#include "app/commandline.h"
#include "settings/settings.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A home of its own: XDG_CONFIG_HOME and two lab folders in XDG_CONFIG_DIRS, the first the more
// important, as the XDG rules have it.
class SettingsFiles : public ::testing::Test {
protected:
    // Each test gets a temporary directory with three empty ondileta folders in it, and the
    // environment is pointed there before the test body runs. The developer's own settings
    // therefore can't reach the results, nor can a test change them.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"home", "lab", "site"})
            QDir(dir.path()).mkpath(QStringLiteral("%1/ondileta").arg(name));
        // The old values are taken before the two qputenv calls below, or TearDown would put the
        // test's own paths back. An unset variable is kept as a null array, which TearDown tells
        // apart from one that is set but empty.
        saved = {qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_CONFIG_DIRS")};
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("home")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath("lab") + ":" + dir.filePath("site")));
    }
    // The environment belongs to the whole process, so the tests that run after this one would
    // otherwise look for settings in a directory already deleted.
    void TearDown() override
    {
        for (auto [name, value] :
             {std::pair{"XDG_CONFIG_HOME", saved.first}, std::pair{"XDG_CONFIG_DIRS", saved.second}})
            if (value.isNull()) qunsetenv(name);
            else qputenv(name, value);
    }
    // The path where the game looks under a given base folder. The environment names only the
    // base, and the ondileta folder beneath it is the game's part of the path.
    QString file(const char *folder) const
    {
        return dir.filePath(QStringLiteral("%1/ondileta/ondileta.conf").arg(folder));
    }
    // WriteOnly truncates, so each call replaces the whole file and a test can go through a table
    // of cases without leftovers. The file is closed when f goes out of scope, so the text is on
    // disk before the next read.
    void write(const char *folder, const QByteArray &text) const
    {
        QFile f(file(folder));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Reads the files as they stand now and gathers the lines said about them. The list is emptied
    // first, so a count of warnings speaks of this read alone, even in a loop. The argument takes
    // the place of the command line: pairs of "group/key" and value.
    settings::Settings read(const QList<QPair<QString, QVariant>> &forThisRun = {})
    {
        warnings.clear();
        return settings::readSettings(forThisRun, [this](const QString &line) { warnings << line; });
    }

    // Made anew for each test, since the fixture is, and removed with everything in it when the
    // fixture is destroyed, after TearDown.
    QTemporaryDir dir;
    // XDG_CONFIG_HOME first, XDG_CONFIG_DIRS second: TearDown relies on this order.
    std::pair<QByteArray, QByteArray> saved;
    // What the latest read() said, in the order it was said.
    QStringList warnings;
};

// The lab's files come back in the reverse of the variable's order: XDG_CONFIG_DIRS is lab:site,
// and the list is site, lab. Reading them in that order and letting later values replace earlier
// ones gives the first folder its precedence.
TEST_F(SettingsFiles, TheFilesAreFoundWhereTheXdgRulesPutThem)
{
    EXPECT_EQ(settings::userSettingsFile(), file("home"));
    EXPECT_EQ(settings::labSettingsFiles(), (QStringList{file("site"), file("lab")})) << "the most important read last";
    // Without the variable the XDG default, /etc/xdg, applies. Only the path is compared, so it
    // does not matter whether the machine has such a file.
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(settings::labSettingsFiles(), QStringList{"/etc/xdg/ondileta/ondileta.conf"});
}

// The folders exist but hold no file. That is the ordinary state of a new user, so it must give
// the defaults without a warning.
TEST_F(SettingsFiles, NoFileGivesTheBuiltInValues)
{
    const settings::Settings s = read();
    EXPECT_FALSE(s.muted());
    EXPECT_FALSE(s.exitLocked());
    // Zero is how the scan being off is held; the value "off" in a file gives the same 0.0.
    EXPECT_EQ(s.scanSeconds(), 0);
    EXPECT_EQ(s.childName(), "");
    EXPECT_EQ(s.setFolders(), QStringList{});
    EXPECT_EQ(s.chosenSet(), "");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// Precedence is settled key by key, not file by file. Here lock-exit comes from site, scan goes
// from site's 4 to lab's 2.5, and muted goes from site's true to home's false.
TEST_F(SettingsFiles, TheUserWinsOverTheLabAndTheCommandLineOverBoth)
{
    write("site", "[classroom]\nlock-exit=true\n[access]\nscan=4\n[sound]\nmuted=true\n");
    write("lab", "[access]\nscan=2.5\n[record]\nplayer=\"Ana Mar\\u00eda\"\n");
    write("home", "[sound]\nmuted=false\n");
    settings::Settings s = read();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_TRUE(s.exitLocked()) << "from the less important lab folder, where nothing goes over it";
    EXPECT_EQ(s.scanSeconds(), 2.5) << "the first folder of XDG_CONFIG_DIRS wins";
    EXPECT_FALSE(s.muted()) << "the child's choice wins over the lab's";
    EXPECT_EQ(s.childName(), "Ana Mar\\u00eda");

    // Values for this run go over all three files, but only for the keys they name. The 0.0 counts
    // as a value given, so it turns off the lab's 2.5 rather than being taken for nothing;
    // lock-exit is not named and stays as site set it.
    s = read({{"sound/muted", true}, {"access/scan", 0.0}, {"record/player", "Luis"}});
    EXPECT_TRUE(s.muted());
    EXPECT_EQ(s.scanSeconds(), 0);
    EXPECT_EQ(s.childName(), "Luis");
    EXPECT_TRUE(s.exitLocked());
}

// A value refused in the user's file counts as not written there, so the layer beneath shows
// through. That is why a bad scan gives the lab's 3.0 and not the built-in 0, while a bad muted,
// which the lab does not set, gives the built-in false.
TEST_F(SettingsFiles, AValueOutOfRangeOrOfTheWrongTypeIsIgnoredWithOneLine)
{
    // Some rules the rows hold: both ends of the range are taken (1 and 10, not 0.99 or 10.01); 0
    // is refused although off is held as 0.0, so a file must say off; exponents such as 1e1 are
    // refused; one relative folder discards the whole list; ~/ is taken for the record folder, but
    // ~ alone or ~ana is not.
    struct Case {
        const char *line;  // under its group
        const char *group;
        const char *warning;  // empty: taken without a word
        QVariant value;       // what the game then uses
        const char *key;
    } cases[] = {
        {"scan=0.5", "access", "[access] scan=0.5: not 1 to 10 seconds", 3.0, "access/scan"},
        {"scan=11", "access", "[access] scan=11: not 1 to 10 seconds", 3.0, "access/scan"},
        {"scan=two", "access", "[access] scan=two: not", 3.0, "access/scan"},
        {"scan=-2", "access", "[access] scan=-2: not", 3.0, "access/scan"},
        {"scan=1e1", "access", "[access] scan=1e1: not", 3.0, "access/scan"},
        {"scan=", "access", "[access] scan=: not", 3.0, "access/scan"},
        {"scan=10", "access", "", 10.0, "access/scan"},
        {"scan=10.0", "access", "", 10.0, "access/scan"},
        {"scan=1", "access", "", 1.0, "access/scan"},
        {"scan=1.0", "access", "", 1.0, "access/scan"},
        {"scan=0.99", "access", "[access] scan=0.99: not 1 to 10 seconds", 3.0, "access/scan"},
        {"scan=10.01", "access", "[access] scan=10.01: not 1 to 10 seconds", 3.0, "access/scan"},
        {"scan=0", "access", "[access] scan=0: not 1 to 10 seconds", 3.0, "access/scan"},
        {"scan = 1.25 ", "access", "", 1.25, "access/scan"},
        {"scan=OFF", "access", "", 0.0, "access/scan"},
        {"lock-exit=yes", "classroom", "[classroom] lock-exit=yes: not true or false; ignored, the game uses true",
         true, "classroom/lock-exit"},
        {"lock-exit=FALSE", "classroom", "", false, "classroom/lock-exit"},
        {"muted=1", "sound", "[sound] muted=1: not true or false; ignored, the game uses false", false, "sound/muted"},
        {"language=klingon", "interface",
         "[interface] language=klingon: not a language the game has (es, ca, ca@valencia, en, eu, gl, pt, pt_BR), or "
         "empty for the desktop's; ignored, the game uses the desktop's",
         QString(), "interface/language"},
        {"language=de_DE", "interface", "[interface] language=de_DE: not a language the game has", QString(),
         "interface/language"},
        {"language=pt_PT", "interface", "", QString("pt_PT"), "interface/language"},
        {"language=ca@valencia", "interface", "", QString("ca@valencia"), "interface/language"},
        {"language=", "interface", "", QString(), "interface/language"},
        {"folders=/srv/juegos; /media/aula/juegos de palabras ;", "words", "",
         QStringList{"/srv/juegos", "/media/aula/juegos de palabras"}, "words/folders"},
        {"folders=/run/user/1000/gvfs/smb-share:server=escuela,share=juegos", "words", "",
         QStringList{"/run/user/1000/gvfs/smb-share:server=escuela,share=juegos"}, "words/folders"},
        {"folders=/srv/juegos;juegos", "words",
         "[words] folders=/srv/juegos;juegos: not folders by their whole paths, with ; between them; ignored, the game "
         "uses none",
         QStringList{}, "words/folders"},
        {"folders=", "words", "", QStringList{}, "words/folders"},
        {"set=Los colores", "words", "", QString("Los colores"), "words/set"},
        {"set=/srv/juegos/colores.ondileta", "words", "", QString("/srv/juegos/colores.ondileta"), "words/set"},
        {"folder=/srv/registros/ana", "record", "", QString("/srv/registros/ana"), "record/folder"},
        {"folder=~/Documentos/ondileta ", "record", "", QString("~/Documentos/ondileta"), "record/folder"},
        {"folder=", "record", "", QString(), "record/folder"},
        {"folder=registros", "record",
         "[record] folder=registros: not one folder by its whole path, or under the home folder as ~/...; ignored, "
         "the game uses the game's own",
         QString(), "record/folder"},
        {"folder=~ana/registros", "record", "[record] folder=~ana/registros: not one folder", QString(),
         "record/folder"},
        {"folder=~", "record", "[record] folder=~: not one folder", QString(), "record/folder"},
        {"folder=/srv/a;/srv/b", "record", "[record] folder=/srv/a;/srv/b: not one folder", QString(), "record/folder"},
        {"folders=/srv/registros/6A;/srv/registros/6B", "class", "",
         QStringList{"/srv/registros/6A", "/srv/registros/6B"}, "class/folders"},
    };
    // The layer beneath for all the rows. Both values differ from the built-in ones, so a fall
    // back to the lab can be told from a fall back to the default.
    write("lab", "[access]\nscan=3\n[classroom]\nlock-exit=true\n");
    for (const Case &c : cases) {
        write("home", QStringLiteral("[%1]\n%2\n").arg(c.group, c.line).toUtf8());
        const settings::Settings s = read();
        // The raw value by its key, before any accessor works on it: a record folder under ~/ is
        // still written with its ~ here.
        EXPECT_EQ(s.value(c.key), c.value) << c.line;
        if (*c.warning) {
            ASSERT_EQ(warnings.size(), 1) << c.line << ": " << warnings.join('\n').toStdString();
            // Only the beginning is compared, so a row may give the whole message or just enough
            // of it to show which rule refused the value.
            EXPECT_TRUE(warnings[0].startsWith("ondileta: " + file("home") + ": " + c.warning))
                << warnings[0].toStdString();
        } else {
            // Good values must be silent, the empty ones too: language=, folders= and folder= are
            // ways to ask for the default, not mistakes.
            EXPECT_TRUE(warnings.isEmpty()) << c.line << ": " << warnings.join('\n').toStdString();
        }
    }
}

// The ~/ is kept in the setting and replaced by the home folder only when recordFolder() is asked.
TEST_F(SettingsFiles, TheRecordsFolderBeneathTheHomeIsTheUsersOwn)
{
    EXPECT_EQ(read().recordFolder(), QString()) << "none named: the game's own place";
    write("lab", "[record]\nfolder=~/Documentos/ondileta\n");
    // The home meant is the account's, from QDir::homePath(), not the test's "home" folder:
    // XDG_CONFIG_HOME moves the settings and leaves this path alone.
    EXPECT_EQ(read().recordFolder(), QDir::homePath() + "/Documentos/ondileta");
    write("home", "[record]\nfolder=/srv/registros/ana\n");
    EXPECT_EQ(read().recordFolder(), "/srv/registros/ana") << "the user's own file wins, as for every key";
}

TEST_F(SettingsFiles, AMissingUnreadableOrDamagedFileIsNeverFatal)
{
    write("lab", "[classroom]\nlock-exit=true\n");
    // Damaged: a stray line, a group left open, bytes of a picture; the good lines still count.
    static const char damaged[] =
        "[access]\nscan=2\nthis is no setting\n[sound\n\x89PNG\r\n\0\0\0\n[sound]\nmuted=true\n";
    // The length is given because the text has NUL bytes in it, at which a plain C string would
    // end, before the good [sound] group. The 1 taken off is the literal's own terminator.
    write("home", QByteArray(damaged, sizeof damaged - 1));
    settings::Settings s = read();
    EXPECT_EQ(s.scanSeconds(), 2);
    EXPECT_TRUE(s.muted());
    EXPECT_TRUE(s.exitLocked());
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    // The bad lines are 3 (the stray words), 4 (the open group), 5 (the picture's mark) and 6 (the
    // NULs). They share one warning, which names the first and counts the other three, so a
    // damaged file does not flood the terminal.
    EXPECT_EQ(warnings[0].toStdString(),
              ("ondileta: " + file("home") + ": line 3 (and 3 more) is not a setting; ignored").toStdString());

    // A folder where the file should be, and a file that may not be read.
    QFile::remove(file("home"));
    // mkpath makes a folder named ondileta.conf, so the path exists but can't be read as a file.
    // The file had to be removed first, or the folder could not be made in its place.
    QDir().mkpath(file("home"));
    write("site", "[access]\nscan=5\n");
    QFile(file("site")).setPermissions(QFileDevice::WriteOwner);
    // Permissions do not stop root, as tests in a container often run, so the test tries the file
    // itself and chooses what to expect by the result.
    const bool unreadable = !QFile(file("site")).open(QIODevice::ReadOnly);  // root reads it still
    s = read();
    EXPECT_TRUE(s.exitLocked());
    // With site unreadable, nothing else sets scan and it is 0; where root reads the file, its 5
    // counts. The lab's lock-exit holds either way, so one bad file does not spoil the others.
    EXPECT_EQ(s.scanSeconds(), unreadable ? 0 : 5);
    // The folder at home's path warns in both cases, site only when unreadable. Files are read
    // from the least important up, so home's line is the last and site's, if there is one, the
    // first.
    ASSERT_EQ(warnings.size(), unreadable ? 2 : 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.last().startsWith("ondileta: " + file("home") + ": cannot be read"))
        << warnings.last().toStdString();
    if (unreadable) {
        EXPECT_TRUE(warnings[0].startsWith("ondileta: " + file("site") + ": cannot be read"));
    }
}

TEST_F(SettingsFiles, TheKeptSoundChoiceOfAnOlderGameIsReadAsItWas)
{
    // As Qt's own settings wrote it, the only form there was.
    write("home", "[sound]\nmuted=true\n");
    EXPECT_TRUE(read().muted());
}

// Opening a pipe to read waits until somebody opens it to write, and /dev/zero has no end, so a
// plain open and read could hold the game's start for good. Each of these must be refused by its
// kind, with one warning.
TEST_F(SettingsFiles, ANamedPipeOrADeviceIsNoSettingsFileAndNeverHoldsTheStart)
{
    struct Case {
        const char *what;
        const char *folder;
        // Puts the special file at the path given and says whether that worked; the path must be
        // free, as mkfifo and link do not replace what is there.
        std::function<bool(const QString &)> make;
    } cases[] = {
        {"a named pipe for the user's file", "home",
         [](const QString &p) { return mkfifo(QFile::encodeName(p), 0600) == 0; }},
        {"a named pipe for the lab's file", "lab",
         [](const QString &p) { return mkfifo(QFile::encodeName(p), 0644) == 0; }},
        {"a link to /dev/zero", "home", [](const QString &p) { return QFile::link("/dev/zero", p); }},
        {"a link to /dev/null", "site", [](const QString &p) { return QFile::link("/dev/null", p); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All three are cleared, as the case before left a pipe or link in one folder and a file
        // in another. Were a pipe left, write() below would itself wait on it. Removing a link
        // leaves the device alone.
        for (const char *folder : {"home", "lab", "site"}) QFile::remove(file(folder));
        // The good file goes in a folder the case does not use: strcmp gives 0 only for "lab", so
        // site is taken then and lab otherwise.
        write(std::strcmp(c.folder, "lab") ? "lab" : "site", "[classroom]\nlock-exit=true\n");
        ASSERT_TRUE(c.make(file(c.folder)));
        // The read runs aside, so that a read that waits on the pipe fails here rather than hangs.
        auto reading = std::async(std::launch::async, [this] { return read(); });
        // Five seconds is far more than so small a read takes, so running out of them means it is
        // waiting.
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Opening the pipe's other end lets the waiting reader go on, and closing it at once
            // gives that reader the end of the file. O_NONBLOCK keeps this open from waiting in
            // its turn if no reader is there.
            const int unblock = ::open(QFile::encodeName(file(c.folder)), O_WRONLY | O_NONBLOCK);
            if (unblock >= 0) ::close(unblock);
            ADD_FAILURE() << "the start waits on " << c.what;
            // The thread still uses this fixture's warnings, so it must end before the next case
            // clears them or the fixture is destroyed.
            reading.wait();
            continue;
        }
        // The other thread filled warnings; get() returns after it has finished, so the list may
        // be read here without a lock.
        const settings::Settings s = reading.get();
        EXPECT_TRUE(s.exitLocked()) << "the other file is still read";
        ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
        EXPECT_EQ(warnings[0].toStdString(),
                  ("ondileta: " + file(c.folder) + ": cannot be read (not a regular file); its settings are not used")
                      .toStdString());
    }
}

TEST_F(SettingsFiles, OnlyTheBeginningOfAHugeFileIsReadAndAValueQuotedIsCut)
{
    // Good lines first, then far more than any settings file holds, then a line past the bound.
    QByteArray text = "[access]\nscan=2\n";
    while (text.size() < 200 * 1024) text += "; " + QByteArray(76, '-') + "\n";
    // The muted line falls past 200 KiB of comments, well beyond the 64 KiB bound, while scan
    // stands at the very top: one must be lost and the other kept.
    write("home", text + "[sound]\nmuted=true\n");
    settings::Settings s = read();
    EXPECT_EQ(s.scanSeconds(), 2);
    EXPECT_FALSE(s.muted()) << "read beyond the bound";
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').left(500).toStdString();
    EXPECT_EQ(
        warnings[0].toStdString(),
        ("ondileta: " + file("home") + ": longer than 64 KiB, far more than settings take; only its beginning is read")
            .toStdString());

    // A long wrong value is named by its beginning only.
    write("home", "[access]\nscan=" + QByteArray(50000, '9') + "\n");
    s = read();
    // This file is some 50,000 bytes, under the bound, so its only fault is the value, and with no
    // lab file scan falls back to 0.
    EXPECT_EQ(s.scanSeconds(), 0);
    ASSERT_EQ(warnings.size(), 1);
    // The value is shown by its first 60 characters and an ellipsis, so that the file, the key and
    // the reason can still be read on one line.
    EXPECT_TRUE(warnings[0].startsWith("ondileta: " + file("home") + ": [access] scan=" + QString(60, '9') +
                                       QChar(0x2026) + ": not 1 to 10"))
        << warnings[0].left(300).toStdString();
    EXPECT_LT(warnings[0].size(), 300);
}

// The bound falls inside a line: that line is not read at all, for its beginning may mean another
// thing than the whole ("player=Ana" of "player=Anabel" is another child, with a record of her own).
TEST_F(SettingsFiles, TheLineTheBoundCutsIsNotRead)
{
    const QByteArray head = "[access]\nscan=2\n[record]\n";
    // How much of the last line fits within the bound: part of the name, the whole name without
    // its newline, or a single letter.
    for (const QByteArray &cut : {QByteArray("player=Ana"), QByteArray("player=Anabel"), QByteArray("player=A")}) {
        QByteArray text = head;
        while (text.size() < 64 * 1024 - cut.size() - 160) text += "; " + QByteArray(76, '-') + "\n";
        // Fills up to exactly where the last line must begin; the 3 is for the "; " and the
        // newline. The loop stops with 82 to 160 bytes to go, so the count of dashes is 79 to 157
        // and can't be negative. With "player=Ana", 10 bytes, the text ends at 65,526 and the
        // bound falls right after "Ana".
        text += "; " + QByteArray(64 * 1024 - cut.size() - text.size() - 3, '-') + "\n";
        ASSERT_EQ(text.size() + cut.size(), 64 * 1024);
        // The line written is the same in all the cases; only the place where the bound cuts it
        // moves.
        write("home", text + "player=Anabel\n");
        const settings::Settings s = read();
        EXPECT_EQ(s.scanSeconds(), 2);
        // Even the whole name without its newline: the file may go on with more of it.
        EXPECT_EQ(s.childName(), "") << "read as " << s.childName().toStdString() << ", cut at " << cut.size();
        // The file's length is the one thing said. The cut line gets no warning of its own, as
        // nothing is known of how it ends.
        ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').left(500).toStdString();
        EXPECT_TRUE(warnings[0].contains("longer than 64 KiB")) << warnings[0].toStdString();
    }
}

// A near miss is never applied, only suggested: neither a wrong case, a slip such as sacn, nor a
// right key in the wrong group sets anything. A name close to no key, such as theme, gets no
// suggestion.
TEST_F(SettingsFiles, AKeyMisspeltOrInTheWrongGroupIsSaidWithTheKeyMeant)
{
    struct Case {
        QByteArray text;
        QStringList said;  // after "ondileta: FILE: "
    } cases[] = {
        {"[classroom]\nlock_exit=true\n[Classroom]\nlock-exit=true\n[acces]\nscan=2\n[sound]\nlock-exit=true\n",
         {"line 2: lock_exit under [classroom] is no setting; ignored (did you mean lock-exit under [classroom]?)",
          "line 4: lock-exit under [Classroom] is no setting; ignored (did you mean lock-exit under [classroom]?)",
          "line 6: scan under [acces] is no setting; ignored (did you mean scan under [access]?)",
          "line 8: lock-exit under [sound] is no setting; ignored (did you mean lock-exit under [classroom]?)"}},
        {"muted=true\n\n[SOUND]\nMuted=true\n[sound]\nmute=true\n[access]\nsacn=2\n[record]\nPlayer=Ana\nname=Ana\n",
         {"line 1: muted outside any group is no setting; ignored (did you mean muted under [sound]?)",
          "line 4: Muted under [SOUND] is no setting; ignored (did you mean muted under [sound]?)",
          "line 6: mute under [sound] is no setting; ignored (did you mean muted under [sound]?)",
          "line 8: sacn under [access] is no setting; ignored (did you mean scan under [access]?)",
          "line 10: Player under [record] is no setting; ignored (did you mean player under [record]?)",
          "line 11: name under [record] is no setting; ignored"}},
        {"[General]\nlock exit=true\n[display]\ntheme=dark\n",
         {"line 2: lock exit under [General] is no setting; ignored (did you mean lock-exit under [classroom]?)",
          "line 4: theme under [display] is no setting; ignored"}},
    };
    for (const Case &c : cases) {
        write("home", c.text);
        const settings::Settings s = read();
        EXPECT_FALSE(s.exitLocked()) << c.text.toStdString();
        EXPECT_FALSE(s.muted()) << c.text.toStdString();
        EXPECT_EQ(s.scanSeconds(), 0) << c.text.toStdString();
        EXPECT_EQ(s.childName(), "") << c.text.toStdString();
        QStringList expected;
        for (const QString &line : c.said) expected << "ondileta: " + file("home") + ": " + line;
        // Joined and compared whole, so an extra, missing or misplaced warning fails as well as a
        // wrong one.
        EXPECT_EQ(warnings.join('\n').toStdString(), expected.join('\n').toStdString());
    }

    // A file of nothing but strangers names the first few and counts the rest.
    QByteArray many = "[classroom]\n";
    for (int i = 0; i < 25; ++i) many += "key" + QByteArray::number(i) + "=1\n";
    write("home", many);
    read();
    // Ten lines are named one by one and the eleventh counts the other 15 of the 25.
    ASSERT_EQ(warnings.size(), 11) << warnings.join('\n').toStdString();
    EXPECT_EQ(warnings.last(), "ondileta: " + file("home") + ": 15 more lines name no setting; ignored");
}

// A settings file may hold control codes that would act on the terminal when a warning quotes
// them, as ESC [2J clears the screen. Such bytes are written out as \x and two digits, while
// letters that can be shown, such as a well-formed é, stay as they are.
TEST_F(SettingsFiles, WhatCannotBeShownIsEscapedAndAValueThatIsNotUtf8IsIgnored)
{
    // The first text gives its length, 20, to keep the NUL: 8 bytes of heading, 10 of
    // "muted=true", the NUL and the newline. The last literal is split after \xff because the e of
    // "exit" is a hex digit and would be read as part of the escape.
    struct Case {
        QByteArray text;
        const char *said;  // after "ondileta: FILE: "
    } cases[] = {
        {QByteArray("[sound]\nmuted=true\0\n", 20),
         "[sound] muted=true\\x00: not true or false; ignored, the game uses false"},
        {"[record]\nplayer=Jos\xe9\n", "[record] player=Jos\\xe9: not UTF-8 text; ignored, the game uses empty"},
        {"[record]\nplayer=\"Jos\xe9\"\n", "[record] player=Jos\\xe9: not UTF-8 text; ignored, the game uses empty"},
        {"[access]\nscan=2\x1b[2J\n",
         "[access] scan=2\\x1b[2J: not 1 to 10 seconds, fractions such as 1.5 too, or off; ignored, the game uses off"},
        {"[access]\nscan=dos segundos \xc3\xa9\xe2\x80\x8b\n",
         "[access] scan=dos segundos \xc3\xa9\\xe2\\x80\\x8b: not 1 to 10 seconds, fractions such as 1.5 too, or off; "
         "ignored, the game uses off"},
        {"[classroom]\nlock\xff"
         "exit=true\n",
         "line 2: lock\\xffexit under [classroom] is no setting; ignored (did you mean lock-exit under [classroom]?)"},
    };
    for (const Case &c : cases) {
        write("home", c.text);
        const settings::Settings s = read();
        EXPECT_FALSE(s.muted());
        EXPECT_EQ(s.childName(), "") << "a name that is not UTF-8 is taken";
        ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
        EXPECT_EQ(warnings[0].toStdString(),
                  ("ondileta: " + file("home") + ": " + QString::fromUtf8(c.said)).toStdString());
        EXPECT_FALSE(warnings[0].contains(QChar(0))) << "a NUL cuts the line short on the terminal";
        // A replacement character here would mean the bytes were decoded before they were escaped,
        // and the user could no longer see which byte was wrong.
        EXPECT_FALSE(warnings[0].contains(QChar::ReplacementCharacter));
    }
}

// Files written by other editors and systems must read alike: the mark does not hide the first
// group, the CR does not become part of a value, and a last line without a newline counts when the
// file truly ends there.
TEST_F(SettingsFiles, TheFileMayBeginWithAMarkOrACommentAndEndItsLinesInCrLf)
{
    struct Case {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"a comment first", "# Ana's settings\n[sound]\nmuted=true\n[record]\nplayer=Ana\n"},
        {"a byte-order mark", "\xEF\xBB\xBF[sound]\nmuted=true\n[record]\nplayer=Ana\n"},
        {"CRLF and no last line end", "; kept by M\r\n[sound]\r\nmuted=true\r\n[record]\r\nplayer=Ana"},
        {"spaces round everything", "  [ sound ]  \n\tmuted =  true \n[record]\nplayer = Ana  \n"},
    };
    for (const Case &c : cases) {
        write("home", c.text);
        const settings::Settings s = read();
        EXPECT_TRUE(s.muted()) << c.what;
        EXPECT_EQ(s.childName(), "Ana") << c.what;
        EXPECT_TRUE(warnings.isEmpty()) << c.what << ": " << warnings.join('\n').toStdString();
    }
}

TEST_F(SettingsFiles, AQuotedValueKeepsItsSpacesAndItsEscapedQuotesAndBackslashes)
{
    struct Case {
        const char *line;
        const char *player;
    } cases[] = {
        {R"(player="  Ana \"la\" \\ ")", R"(  Ana "la" \ )"},
        {R"(player=C:\ninos\)", R"(C:\ninos\)"},
        {R"(player="C:\\ninos\\")", R"(C:\ninos\)"},
        {R"(player="\n")", R"(\n)"},
        {R"(player=Ana ; Maria)", "Ana ; Maria"},
        {R"(player=@Ana)", "@Ana"},
        {R"(player= "Ana" )", "Ana"},
        {R"(player="")", ""},
        {R"(player=")", "\""},
        {R"(player=a=b # c)", "a=b # c"},
    };
    for (const Case &c : cases) {
        write("home", "[record]\n" + QByteArray(c.line) + "\n");
        // Compared as std::string so that a failure prints the text itself.
        EXPECT_EQ(read().childName().toStdString(), c.player) << c.line;
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
}

// The command line keeps to the files' rules for scan, but a wrong value here stops the start with
// status 2 instead of being ignored, since the person who typed it is there to put it right.
TEST(SettingsCommandLine, EachKeyHasItsOptionForOneRun)
{
    struct Case {
        QStringList arguments;
        int status;  // 0: runs
        // In the order of the game's keys, not of the arguments: --player=Ana --mute gives
        // sound/muted first.
        QList<QPair<QString, QVariant>> settings;
        const char *error;
    } cases[] = {
        {{"--lock-exit"}, 0, {{"classroom/lock-exit", true}}, ""},
        {{"--scan=1.5"}, 0, {{"access/scan", 1.5}}, ""},
        {{"--scan", "10"}, 0, {{"access/scan", 10.0}}, ""},
        {{"--scan=10"}, 0, {{"access/scan", 10.0}}, ""},
        {{"--scan=1"}, 0, {{"access/scan", 1.0}}, ""},
        {{"--scan=1.0"}, 0, {{"access/scan", 1.0}}, ""},
        {{"--scan=0.99"}, 2, {}, "ondileta: --scan=0.99: not 1 to 10 seconds"},
        {{"--scan=10.01"}, 2, {}, "ondileta: --scan=10.01: not 1 to 10 seconds"},
        {{"--scan=0"}, 2, {}, "ondileta: --scan=0: not 1 to 10 seconds"},
        {{"--scan=off"}, 0, {{"access/scan", 0.0}}, ""},
        {{"--player=Ana", "--mute"}, 0, {{"sound/muted", true}, {"record/player", "Ana"}}, ""},
        {{"--sound"}, 0, {{"sound/muted", false}}, ""},
        {{"--scan=0.5"}, 2, {}, "ondileta: --scan=0.5: not 1 to 10 seconds"},
        {{"--scan=ten"}, 2, {}, "ondileta: --scan=ten: not 1 to 10 seconds"},
        {{"--scan"}, 2, {}, "ondileta: Missing value after '--scan'."},
        {{"--lock-exit=yes"}, 2, {}, "ondileta: Unexpected value after '--lock-exit'."},
    };
    for (const Case &c : cases) {
        // The program's name goes first, as in the arguments a real start receives; without it the
        // first option would be taken for the name.
        const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.run, c.status == 0) << what;
        EXPECT_EQ(line.status, c.status) << what;
        // Where the line is refused the list must be empty, so no part of a faulty command line
        // takes effect.
        EXPECT_EQ(line.settings, c.settings) << what;
        EXPECT_TRUE(*c.error ? line.error.startsWith(QString::fromUtf8(c.error)) : line.error.isEmpty())
            << what << ": " << line.error.toStdString();
        // An error is one line that brings its own newline; a good command line says nothing.
        EXPECT_EQ(line.error.count('\n'), c.status ? 1 : 0) << what;
    }
}

TEST(SettingsCommandLine, TheHelpListsEveryKeyWithItsTypeDefaultAndOption)
{
    // Read as words: a line wider than the terminal is wrapped.
    const QString help = app::readCommandLine({"ondileta", "--help"}).out.simplified();
    // Each part joins pieces that the help may set on separate lines, which simplified() brings
    // together with single spaces. In "default none Folders" the description follows the default
    // directly, which shows that this key has no option to name between them.
    for (const char *part :
         {"[sound] muted: true or false; default false; --mute, --sound",
          "[classroom] lock-exit: true or false; default false; --lock-exit",
          "[access] scan: 1 to 10 seconds, fractions such as 1.5 too, or off; default off; --scan=SECONDS",
          "[record] player: any text; default empty; --player=NAME",
          "[words] folders: folders by their whole paths, with ; between them; default none Folders",
          "[words] set: any text; default empty; --set=SET The word set",
          "[record] folder: one folder by its whole path, or under the home folder as ~/...; default the game's own",
          "[class] folders: folders by their whole paths, with ; between them; default none",
          "/etc/xdg/ondileta/ondileta.conf", "[classroom] lock-exit=true [access] scan=2.5"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part << "\n" << help.toStdString();
}

}  // namespace
