// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice round's choice made from the child's record on a thread of its own, so that the
// window's thread never waits on the disk; the choice is handed back on the application's thread.
#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <thread>
#include <vector>

namespace app {

class PracticeChoice {
public:
    // Reads the record of `child` in `directory` (its copies moved aside too) and chooses the round
    // for `today`; `chosen` is called on the application's thread, which must be made already,
    // with the questions of the round in order (none: nothing has been met yet).
    PracticeChoice(QString directory, QString child, QDate today, std::function<void(std::vector<int>)> chosen);
    // Waits for the reading, should the program end before it is done.
    ~PracticeChoice();
    PracticeChoice(const PracticeChoice &) = delete;
    PracticeChoice &operator=(const PracticeChoice &) = delete;

private:
    std::thread thread_;
};

// The line said when the round gives way to the usual game: no name has been met yet.
QString nothingToPractise(const QString &child);

}  // namespace app
