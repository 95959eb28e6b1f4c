// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's controls as a table, read by the one routine that puts them on the form, and the
// choices they step through.
#include "game/setchooser.h"
#include "language/text.h"
#include <array>

namespace game {

namespace {
constexpr QRgb kPale = 0xFFC0C0FF;  // the title's own colour, on the sail
// Translators: the title of the game's own word set, the animals, shown on the sail when the
// child may choose among word sets; it wraps within the sail's middle.
constexpr const char *kAnimals = TR_NOOP("window", "Los animales");

struct ChooserRow {
    const char *name;
    int left, top, width, height;  // twips
    const char *caption;
    forms::FontSpec font;
    forms::Align align;
    const char *toolTip;
    int step;  // the arrows: the way they step; 0 for the title
};

// The set's title lies in the sail under "Ondileta", inside the label of "Ondileta", and the arrows
// either side of that label: a label takes every press over its rectangle, and that one lies
// above the chooser's. The arrows carry the hand while they are on the screen. The title's row
// keeps clear of the sail's middle at (350, 150), the point that shows a window drawn.
// clang-format off
constexpr std::array<ChooserRow, 3> kChooserControls{{
    {"SetTitle", 3960, 2700, 2175, 1080, "", {12, true}, forms::Align::Centre, "", 0},
    // Translators: the tooltips of the arrows either side of the word set's title.
    {"SetBack", 3330, 2580, 600, 600, "<", {18, true}, forms::Align::Centre, TR_NOOP("window", " Anterior "), -1},
    {"SetForward", 6165, 2580, 600, 600, ">", {18, true}, forms::Align::Centre, TR_NOOP("window", " Siguiente "), 1},
}};
// clang-format on
}  // namespace

SetChooser::SetChooser(forms::Form &form, keys::KeyboardPlay &keys, keys::Scanning &scan)
    : form_(form), keys_(keys), scan_(scan), choices_{{language::tr("window", kAnimals)}}
{
    for (const ChooserRow &row : kChooserControls) {
        // The hand comes with the arrows onto the screen: a hidden control keeps the arrow.
        forms::Label &l = form.addLabel({QString::fromLatin1(row.name), -1, row.left, row.top, row.width, row.height,
                                         QString::fromUtf8(row.caption), row.font, kPale, row.align, false,
                                         forms::Pointer::Arrow, language::tr("window", row.toolTip)});
        if (row.step == 0) title_ = &l;
        else {
            (row.step < 0 ? back_ : forward_) = &l;
            l.onClick([this, by = row.step](forms::ClickFrom) { step(by); });
        }
    }
}

int SetChooser::offer(const QString &title)
{
    choices_.push_back({title});
    show();
    return int(choices_.size()) - 1;
}

void SetChooser::withdraw(int index)
{
    if (index <= 0 || index >= int(choices_.size()) || choices_[index].withdrawn) return;
    choices_[index].withdrawn = true;
    const bool wasShown = index == current_;
    if (wasShown) current_ = 0;
    show();
    if (wasShown && onChanged) onChanged(current_);
}

void SetChooser::choose(int index)
{
    if (index < 0 || index >= int(choices_.size()) || choices_[index].withdrawn) return;
    fixed_ = true;
    current_ = index;
    show();
}

void SetChooser::leave()
{
    left_ = true;
    show();
}

QHash<const forms::Label *, std::function<void(quiz::Input)>> SetChooser::clicks()
{
    return {{back_, [this](quiz::Input) { step(-1); }}, {forward_, [this](quiz::Input) { step(1); }}};
}

int SetChooser::offered() const
{
    int n = 0;
    for (const Choice &choice : choices_) n += !choice.withdrawn;
    return n;
}

// Round the choices still offered, either way.
void SetChooser::step(int by)
{
    if (offered() < 2) return;
    const int n = int(choices_.size());
    int at = current_;
    do at = (at + by + n) % n;
    while (choices_[at].withdrawn);
    current_ = at;
    show();
    if (onChanged) onChanged(current_);
}

void SetChooser::show()
{
    const bool arrows = !left_ && !fixed_ && offered() >= 2;
    const bool titled = arrows || (!left_ && fixed_ && current_ != 0);
    title_->setCaption(choices_[current_].title);
    title_->setVisible(titled);
    for (forms::Label *arrow : {back_, forward_}) {
        form_.setPointer(*arrow, arrows ? forms::Pointer::Hand : forms::Pointer::Arrow);
        arrow->setVisible(arrows);
    }
    keys_.offerChoice(arrows ? back_ : nullptr, arrows ? forward_ : nullptr);
    scan_.choiceShown(arrows);
}

}  // namespace game
