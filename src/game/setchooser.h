// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen's choice of the word set to play: its title on the sail and two arrows.
#pragma once
#include "forms/form.h"
#include "keys/keyboardplay.h"
#include "keys/scanning.h"
#include "quiz/moments.h"
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace game {

class SetChooser {
public:
    // The chooser's controls go onto the form below every control it has already: it is made
    // once the window's own controls are.
    SetChooser(forms::Form &form, keys::KeyboardPlay &keys, keys::Scanning &scan);

    // Choice 0 is the animals, titled in the language spoken, there from the start. Nothing of
    // the chooser is on the screen until a second choice is offered.
    int offer(const QString &title);  // adds a choice, returns its index (1, 2, ...)
    // A set that turned out unplayable: its choice goes; were it shown, the animals are shown,
    // and onChanged is told. The animals stay.
    void withdraw(int index);
    int current() const { return current_; }  // the choice shown
    // A lab's fixed set: its title shown, unless it is the animals, and the arrows hidden.
    void choose(int index);
    // The child stepped to another choice, or the one shown was withdrawn.
    std::function<void(int)> onChanged;
    // J U G A R clicked: the chooser leaves the screen with the title.
    void leave();

    // The arrows' clicks, for the window to press them as the mouse does when a key or the
    // switch does.
    QHash<const forms::Label *, std::function<void(quiz::Input)>> clicks();
    forms::Label &title() const { return *title_; }
    forms::Label &back() const { return *back_; }
    forms::Label &forward() const { return *forward_; }

private:
    void step(int by);
    void show();
    int offered() const;

    forms::Form &form_;
    keys::KeyboardPlay &keys_;
    keys::Scanning &scan_;
    forms::Label *title_ = nullptr, *back_ = nullptr, *forward_ = nullptr;
    struct Choice {
        QString title;
        bool withdrawn = false;
    };
    std::vector<Choice> choices_;
    int current_ = 0;
    bool fixed_ = false, left_ = false;
};

}  // namespace game
