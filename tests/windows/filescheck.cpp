// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The places, the settings and the record's files on Windows, checked by the Windows build under
// Wine: where the files go, the lab's and the user's settings read and the user's choice kept,
// the lock let go with a process ended from outside, no line lost or mixed when games write at
// once or one is ended, and what is not a record's file refused. Prints each case and exits 1
// when one fails. The same program, given a task, is the other game.
#include "language/choice.h"
#include "places/places.h"
#include "record/childfiles.h"
#include "record/recordlock.h"
#include "record/recordreader.h"
#include "record/recordwriter.h"
#include "settings/settings.h"
#include "settings/settingswriter.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>
// After windows.h, whose types it uses:
#include <aclapi.h>

namespace {

// Runs the real settings, lock, record writer and record reader code on real files and prints each
// case as ok or FAIL. Started with a task, a folder and a count, the same executable plays another
// game through `otherGame` instead; `Other` starts it that way and reads its pipe to learn when it
// is ready. The places and settings are checked first, then the lock and two games writing at
// once, and a failure by then stops the run before the remaining record checks. `failures` is the
// count shared by the checks and becomes the exit status.
int failures = 0;

// Wine's ntdll.dll exports this function and Windows' own has none, so finding it tells the two
// apart.
bool underWine() { return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

void expect(bool ok, const QString &what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", qPrintable(what));
    // Flushed line by line, so that what was already checked can still be read if a later case
    // brings the program down.
    std::fflush(stdout);
    if (!ok) ++failures;
}

// For the same question, the events of two games differ in `game` alone, so it is what tells their
// lines apart.
record::Event answer(const QString &game, int question)
{
    record::Event e;
    e.kind = record::Event::Answer;
    e.game = game;
    e.startMs = 1'700'000'000'000;
    // Keeps the question within 1 to 35 however many lines are asked for: 35 gives 1 + 34 % 35 =
    // 35, and 36 gives 1 again. The name keeps the full number, so name36 still differs from
    // name1.
    e.question = 1 + (question - 1) % 35;
    e.name = QStringLiteral("name%1").arg(question);
    return e;
}

// Lines reported by the writers given `keepSaid()`. They add up from one writer to the next until
// `checkRefused` clears them before each case.
QStringList said;
std::function<void(const QString &)> keepSaid()
{
    return [](const QString &line) { said.append(line); };
}

// Another game: this program again, given a task, with a pipe on its standard output.
struct Other {
    // Owned with the pipe's read end and closed in the destructor, so one object stands for one
    // started process.
    PROCESS_INFORMATION process{};
    HANDLE out = nullptr;

    explicit Other(const QString &task, const QString &folder, int count = 0)
    {
        // TRUE makes both ends of the pipe inheritable. The read end is then taken out of
        // inheritance, so the child gets the write end only.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // This process closes its own copy once the child has started. While a copy stayed open
        // here, `line()` would never see the pipe end after the child had gone.
        HANDLE write = nullptr;
        ::CreatePipe(&out, &write, &inherit, 0);
        ::SetHandleInformation(out, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdOutput = write;
        start.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        start.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
        // Both paths are quoted because they may hold spaces. The text is kept in a string of its
        // own because CreateProcessW may write into the command line it is given.
        std::wstring line = (QStringLiteral("\"%1\" %2 \"%3\" %4")
                                 .arg(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()), task,
                                      QDir::toNativeSeparators(folder))
                                 .arg(count))
                                .toStdWString();
        ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
        ::CloseHandle(write);
    }
    // Closing the handles does not stop the process: a task that sleeps for ever must be stopped
    // with `end()` first.
    ~Other()
    {
        ::CloseHandle(out);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    // The next line it says ("" once it has ended).
    std::string line()
    {
        // Read a byte at a time, so nothing after the line break is taken from the pipe and the
        // next call goes on from there. The carriage return that Windows' text output puts before
        // each line break is dropped. The call blocks until the child writes a line or its end of
        // the pipe closes.
        std::string text;
        char c;
        DWORD n = 0;
        while (::ReadFile(out, &c, 1, &n, nullptr) && n == 1 && c != '\n')
            if (c != '\r') text += c;
        return text;
    }
    // TerminateProcess only asks for the end and returns, so the wait is needed before a caller
    // looks at what the dead process left behind, such as its lock.
    void end()
    {
        ::TerminateProcess(process.hProcess, 9);
        ::WaitForSingleObject(process.hProcess, 10'000);
    }
    DWORD wait()
    {
        ::WaitForSingleObject(process.hProcess, 60'000);
        // Starts as a failure in case the status cannot be read. A process still running after the
        // minute gives STILL_ACTIVE (259), which is not 0 either, so callers comparing with 0
        // count both as failures.
        DWORD status = 1;
        ::GetExitCodeProcess(process.hProcess, &status);
        return status;
    }
};

void checkPlaces()
{
    const places::Places p = places::systemPlaces();
    // The variables hold backslashes while the places are compared with forward slashes. The
    // comparisons ignore case, as Windows does in file names.
    const auto env = [](const char *name) { return QDir::fromNativeSeparators(qEnvironmentVariable(name)); };
    expect(p.userSettings.compare(env("APPDATA") + QStringLiteral("/Ondileta/ondileta.conf"), Qt::CaseInsensitive) == 0,
           QStringLiteral("the user's settings: %1").arg(p.userSettings));
    expect(p.records.compare(env("APPDATA") + QStringLiteral("/Ondileta"), Qt::CaseInsensitive) == 0,
           QStringLiteral("the records: %1").arg(p.records));
    expect(p.userSets.compare(env("APPDATA") + QStringLiteral("/Ondileta/sets"), Qt::CaseInsensitive) == 0,
           QStringLiteral("the user's word sets: %1").arg(p.userSets));
    // The size is tested first, so an empty list fails the case instead of being indexed.
    expect(p.labSettings.size() == 1 &&
               p.labSettings[0].compare(env("ProgramData") + QStringLiteral("/Ondileta/ondileta.conf"),
                                        Qt::CaseInsensitive) == 0,
           QStringLiteral("the lab's settings: %1").arg(p.labSettings.join(QLatin1Char(';'))));
    expect(p.reportCache.compare(env("LOCALAPPDATA") + QStringLiteral("/Ondileta"), Qt::CaseInsensitive) == 0,
           QStringLiteral("the report's page: %1").arg(p.reportCache));
}

// The lab's file under %ProgramData%, the user's under %APPDATA% over it, and M's choice written
// into the user's file with every other line kept. The files of the prefix's user are put back
// as they were.
void checkSettings()
{
    const places::Places p = places::systemPlaces();
    const QString lab = p.labSettings.value(0), user = p.userSettings;
    // Files left from an earlier run would otherwise be read as this run's settings.
    QFile::remove(lab);
    QFile::remove(user);
    QDir().mkpath(QFileInfo(lab).path());
    QDir().mkpath(QFileInfo(user).path());
    const auto write = [](const QString &path, const QByteArray &text) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    // The files disagree on purpose: `scan` is 2.5 in the lab's and 4 in the user's, and
    // `lock-exit` stands only in the lab's. Reading 4 together with a locked exit therefore shows
    // that both files were read and that the user's won.
    expect(write(lab, "[classroom]\r\nlock-exit=true\r\n[access]\r\nscan=2.5\r\n") &&
               write(user, "; mine\r\n[access]\r\nscan=4\r\n"),
           QStringLiteral("the lab's and the user's files written"));
    // Filled by the reading and by the writer below, so the later test for no warnings covers
    // both.
    QStringList warnings;
    const settings::Settings read = settings::readSettings({}, [&](const QString &line) { warnings << line; });
    expect(
        read.exitLocked() && read.scanSeconds() == 4 && warnings.isEmpty(),
        QStringLiteral("the lab's file is read, and the user's over it: %1").arg(warnings.join(QLatin1String(" / "))));
    {
        // The inner block destroys the writer before the file is opened again and the folder is
        // searched for leftovers.
        settings::SettingsWriter writer(user, [&](const QString &line) { warnings << line; });
        writer.keep(QString::fromLatin1(settings::kMutedKey), true);
        expect(writer.finish(std::chrono::seconds(10)), QStringLiteral("the sound's choice is written"));
    }
    QFile kept(user);
    kept.open(QIODevice::ReadOnly);
    const QByteArray now = kept.readAll();
    // Compared as bytes from the start of the file, so a lost comment, a changed order or CRLF
    // turned into LF would all fail.
    expect(now.startsWith("; mine\r\n[access]\r\nscan=4\r\n") && now.contains("muted=true") && warnings.isEmpty(),
           QStringLiteral("the choice is kept in the user's file, every other line as it was: %1")
               .arg(QString::fromUtf8(now).replace(QLatin1String("\r\n"), QLatin1String("|"))));
    expect(settings::readSettings({}, [](const QString &) {}).muted(), QStringLiteral("the choice reads back"));
    // Without QDir::Hidden, a leftover file with the hidden attribute would not be listed and the
    // case would pass wrongly.
    const QStringList leftOver =
        QDir(QFileInfo(user).path()).entryList({QStringLiteral(".ondileta.conf*")}, QDir::Files | QDir::Hidden);
    expect(leftOver.isEmpty(),
           QStringLiteral("no file of the writing is left beside it: %1").arg(leftOver.join(QLatin1Char(' '))));
    QFile::remove(lab);
    QFile::remove(user);
    QFile::remove(user + QStringLiteral(".lock"));
}

void checkLockGoesWithTheProcess(const QString &folder)
{
    const QString lockFile = QDir(folder).filePath(record::lockFileName());
    Other holder(QStringLiteral("hold-lock"), folder);
    // Blocks until the other process reports, so the attempt below cannot take the lock before the
    // holder does.
    expect(holder.line() == "held", QStringLiteral("another game holds the lock"));
    {
        // Gives up after 300 ms, since the holder never lets go by itself. The inner block ends
        // this attempt before the next one begins.
        const record::RecordLock lock(lockFile, std::chrono::milliseconds(300));
        expect(!lock.held() && lock.stale(),
               QStringLiteral("a lock held by another game is waited for, then passed by: %1").arg(lock.why()));
    }
    holder.end();
    const record::RecordLock lock(lockFile, std::chrono::milliseconds(2000));
    expect(lock.held(), QStringLiteral("the lock of a game ended from outside is let go at once"));
}

// Two games at once, under the lock, and with the lock held all along by a third (a stale one):
// then only the appending handle keeps each line whole and apart.
void checkGamesAtOnce(const QString &folder)
{
    constexpr int kLines = 300;
    for (const bool lockHeld : {false, true}) {
        // Each round starts from an empty folder, because the counts below are exact and the first
        // round's lines would add to the second's.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString how =
            lockHeld ? QStringLiteral("with the lock held by a third") : QStringLiteral("under the lock");
        std::optional<Other> holder;
        if (lockHeld) {
            holder.emplace(QStringLiteral("hold-lock"), folder);
            // The answer is not looked at, but waiting for it makes sure the holder has tried for
            // the lock before the writers start.
            holder->line();
        }
        const QString task = lockHeld ? QStringLiteral("write-unlocked") : QStringLiteral("write");
        // Both are started before either is waited for, so that their writing overlaps.
        Other one(task, folder, kLines), two(task, folder, kLines);
        expect(one.wait() == 0 && two.wait() == 0, QStringLiteral("two games wrote at once, %1").arg(how));
        if (holder) holder->end();
        const record::Reading r = record::readChildRecord(folder, QStringLiteral("Ana"));
        std::size_t answers = 0;
        for (const record::Game &g : r.games) answers += g.answers.size();
        QFile file(QDir(folder).filePath(record::recordFileName(QStringLiteral("Ana"))));
        file.open(QIODevice::ReadOnly);
        const qsizetype lines = file.readAll().count('\n');
        const QString what =
            QStringLiteral("every line of two games at once %1 is there, whole: %2 games, %3 lines, %4 damaged")
                .arg(how)
                .arg(r.games.size())
                .arg(lines)
                .arg(r.damagedLines);
        // Two games of 300 answers make 600 lines. A line written over another lowers the count of
        // line breaks, while two lines run into each other show up as damage, so both tests are
        // needed.
        const bool whole = r.games.size() == 2 && r.damagedLines == 0 && !r.cutOff && lines == 2 * kLines;
        // Wine appends at the size it last saw, not as one step with the write: between two
        // processes writing at once, one line may land on another. Windows' own file systems
        // append in one step.
        if (lockHeld && underWine() && !whole) std::printf("not under Wine: %s\n", qPrintable(what));
        else expect(whole, what);
    }
}

void checkNothingLostWhenEnded(const QString &folder)
{
    // The task says "written" only after its writer has drained, and then sleeps with the writer
    // still alive. The end thus comes after the writing but before any orderly closing.
    Other game(QStringLiteral("write-then-wait"), folder, 20);
    expect(game.line() == "written", QStringLiteral("a game wrote its lines"));
    game.end();
    const record::Reading r = record::readChildRecord(folder, QStringLiteral("Ana"));
    expect(r.games.size() == 1 && r.games[0].answers.size() == 20 && r.damagedLines == 0 && !r.cutOff,
           QStringLiteral("a game ended from the task manager keeps every line it wrote"));
}

// The file made the local Users group's, as an administrator may leave it: true when the system
// keeps that owner.
bool ownedByUsers(const QString &path)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID users = nullptr;
    if (!::AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0, 0, 0,
                                    &users))
        return false;
    std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    bool kept = ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, users, nullptr,
                                        nullptr, nullptr) == ERROR_SUCCESS;
    // `owner` points into `descriptor`, so it is compared before the descriptor is freed and is
    // not freed itself. If setting the owner failed, `descriptor` is still null, which LocalFree
    // accepts.
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Read back because a successful call alone does not prove that the owner was kept.
    kept = kept &&
           ::GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                   nullptr, &descriptor) == ERROR_SUCCESS &&
           owner && ::EqualSid(owner, users);
    ::LocalFree(descriptor);
    ::FreeSid(users);
    return kept;
}

void checkRefused(const QString &folder)
{
    const QString path = QDir(folder).filePath(record::recordFileName(QStringLiteral("Ana")));
    struct Case {
        const char *what;
        // Puts the obstacle in the record's place. False means this system cannot make it, and the
        // case is then skipped without counting as a failure.
        std::function<bool()> make;
        const char *said;
        bool begunAnew = false;  // moved aside, and a new record begun in its place
    };
    const QString elsewhere = QDir(folder).filePath(QStringLiteral("elsewhere.txt"));
    const auto native = [](const QString &p) { return QDir::toNativeSeparators(p).toStdWString(); };
    const Case cases[] = {
        {"a folder in the record's place", [&] { return QDir().mkpath(path); }, "not a regular file", true},
        {"a second name (a hard link) of another file",
         [&] {
             // The temporary file object closes at the end of the statement and leaves an empty
             // file. Any byte found there later must have come through the link.
             QFile(elsewhere).open(QIODevice::WriteOnly);
             return ::CreateHardLinkW(native(path).c_str(), native(elsewhere).c_str(), nullptr) != 0;
         },
         "hard links"},
        {"a symbolic link",
         [&] {
             QFile(elsewhere).open(QIODevice::WriteOnly);
             // Wine says it made the link, and makes none.
             return ::CreateSymbolicLinkW(native(path).c_str(), native(elsewhere).c_str(), 0) != 0 &&
                    ::GetFileAttributesW(native(path).c_str()) != INVALID_FILE_ATTRIBUTES;
         },
         "link"},
        {"a record that belongs to another user",
         [&] {
             QFile(path).open(QIODevice::WriteOnly);
             return ownedByUsers(path);
         },
         "belongs to another user"},
    };
    for (const Case &c : cases) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (!c.make()) {
            std::printf("skipped: %s (cannot be made here: error %lu)\n", c.what, ::GetLastError());
            continue;
        }
        // Cleared for each case, so that a line from the case before cannot satisfy this one's
        // search.
        said.clear();
        {
            // Destroyed at the end of the block, before the files are looked at.
            record::Writer writer(folder, QStringLiteral("Ana"), keepSaid());
            writer.post(answer(QStringLiteral("g"), 1));
            writer.drain(std::chrono::seconds(10));
        }
        QFile other(elsewhere);
        other.open(QIODevice::ReadOnly);
        const QFileInfo record(path);
        // Where the record is begun anew, a regular file with content must now stand at the path.
        // In the other cases `elsewhere` must be empty, and the record absent or empty too; a
        // missing `elsewhere`, as in the case of another owner, also has size 0.
        const bool untouched = c.begunAnew ? record.isFile() && record.size() > 0
                                           : other.size() == 0 && (!record.isFile() || record.size() == 0);
        expect(said.join(QLatin1Char('\n')).contains(QLatin1String(c.said)) && untouched,
               (c.begunAnew ? QStringLiteral("%1 is moved aside, and a new record begun: %2")
                            : QStringLiteral("%1 is refused, and nothing written through it: %2"))
                   .arg(QLatin1String(c.what), said.join(QLatin1String(" / "))));
    }
}

void checkCutOffTail(const QString &folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(record::recordFileName(QStringLiteral("Ana")));
    {
        record::Writer writer(folder, QStringLiteral("Ana"), keepSaid());
        writer.post(answer(QStringLiteral("g1"), 1));
        writer.drain(std::chrono::seconds(10));
    }
    QFile file(path);
    file.open(QIODevice::Append);
    // Has no closing brace and no line break. Left in place, it would share one line with the
    // answer of g2, and that game could not be read whole.
    file.write("{\"game\":\"2023-11-14T22:13:2");  // a power cut in the middle of a line
    file.close();
    {
        record::Writer writer(folder, QStringLiteral("Ana"), keepSaid());
        writer.post(answer(QStringLiteral("g2"), 2));
        writer.drain(std::chrono::seconds(10));
    }
    const record::Reading r = record::readChildRecord(folder, QStringLiteral("Ana"));
    expect(r.games.size() == 2 && r.damagedLines == 0 && !r.cutOff,
           QStringLiteral("a cut-off last line is trimmed away before the next game's (%1 games, %2 damaged)")
               .arg(r.games.size())
               .arg(r.damagedLines));
}

int otherGame(const QString &task, const QString &folder, int count)
{
    if (task == QLatin1String("hold-lock")) {
        // Stays in scope through the endless sleep, so the lock goes only when the process is
        // ended from outside.
        const record::RecordLock lock(QDir(folder).filePath(record::lockFileName()), std::chrono::milliseconds(2000));
        std::printf("%s\n", lock.held() ? "held" : "not held");
        // Output to a pipe is held back in a buffer; without the flush the parent would wait in
        // `line()` for ever.
        std::fflush(stdout);
        ::Sleep(INFINITE);
    }
    record::Writer writer(folder, QStringLiteral("Ana"));
    if (task == QLatin1String("write-unlocked"))
        writer.setLockPatience(std::chrono::milliseconds(50));  // the lock held by a third is soon passed by
    // Two processes running at the same time have different ids, so the reader counts them as two
    // games.
    const QString game = QStringLiteral("game-%1").arg(::GetCurrentProcessId());
    for (int i = 1; i <= count; ++i) writer.post(answer(game, i));
    writer.drain(std::chrono::seconds(60));
    if (task == QLatin1String("write-then-wait")) {
        std::printf("written\n");
        std::fflush(stdout);
        ::Sleep(INFINITE);
    }
    // Says only that the task ran through; the parent judges the lines by reading the record
    // itself.
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    // Must exist before the arguments are read and before `Other` asks for the path of this
    // program.
    QCoreApplication application(argc, argv);
    // The record's words in the language the game would speak here (its checks read English).
    language::use(language::choose({}, language::fromEnvironment()));
    const QStringList args = QCoreApplication::arguments();
    // The program's name, task, folder and count make four; `Other` passes a count even when the
    // task ignores it. Branching off here keeps a child from running the checks and starting
    // children of its own.
    if (args.size() >= 4) return otherGame(args[1], args[2], args[3].toInt());
    checkPlaces();
    checkSettings();
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/ondileta-filescheck-XXXXXX"));
    scratch.setAutoRemove(failures == 0 && !qEnvironmentVariableIsSet("ONDILETA_KEEP_RECORDS"));
    const QString folder = scratch.filePath(QStringLiteral("records"));
    QDir().mkpath(folder);
    checkLockGoesWithTheProcess(folder);
    checkGamesAtOnce(folder);
    if (failures) return 1;
    // The games above wrote Ana's record here, and the next check expects exactly one game in it.
    // The two checks after that empty the folder themselves.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    checkNothingLostWhenEnded(folder);
    checkCutOffTail(folder);
    checkRefused(folder);
    std::printf("%s\n", failures ? "FAILED" : "all passed");
    return failures ? 1 : 0;
}
