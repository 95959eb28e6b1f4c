// The sound choice kept from its own thread: the window answers while the file is locked, a
// burst of presses leaves the last choice on disk, and a place that cannot be written is said once.
#include "printers.h"
#include "app/settingswriter.h"
#include "formfixture.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <mutex>

namespace {

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class KeptChoiceTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("config/ondileta/ondileta.conf");
    }
    // The game wired as it starts: M's choice goes to the writer.
    void useWriter(const QString &path)
    {
        writer = std::make_unique<app::SettingsWriter>(path, [this](const QString &line) {
            std::lock_guard lock(mutex);
            warnings << line;
        });
        form1->sounds().onMutedChanged = [this](bool muted) { writer->keep("sound/muted", muted); };
    }
    // Presses M and says how long the window took to take the key.
    qint64 pressM()
    {
        QElapsedTimer t;
        t.start();
        QTest::keyClick(window(), Qt::Key_M);
        return t.elapsed();
    }
    QStringList warned()
    {
        std::lock_guard lock(mutex);
        return warnings;
    }

    QTemporaryDir dir;
    QString file;
    std::unique_ptr<app::SettingsWriter> writer;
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
        f.write("4242\nondileta\nschool-pc-17\n");
    }
    useWriter(file);
    EXPECT_LT(pressM(), 500) << "M waited on the lock";
    ASSERT_TRUE(form1->sounds().muted());

    // The event loop keeps turning while the write waits.
    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    beat.start(50);
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(1500);
    EXPECT_GE(ticks, 10) << "the window stopped answering for " << waited.elapsed() << " ms";
    EXPECT_FALSE(writer->finish(std::chrono::milliseconds(0))) << "the lock did not hold the write: no test";
    EXPECT_EQ(readAll(file), "") << "written past another's lock";

    // A burst of presses meanwhile: off, on, off; the last is what stays.
    for (int i = 0; i < 3; ++i) EXPECT_LT(pressM(), 500);
    EXPECT_FALSE(form1->sounds().muted());
    QFile::remove(lock);  // the other machine lets go
    ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
    EXPECT_TRUE(readAll(file).contains(QRegularExpression("(?m)^\\[sound\\]\\s*\\nmuted=false\\s*$"))) << readAll(file).toStdString();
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
    ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
    const QString text = readAll(file);
    EXPECT_TRUE(text.contains(QRegularExpression("(?m)^muted=true$"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("(?m)^lock-exit=true$"))) << text.toStdString();
}

TEST_F(KeptChoiceTest, AChoiceThatCannotBeSavedIsSaidOnceAndTheGameGoesOn)
{
    QDir(dir.path()).mkpath("readonly");
    QFile::setPermissions(dir.filePath("readonly"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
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
        if (rootWritesAnyway && QString(c.what).contains("may not be written")) continue;
        SCOPED_TRACE(c.what);
        {
            std::lock_guard lock(mutex);
            warnings.clear();
        }
        useWriter(c.path);
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(pressM(), 500);
            ASSERT_TRUE(writer->finish(std::chrono::seconds(20)));
        }
        const QStringList lines = warned();
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_EQ(lines[0].toStdString(),
                  ("ondileta: " + c.path + ": the choice could not be saved; it holds for this run only").toStdString());
        EXPECT_FALSE(QFile::exists(c.path));
    }
    QFile::setPermissions(dir.filePath("readonly"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
