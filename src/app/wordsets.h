// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The word sets of a run: found beside the window, the one asked for (--set, or the lab's) chosen
// as soon as it is found, and the chosen one read and handed to the window to play.
#pragma once
#include "app/setloading.h"
#include "sets/setfinder.h"
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace app {

class WordSets {
public:
    using Play = std::function<void(std::shared_ptr<const game::PlayableSet>)>;
    // `asked` is a set's file or title, or empty for the child's choice; `play` gets the set to
    // play (null: the animals), `say` each line for standard error, both on the application's
    // thread. Nothing is read until `start`.
    WordSets(QString asked, std::vector<sets::SetSource> sources, QString currentFolder, Play play,
             std::function<void(const QString &)> say);
    ~WordSets();

    // Whether J U G A R waits for a set asked for.
    bool waits() const { return !asked_.trimmed().isEmpty(); }
    // Starts looking, once the window shows: `placePixels` is the picture's place on its screen.
    void start(QSize placePixels);

    // Each set found, as it is found (for the title screen's chooser).
    std::function<void(const sets::FoundSet &)> found;
    // The child's choice: the set to read and play, or none for the animals.
    void choose(const sets::FoundSet *set);

    // How long a set asked for is looked for before the animals are played: a share that never
    // answers does not keep the child waiting.
    static constexpr int kLongestWait = 5000;  // ms

private:
    void startFinder();
    void lookForAsked(bool allRead);
    void tell(const QString &line);

    const QString asked_, currentFolder_;
    std::vector<sets::SetSource> sources_;
    Play play_;
    std::function<void(const QString &)> say_;
    QSize placePixels_;
    QSet<QString> told_;  // a set's lines are said once, though it is read to be found and again to be played
    bool started_ = false;
    bool decided_ = false;
    std::unique_ptr<sets::SetFinder> finder_;
    std::unique_ptr<SetLoading> loading_;
    QTimer giveUp_;
};

}  // namespace app
