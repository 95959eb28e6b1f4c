// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The moments of a game: the quiz opened, a question shown, a name chosen, the game ended. The
// window's wiring says each once, as it makes it happen, to the sound, the record, the keys and
// the scan, which hear it here, below them all, rather than from one another.
#pragma once
#include "forms/controls.h"
#include <QString>
#include <functional>
#include <vector>

namespace quiz {

// What the child chose with: the scan's switch is the one key that chooses while the names are
// stepped through by themselves.
enum class Input { Mouse, Touch, Key, Switch };

struct Choice {
    forms::Label *name;  // r1, r2 or r3
    QString caption;     // the name as the child saw it when choosing
    bool right;
    int question;  // the question on screen when the name was chosen
    bool last;     // the right answer to the last question: "F i n " follows
    Input input;
};

// One listener's share of the moments; a moment left empty is not heard by it.
struct Listener {
    std::function<void()> quizOpened{};
    std::function<void(int question)> questionShown{};
    std::function<void(const Choice &)> chosen{};
    // "F i n " is on the screen; the program goes on until the exit mark.
    std::function<void()> ended{};
};

class Moments {
public:
    // Listeners hear each moment in the order they began to listen.
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

    void quizOpened() const;
    void questionShown(int question);
    void chosen(const Choice &choice) const;
    void ended();

    // The question on the screen, as last said; 0 before the quiz and after its end.
    int question() const { return question_; }

private:
    std::vector<Listener> listeners_;
    int question_ = 0;
};

}  // namespace quiz
