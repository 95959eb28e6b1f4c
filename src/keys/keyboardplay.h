// Playing with the keys alone, or with two switches that send Space and Enter: a focus that steps
// over the three names in slot order, and Enter to choose.
#pragma once
#include "quiz/quizcontrols.h"
#include <functional>

namespace keys {

class KeyboardPlay {
public:
    // choose runs a name's click, as the mouse would; say speaks a name.
    KeyboardPlay(quiz::Controls &controls, std::function<void(forms::Label &)> choose,
                 std::function<void(const QString &)> say)
        : c_(controls), choose_(std::move(choose)), say_(std::move(say)) {}

    // A key on the window; true when the game used it.
    bool keyDown(int keyCode, int shift);
    // The mouse was used: the keys' focus and its mark go.
    void pointerUsed() { focus(nullptr); }

    forms::Label *focused() const { return focused_; }
    // For a scan that moves the focus by itself: a step over the names in slot order, saying the
    // name it lands on (from no focus, to the left slot's name), and the focus put on a name.
    void step(int by);
    void focusOn(forms::Label *name) { focus(name); }

private:
    void focus(forms::Label *name);

    quiz::Controls &c_;
    std::function<void(forms::Label &)> choose_;
    std::function<void(const QString &)> say_;
    forms::Label *focused_ = nullptr;
};

}  // namespace keys
