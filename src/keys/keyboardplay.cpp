// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of each screen: the letters' click on the title and the story, the title's choice of
// word sets when it has one, the names' focus and choice in the quiz, nothing on the end screen.
#include "keys/keyboardplay.h"
#include "forms/form.h"
#include "quiz/answers.h"
#include <algorithm>
#include <array>

namespace keys {

namespace {
// A name's place in the order of the slots: left, right, lower.
int slotRank(const forms::Label &name)
{
    if (name.top() == quiz::kLeftSlot.top) return 0;
    if (name.top() == quiz::kRightSlot.top) return 1;
    return 2;
}
}  // namespace

KeyUse KeyboardPlay::keyDown(int keyCode, int shift)
{
    const bool plain = (shift & (forms::CtrlKey | forms::AltKey)) == 0;
    if (!plain) return {};
    const bool back = shift & forms::ShiftKey;
    if (choosing()) {
        // Space steps as it does among the names, so that two switches, Space and Enter, can
        // reach the arrows; Enter still starts straight away.
        switch (keyCode) {
        case forms::KeyTab: step(back ? -1 : 1); return {true};
        case forms::KeySpace: step(1); return {true};
        case forms::KeyLeft:
        case forms::KeyUp: return {true, back_};
        case forms::KeyRight:
        case forms::KeyDown: return {true, forward_};
        case forms::KeyReturn: return {true, focused_ ? focused_ : c_.Label4};
        default: return {};
        }
    }
    if (forms::Label *area = hotArea()) {
        if (keyCode != forms::KeyReturn && keyCode != forms::KeySpace) return {};
        return {true, area};
    }
    if (!c_.r1->visible()) return {};  // the end screen
    switch (keyCode) {
    case forms::KeyTab: step(back ? -1 : 1); return {true};
    case forms::KeyRight:
    case forms::KeyDown:
    case forms::KeySpace: step(1); return {true};
    case forms::KeyLeft:
    case forms::KeyUp: step(-1); return {true};
    case forms::KeyReturn: return {true, focused_};
    default: return {};
    }
}

quiz::Listener KeyboardPlay::listener()
{
    return {.questionShown = [this](int) { focus(nullptr); }, .ended = [this] { focus(nullptr); }};
}

void KeyboardPlay::offerChoice(forms::Label *back, forms::Label *forward)
{
    if (back == back_ && forward == forward_) return;
    if (focused_ && (focused_ == back_ || focused_ == forward_ || focused_ == c_.Label4)) focus(nullptr);
    back_ = back;
    forward_ = forward;
}

bool KeyboardPlay::choosing() const { return back_ && forward_ && c_.Label4->visible(); }

forms::Label *KeyboardPlay::hotArea() const
{
    if (c_.Label4->visible()) return c_.Label4;
    if (c_.Label2->visible()) return c_.Label2;
    return nullptr;
}

void KeyboardPlay::step(int by)
{
    if (choosing()) {
        const std::array<forms::Label *, 3> ring{back_, forward_, c_.Label4};
        const auto at = std::find(ring.begin(), ring.end(), focused_);
        focus(at == ring.end() ? ring[0] : ring[(at - ring.begin() + by + 3) % 3]);
        return;
    }
    std::array<forms::Label *, 3> names{c_.r1, c_.r2, c_.r3};
    std::sort(names.begin(), names.end(), [](auto *a, auto *b) { return slotRank(*a) < slotRank(*b); });
    const auto at = std::find(names.begin(), names.end(), focused_);
    // The first step of a question, either way, goes to the left slot's name.
    focus(at == names.end() ? names[0] : names[(at - names.begin() + by + 3) % 3]);
    say_(focused_->caption());
}

void KeyboardPlay::focus(forms::Label *name)
{
    if (focused_ == name) return;
    if (focused_) focused_->setMarked(false);
    focused_ = name;
    if (focused_) focused_->setMarked(true);
}

}  // namespace keys
