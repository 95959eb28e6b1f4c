// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The practice round's choice made from the child's record on a thread of its own, so that the
// window's thread never waits on the disk; the choice is handed back on the application's thread.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace app {

// A teacher's set to practise: its id and its written words, in the set's order.
struct PracticeSet {
    QUuid id;
    QStringList words;
};

class PracticeChoice {
public:
    // Reads the record of `child` in `directory` (its copies moved aside too) and chooses the round
    // for `today`; `chosen` is called on the application's thread, which must be made already,
    // with the questions of the round in order (none: nothing has been met yet, or the record
    // could not be read or is not used). Before it, `say` is given (on the same thread) each line
    // for standard error: why the record could not be read or is not used, or that no name has
    // been met yet.
    // Given `set`, the round is among the set's words, by its games alone, and `chosen` has the
    // words' places among `set->words` (1 for the first).
    PracticeChoice(QString directory, QString child, QDate today, std::function<void(std::vector<int>)> chosen,
                   std::function<void(const QString &)> say = {}, std::optional<PracticeSet> set = std::nullopt);
    // Should the program end before the reading is done, the reading is left to finish alone
    // (a record on a network home that does not answer never holds up the end), and its choice
    // is dropped.
    ~PracticeChoice();
    PracticeChoice(const PracticeChoice &) = delete;
    PracticeChoice &operator=(const PracticeChoice &) = delete;

    struct Handover;

private:
    std::shared_ptr<Handover> handover_;
    std::thread thread_;
};

// The line said when the round gives way to the usual game: no name has been met yet (of a set,
// `ofSet`: none of its words).
QString nothingToPractise(const QString &child, bool ofSet = false);

}  // namespace app
