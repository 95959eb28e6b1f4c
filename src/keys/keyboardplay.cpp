// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of each screen: the letters' click on the title and the story, the names' focus and
// choice in the quiz, nothing on the end screen.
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
    if (c_.Label4->visible() || c_.Label2->visible()) {
        if (keyCode != forms::KeyReturn && keyCode != forms::KeySpace) return {};
        return {true, c_.Label4->visible() ? c_.Label4 : c_.Label2};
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

void KeyboardPlay::step(int by)
{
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
