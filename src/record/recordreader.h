// Reading a record back: the games it holds, read up to a cut-off last line, and what is wrong
// with it when something is.
#pragma once
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace record {

struct Answer {
    int question = 0;
    QString name;
    int misses = 0;
    double seconds = 0;
};

struct Game {
    QString id;
    qint64 startMs = 0;
    QString player;
    bool finished = false;          // it reached "F i n "
    std::vector<Answer> answers;    // in the order they were made, one per question
};

struct Reading {
    bool found = false;         // there is a record at all
    std::vector<Game> games;    // by start, oldest first
    int damagedLine = 0;        // the first line that is not a record's line (1 is the first), or 0
    bool cutOff = false;        // the last line was cut short (a crash, a power cut) and left out
    QString unreadable;         // why the file could not be read, when it could not

    bool damaged() const { return damagedLine > 0 || !unreadable.isEmpty(); }
};

// A line cut short is one with no newline after it, or one made of the zero bytes a file system
// leaves where a power cut came before the data; either is expected at the end of a record.
Reading readRecordData(QByteArrayView data);
Reading readRecord(const QString &path);

}  // namespace record
