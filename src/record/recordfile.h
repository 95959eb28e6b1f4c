// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations the record is made of, one file of them for each kind of system: the
// folder made and checked, the record checked, read, moved aside and appended to.
#pragma once
#include <QByteArray>
#include <QString>

namespace record {

// What came of an operation: done, or it failed (told once, the game goes on), or the place was
// refused for the rest of the run (it is not the user's own, or not a file the record may be),
// with the words that say so.
struct Outcome {
    enum Kind { Done, Failed, Refused } kind = Done;
    QString why;
    bool done() const { return kind == Done; }
};

// Makes the record's folder and any missing parents (the folder the user's alone).
Outcome makeRecordFolder(const QString &directory);
// Checks the folder once per run: a folder others can write to lets them put a file or a link of
// theirs in the record's place.
Outcome checkRecordFolder(const QString &directory);
// Checks a record already there before it is read: never a link, never a file another user could
// have put there or may change. Done when there is none.
Outcome checkExistingRecord(const QString &path);
// Moves a record that cannot be read aside, under a name of its own; `why` tells when it cannot.
bool moveRecordAside(const QString &from, const QString &to, QString &why);

// A record opened to be read a piece at a time: a regular file of its own (not a link, a FIFO or
// a device), never waiting on whatever lies there.
class InputFile {
public:
    explicit InputFile(const QString &path);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    bool opened() const { return fd_ >= 0 || handle_ != nullptr; }
    // Why it cannot be read: empty while it can, and when there is no file at all.
    const QString &unreadable() const { return unreadable_; }
    // Its size when it was opened.
    qint64 size() const { return size_; }
    // Up to `length` bytes into `into`: how many, 0 at its end, -1 when the read failed (with
    // why in unreadable()).
    qint64 read(char *into, qint64 length);

private:
    QString unreadable_;
    qint64 size_ = 0;
    int fd_ = -1;             // where files are numbers
    void *handle_ = nullptr;  // where files are handles
};

// The record opened to be appended to, made when missing: each line goes to the end in one
// write, whatever another game appends to the same file at the same time.
class AppendFile {
public:
    explicit AppendFile(const QString &path);
    ~AppendFile();
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;

    // Whether it opened, and is a record of the user's own.
    const Outcome &opened() const { return opened_; }
    // A line cut short by a crash or a power cut would run into the next: the record is trimmed
    // back to its last whole line. Only under the lock.
    void trimCutOff();
    // The file is empty or ends in a newline.
    bool endsWithNewline() const;
    // The whole line, appended; why it could not be, when it could not.
    QString append(const QByteArray &line);
    // Waits for what is written to reach the disk.
    void sync();

private:
    Outcome opened_;
    int fd_ = -1;             // where files are numbers
    void *handle_ = nullptr;  // where files are handles
};

}  // namespace record
