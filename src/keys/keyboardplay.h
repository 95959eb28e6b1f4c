// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keys alone, or with two switches that send Space and Enter: a focus that steps
// over the three names in slot order, and Enter to choose; on a title screen that offers a choice
// of word sets, the same focus over its two arrows and J U G A R.
#pragma once
#include "quiz/moments.h"
#include "quiz/quizcontrols.h"
#include <functional>

namespace keys {

// What a key did: whether the game used it, and the control it clicks, if any, for the window's
// wiring to click as the mouse would.
struct KeyUse {
    bool used = false;
    forms::Label *press = nullptr;
};

class KeyboardPlay {
public:
    // say speaks a name.
    KeyboardPlay(quiz::Controls &controls, std::function<void(const QString &)> say)
        : c_(controls), say_(std::move(say))
    {}

    // A key on the window: Enter or Space on the title and the story click the screen's hot area,
    // Enter in the quiz the name with the focus; the other keys step the focus. With a choice on
    // the title, Left and Up click its back arrow, Right and Down its forward one, Space and Tab
    // step the focus over the arrows and J U G A R, and Enter clicks what has the focus, J U G A R
    // when nothing has.
    KeyUse keyDown(int keyCode, int shift);
    // The title's choice: its arrows, which join J U G A R in the focus's ring while the title is
    // on the screen; nulls take the choice away.
    void offerChoice(forms::Label *back, forms::Label *forward);
    // The title is on the screen with a choice on it.
    bool choosing() const;
    // The hot area of the title or the story, whichever is on the screen; null in the quiz.
    forms::Label *hotArea() const;
    // The mouse was used: the keys' focus and its mark go.
    void pointerUsed() { focus(nullptr); }
    // A new question, or the end: no focus until the next key.
    quiz::Listener listener();

    forms::Label *focused() const { return focused_; }
    // For a scan that moves the focus by itself: a step over the names in slot order, saying the
    // name it lands on (from no focus, to the left slot's name), or, with a choice on the title,
    // over the back arrow, the forward one and J U G A R, silent as the title is; and the focus
    // put on a control.
    void step(int by);
    void focusOn(forms::Label *name) { focus(name); }

private:
    void focus(forms::Label *name);

    quiz::Controls &c_;
    std::function<void(const QString &)> say_;
    forms::Label *focused_ = nullptr;
    forms::Label *back_ = nullptr, *forward_ = nullptr;
};

}  // namespace keys
