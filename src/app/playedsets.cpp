// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sets found offered on the title, the one chosen or asked for handed to the window, and a
// practice round chosen for it.
#include "app/playedsets.h"

namespace app {

PlayedSets::PlayedSets(game::Form1 &form1, const QString &asked, std::vector<sets::SetSource> sources,
                       const QString &currentFolder, std::optional<Practice> practice,
                       std::function<void(const QString &)> say)
    : form1_(form1), practice_(std::move(practice)), say_(std::move(say)),
      sets_(
          asked, std::move(sources), currentFolder,
          [this](std::shared_ptr<const game::PlayableSet> set) { play(std::move(set)); }, say_)
{
    if (practice_) form1_.awaitPractice();
    if (sets_.waits()) {
        form1_.awaitSet();
    } else if (practice_) {
        // A round of the animals, from J U G A R straight to its first picture: nothing to choose.
        round_ = std::make_unique<PracticeChoice>(
            practice_->records, practice_->child, practice_->today,
            [this](std::vector<int> chosen) { form1_.practise(std::move(chosen)); }, say_);
    } else {
        sets_.found = [this](const sets::FoundSet &set) { found(set); };
        form1_.chooser().onChanged = [this](int index) { changed(index); };
    }
}

void PlayedSets::play(std::shared_ptr<const game::PlayableSet> set)
{
    game::SetChooser &chooser = form1_.chooser();
    // A set asked for is shown on the title, fixed; one that turned out unplayable goes.
    if (set && sets_.waits() && chooser.current() == 0) chooser.choose(chooser.offer(set->set.title));
    if (!set && chooser.current() != 0) chooser.withdraw(chooser.current());
    if (practice_ && sets_.waits() && !round_) {
        std::optional<PracticeSet> of;
        if (set) {
            of = PracticeSet{set->set.id, {}};
            for (const game::PlayableWord &word : set->words) of->words.append(word.written);
        }
        round_ = std::make_unique<PracticeChoice>(
            practice_->records, practice_->child, practice_->today,
            [this, ofSet = bool(set)](std::vector<int> chosen) {
                if (ofSet) form1_.practiseSet(std::move(chosen));
                else form1_.practise(std::move(chosen));
            },
            say_, of);
    }
    form1_.playSet(std::move(set));
}

void PlayedSets::found(const sets::FoundSet &set)
{
    for (sets::FoundSet &choice : offered_)
        if (choice.id == set.id) {
            choice = set;  // the same set from an earlier place, which wins
            return;
        }
    offered_.push_back(set);
    form1_.chooser().offer(set.title);
}

void PlayedSets::changed(int index)
{
    if (index < 1 || std::size_t(index) > offered_.size()) return sets_.choose(nullptr);
    form1_.awaitSet();
    sets_.choose(&offered_[std::size_t(index - 1)]);
}

}  // namespace app
