// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's window, built from its design, with its handlers wired to the quiz and to the
// window handling.
#pragma once
#include "forms/form.h"
#include "game/playableset.h"
#include "game/practiceround.h"
#include "game/recordcues.h"
#include "game/setchooser.h"
#include "game/setgame.h"
#include "game/soundcues.h"
#include "keys/keyboardplay.h"
#include "keys/scanning.h"
#include "quiz/moments.h"
#include "quiz/quizcontrols.h"
#include "settings/settings.h"
#include <QHash>
#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class Form1 {
public:
    Form1();

    // Builds the window's shape and puts the title in place; runs once, before the first showing.
    void Form_Load();
    void show() { form_.show(); }

    forms::Form &form() { return form_; }
    quiz::Controls &controls() { return controls_; }
    forms::Label &label(const QString &name, int index = -1);
    forms::PictureBox &picture(const QString &name);
    SoundCues &sounds() { return sounds_; }
    RecordCues &record() { return record_; }
    keys::KeyboardPlay &keyboard() { return keyboard_; }
    keys::Scanning &scanning() { return scanning_; }
    // The title screen's choice of word sets.
    SetChooser &chooser() { return *chooser_; }
    // The game's moments, which the sound, the record, the keys and the scan hear.
    quiz::Moments &moments() { return moments_; }

    // The settings of a lab or a child that change the window: the lock on the exit, the scan.
    void useSettings(const settings::Settings &settings);

    // The practice round: until the round's choice comes, J U G A R waits for it (a click on it
    // is kept); then the round of `chosen` (question numbers, in order) is played from J U G A R
    // straight to its first picture, or, with none chosen, the usual game.
    void awaitPractice() { awaitingPractice_ = true; }
    void practise(std::vector<int> chosen);
    // The round being played; null in the usual game.
    const PracticeRound *practiceRound() const { return practice_.get(); }

    // A word set in place of the animals: until it comes, J U G A R waits for it (a click on it
    // is kept); then J U G A R plays `set`, or, with none or one that cannot be played, the
    // animals. Another set may take its place until J U G A R; a game begun keeps to its own.
    void awaitSet() { awaitingSet_ = true; }
    void playSet(std::shared_ptr<const PlayableSet> set);
    // A practice round of the set being chosen: like `practise`, the words of the round in order,
    // their places among the set's words (1 for the first); none, the set's usual game.
    void practiseSet(std::vector<int> words);
    // The set's game being played; null with the animals.
    const SetGame *setGame() const { return set_.get(); }

    // Keys: M switches the sound off and on, Ctrl+Q ends the game, the rest play it.
    void Form_KeyDown(int keyCode, int shift);

    std::int32_t WindowRegion = 0;

private:
    void buildControls();
    void listenToMoments();
    // A control's click, whichever input made it: the mouse, a finger, a key or the switch.
    void press(forms::Label *control, quiz::Input input);
    void rightAnswer(quiz::Input input);
    void miss(forms::Label &name, void (*answer)(quiz::Controls &), quiz::Input input);
    void openQuiz();
    void titleClicked();
    // The question at the quiz's number `n`: n itself in the usual game.
    int questionAt(int n) const { return set_ ? set_->wordAt(n) : practice_ ? practice_->questionAt(n) : n; }
    // A question came on screen: a set's names are given their room.
    void questionLaidOut();
    void endGame();

    forms::Form form_;
    quiz::Controls controls_;
    quiz::Moments moments_;
    SoundCues sounds_;
    RecordCues record_;
    keys::KeyboardPlay keyboard_;
    keys::Scanning scanning_;
    bool exitLocked_ = false;
    std::unique_ptr<PracticeRound> practice_;
    std::shared_ptr<const PlayableSet> chosenSet_;  // until J U G A R
    std::vector<int> setRound_;                     // a practice round of it
    std::unique_ptr<SetGame> set_;
    bool awaitingPractice_ = false, awaitingSet_ = false, titleClickKept_ = false;
    QHash<QString, forms::Label *> labels_;
    QHash<QString, forms::PictureBox *> pictures_;
    QHash<const forms::Label *, std::function<void(quiz::Input)>> clicks_;
    std::unique_ptr<SetChooser> chooser_;  // made after the controls, to lie below them
};

}  // namespace game
