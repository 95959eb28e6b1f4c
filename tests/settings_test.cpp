// The settings: the lab's files under the user's own, the command line over both, and what a
// file may get wrong.
#include "printers.h"
#include "app/commandline.h"
#include "app/settings.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A home of its own: XDG_CONFIG_HOME and two lab folders in XDG_CONFIG_DIRS, the first the more
// important, as the XDG rules have it.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"home", "lab", "site"}) QDir(dir.path()).mkpath(QStringLiteral("%1/ondileta").arg(name));
        saved = {qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_CONFIG_DIRS")};
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("home")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath("lab") + ":" + dir.filePath("site")));
    }
    void TearDown() override
    {
        for (auto [name, value] : {std::pair{"XDG_CONFIG_HOME", saved.first}, std::pair{"XDG_CONFIG_DIRS", saved.second}})
            if (value.isNull()) qunsetenv(name);
            else qputenv(name, value);
    }
    QString file(const char *folder) const { return dir.filePath(QStringLiteral("%1/ondileta/ondileta.conf").arg(folder)); }
    void write(const char *folder, const QByteArray &text) const
    {
        QFile f(file(folder));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    app::Settings read(const QList<QPair<QString, QVariant>> &forThisRun = {})
    {
        warnings.clear();
        return app::readSettings(forThisRun, [this](const QString &line) { warnings << line; });
    }

    QTemporaryDir dir;
    std::pair<QByteArray, QByteArray> saved;
    QStringList warnings;
};

TEST_F(SettingsFiles, TheFilesAreFoundWhereTheXdgRulesPutThem)
{
    EXPECT_EQ(app::userSettingsFile(), file("home"));
    EXPECT_EQ(app::labSettingsFiles(), (QStringList{file("site"), file("lab")})) << "the most important read last";
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(app::labSettingsFiles(), QStringList{"/etc/xdg/ondileta/ondileta.conf"});
}

TEST_F(SettingsFiles, NoFileGivesTheBuiltInValues)
{
    const app::Settings s = read();
    EXPECT_FALSE(s.muted());
    EXPECT_FALSE(s.exitLocked());
    EXPECT_EQ(s.scanSeconds(), 0);
    EXPECT_EQ(s.player(), "");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(SettingsFiles, TheUserWinsOverTheLabAndTheCommandLineOverBoth)
{
    write("site", "[classroom]\nlock-exit=true\n[access]\nscan=4\n[sound]\nmuted=true\n");
    write("lab", "[access]\nscan=2.5\n[record]\nplayer=\"Ana Mar\\u00eda\"\n");
    write("home", "[sound]\nmuted=false\n");
    app::Settings s = read();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_TRUE(s.exitLocked()) << "from the less important lab folder, where nothing goes over it";
    EXPECT_EQ(s.scanSeconds(), 2.5) << "the first folder of XDG_CONFIG_DIRS wins";
    EXPECT_FALSE(s.muted()) << "the child's choice wins over the lab's";
    EXPECT_EQ(s.player(), "Ana Mar\\u00eda");

    s = read({{"sound/muted", true}, {"access/scan", 0.0}, {"record/player", "Luis"}});
    EXPECT_TRUE(s.muted());
    EXPECT_EQ(s.scanSeconds(), 0);
    EXPECT_EQ(s.player(), "Luis");
    EXPECT_TRUE(s.exitLocked());
}

TEST_F(SettingsFiles, AValueOutOfRangeOrOfTheWrongTypeIsIgnoredWithOneLine)
{
    struct Case {
        const char *line;     // under its group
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
        {"scan = 1.25 ", "access", "", 1.25, "access/scan"},
        {"scan=OFF", "access", "", 0.0, "access/scan"},
        {"lock-exit=yes", "classroom", "[classroom] lock-exit=yes: not true or false; ignored, the game uses true", true,
         "classroom/lock-exit"},
        {"lock-exit=FALSE", "classroom", "", false, "classroom/lock-exit"},
        {"muted=1", "sound", "[sound] muted=1: not true or false; ignored, the game uses false", false, "sound/muted"},
    };
    write("lab", "[access]\nscan=3\n[classroom]\nlock-exit=true\n");
    for (const Case &c : cases) {
        write("home", QStringLiteral("[%1]\n%2\n").arg(c.group, c.line).toUtf8());
        const app::Settings s = read();
        EXPECT_EQ(s.value(c.key), c.value) << c.line;
        if (*c.warning) {
            ASSERT_EQ(warnings.size(), 1) << c.line << ": " << warnings.join('\n').toStdString();
            EXPECT_TRUE(warnings[0].startsWith("ondileta: " + file("home") + ": " + c.warning))
                << warnings[0].toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << c.line << ": " << warnings.join('\n').toStdString();
        }
    }
}

TEST_F(SettingsFiles, AMissingUnreadableOrDamagedFileIsNeverFatal)
{
    write("lab", "[classroom]\nlock-exit=true\n");
    // Damaged: a stray line, a group left open, bytes of a picture; the good lines still count.
    static const char damaged[] = "[access]\nscan=2\nthis is no setting\n[sound\n\x89PNG\r\n\0\0\0\n[sound]\nmuted=true\n";
    write("home", QByteArray(damaged, sizeof damaged - 1));
    app::Settings s = read();
    EXPECT_EQ(s.scanSeconds(), 2);
    EXPECT_TRUE(s.muted());
    EXPECT_TRUE(s.exitLocked());
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_EQ(warnings[0].toStdString(),
              ("ondileta: " + file("home") + ": line 3 (and 3 more) is not a setting; ignored").toStdString());

    // A folder where the file should be, and a file that may not be read.
    QFile::remove(file("home"));
    QDir().mkpath(file("home"));
    write("site", "[access]\nscan=5\n");
    QFile(file("site")).setPermissions(QFileDevice::WriteOwner);
    const bool unreadable = !QFile(file("site")).open(QIODevice::ReadOnly);  // root reads it still
    s = read();
    EXPECT_TRUE(s.exitLocked());
    EXPECT_EQ(s.scanSeconds(), unreadable ? 0 : 5);
    ASSERT_EQ(warnings.size(), unreadable ? 2 : 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.last().startsWith("ondileta: " + file("home") + ": cannot be read")) << warnings.last().toStdString();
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

TEST(SettingsCommandLine, EachKeyHasItsOptionForOneRun)
{
    struct Case {
        QStringList arguments;
        int status;  // 0: runs
        QList<QPair<QString, QVariant>> settings;
        const char *error;
    } cases[] = {
        {{"--lock-exit"}, 0, {{"classroom/lock-exit", true}}, ""},
        {{"--scan=1.5"}, 0, {{"access/scan", 1.5}}, ""},
        {{"--scan", "10"}, 0, {{"access/scan", 10.0}}, ""},
        {{"--scan=off"}, 0, {{"access/scan", 0.0}}, ""},
        {{"--player=Ana", "--mute"}, 0, {{"sound/muted", true}, {"record/player", "Ana"}}, ""},
        {{"--sound"}, 0, {{"sound/muted", false}}, ""},
        {{"--scan=0.5"}, 2, {}, "ondileta: --scan=0.5: not 1 to 10 seconds"},
        {{"--scan=ten"}, 2, {}, "ondileta: --scan=ten: not 1 to 10 seconds"},
        {{"--scan"}, 2, {}, "ondileta: Missing value after '--scan'."},
        {{"--lock-exit=yes"}, 2, {}, "ondileta: Unexpected value after '--lock-exit'."},
    };
    for (const Case &c : cases) {
        const app::CommandLine line = app::readCommandLine(QStringList{"ondileta"} + c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.run, c.status == 0) << what;
        EXPECT_EQ(line.status, c.status) << what;
        EXPECT_EQ(line.settings, c.settings) << what;
        EXPECT_TRUE(*c.error ? line.error.startsWith(QString::fromUtf8(c.error)) : line.error.isEmpty()) << what << ": " << line.error.toStdString();
        EXPECT_EQ(line.error.count('\n'), c.status ? 1 : 0) << what;
    }
}

TEST(SettingsCommandLine, TheHelpListsEveryKeyWithItsTypeDefaultAndOption)
{
    const QString help = app::readCommandLine({"ondileta", "--help"}).out;
    for (const char *part : {"[sound] muted: true or false; default false; --mute, --sound",
                             "[classroom] lock-exit: true or false; default false; --lock-exit",
                             "[access] scan: 1 to 10 seconds, fractions such as 1.5 too, or off; default off; --scan=SECONDS",
                             "[record] player: any text; default empty; --player=NAME", "/etc/xdg/ondileta/ondileta.conf",
                             "lock-exit=true\n"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part << "\n" << help.toStdString();
}

}  // namespace
