// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a run plays besides the animals: the word set asked for (--set, or the lab's), shown fixed
// on the title, or the child's choice among the sets found; and, with --practice, a round of it.
#pragma once
#include "app/practicechoice.h"
#include "app/wordsets.h"
#include "game/form1.h"
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace app {

class PlayedSets {
public:
    struct Practice {
        QString records, child;  // the record's folder and the child's name
        QDate today;
    };
    // The sets of `sources` for `form1`; `asked` is a set's file or title, or empty for the
    // child's choice. With `practice`, J U G A R waits for a round: of the set asked for, once it
    // is read, or else of the animals (the child chooses no set then).
    PlayedSets(game::Form1 &form1, const QString &asked, std::vector<sets::SetSource> sources,
               const QString &currentFolder, std::optional<Practice> practice,
               std::function<void(const QString &)> say);

    // Once the window shows: the sets are looked for from now on.
    void start(QSize placePixels) { sets_.start(placePixels); }

private:
    void play(std::shared_ptr<const game::PlayableSet> set);
    void found(const sets::FoundSet &set);
    void changed(int index);

    game::Form1 &form1_;
    std::optional<Practice> practice_;
    std::function<void(const QString &)> say_;
    std::vector<sets::FoundSet> offered_;  // the chooser's choices from 1 on, in its order
    std::unique_ptr<PracticeChoice> round_;
    WordSets sets_;
};

}  // namespace app
