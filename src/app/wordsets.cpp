// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run's word sets: the finder started, the asked set chosen, the chosen one loaded.
#include "app/wordsets.h"
#include "app/largebuffers.h"
#include "sets/setchoice.h"
#include "sets/setsources.h"

namespace app {

WordSets::WordSets(QString asked, std::vector<sets::SetSource> sources, QString currentFolder, Play play,
                   std::function<void(const QString &)> say)
    : asked_(std::move(asked)), currentFolder_(std::move(currentFolder)), sources_(std::move(sources)),
      play_(std::move(play)), say_(std::move(say))
{
    giveUp_.setSingleShot(true);
    giveUp_.setInterval(kLongestWait);
    QObject::connect(&giveUp_, &QTimer::timeout, [this] { lookForAsked(true); });
}

WordSets::~WordSets() = default;

void WordSets::start(QSize placePixels)
{
    if (started_) return;
    started_ = true;
    returnLargeBuffersAtOnce();
    placePixels_ = placePixels;
    if (waits() && sets::namesAFile(asked_)) {
        // A file asked for is read to be played at once: the file comes first among the places, and
        // is the set played whatever the others hold. They are looked through once it is ready
        // (choose), for what they say of their own sets: read beside it, they took its cores.
        decided_ = true;
        sets::FoundSet file;
        file.file = sets::wholePath(asked_.trimmed(), currentFolder_);
        choose(&file);
        return;
    }
    if (waits()) giveUp_.start();
    startFinder();
}

void WordSets::startFinder()
{
    if (finder_) return;
    finder_ = std::make_unique<sets::SetFinder>(
        sources_,
        [this](const sets::FoundSet &set) {
            if (found) found(set);
            lookForAsked(false);
        },
        [this](const QString &line) { tell(line); }, [this] { lookForAsked(true); });
}

void WordSets::lookForAsked(bool allRead)
{
    if (!waits() || decided_ || !finder_) return;
    const sets::SetChoice choice = sets::chooseSet(finder_->sets(), asked_, currentFolder_);
    if (!choice.set && !allRead) return;
    decided_ = true;
    giveUp_.stop();
    if (!choice.line.isEmpty()) tell(choice.line);
    choose(choice.set ? &*choice.set : nullptr);
}

void WordSets::tell(const QString &line)
{
    if (told_.contains(line)) return;
    told_.insert(line);
    if (say_) say_(QStringLiteral("ondileta: ") + line);
}

void WordSets::choose(const sets::FoundSet *set)
{
    if (!set) {
        loading_.reset();
        play_(nullptr);
        return;
    }
    if (loading_ && loading_->file() == set->file) return;
    loading_ =
        std::make_unique<SetLoading>(set->file, placePixels_, [this](std::shared_ptr<const game::PlayableSet> ready) {
            for (const QString &line : ready->lines) tell(line);
            play_(ready->playable() ? ready : nullptr);
            startFinder();
        });
}

}  // namespace app
