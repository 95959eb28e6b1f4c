// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set's game: its pictures placed on the sail, its questions for the quiz, its names' room.
#include "game/setgame.h"
#include "forms/labelfont.h"
#include "forms/twips.h"
#include "game/inventory.h"
#include "quiz/answers.h"
#include "sets/limits.h"
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace game {

namespace {
static_assert(sets::kMostWords <= quiz::kMostQuestions, "every word of a set is one question");

// The room a name has on each slot's row, in twips: within the sail, and on the rows that lie
// side by side (the left and the right slot) clear of each other.
struct NameRoom {
    quiz::Slot slot;
    int from, to;
};
constexpr NameRoom kRooms[] = {
    {quiz::kLeftSlot, 3060, 5400},
    {quiz::kRightSlot, 5520, 7920},
    {quiz::kLowerSlot, 3150, 6450},
};
constexpr int kNameWidth = 1515;  // twips: the width the names have in the window's design
constexpr int kNameMargin = 120;  // twips either side of the word, as the design leaves round its names

const forms::FontSpec &namesFace()
{
    static const forms::FontSpec face = [] {
        for (const ControlRow &row : inventory())
            if (qstrcmp(row.name, "r1") == 0) return row.font;
        return forms::FontSpec{};
    }();
    return face;
}

int widthFor(const QString &word)
{
    return std::max(kNameWidth, forms::designWidth(namesFace(), word) + 2 * kNameMargin);
}

int narrowestRoom()
{
    int narrowest = kRooms[0].to - kRooms[0].from;
    for (const NameRoom &room : kRooms) narrowest = std::min(narrowest, room.to - room.from);
    return narrowest;
}
}  // namespace

bool nameFits(const QString &word) { return widthFor(word) <= narrowestRoom(); }

QSize setPicturePixels(qreal devicePixelRatio)
{
    const QRect place = forms::twipsToPixelRect(kSetPicturePlace.left, kSetPicturePlace.top, kSetPicturePlace.width,
                                                kSetPicturePlace.height);
    return (QSizeF(place.size()) * devicePixelRatio).toSize();
}

SetGame::SetGame(forms::Form &form, quiz::Controls &controls, const PlayableSet &set, QRandomGenerator &random)
    : SetGame(form, controls, set, random, {})
{}

SetGame::SetGame(forms::Form &form, quiz::Controls &controls, const PlayableSet &set, QRandomGenerator &random,
                 std::vector<int> round)
    : controls_(controls), set_(set.set)
{
    // Each word's box is the size of its picture as drawn, in the middle of the picture's place.
    const QSize pixels = setPicturePixels(form.widget() ? form.widget()->devicePixelRatioF() : 1.0);
    std::vector<int> tops;
    for (std::size_t w = 0; w < set.words.size(); ++w) {
        const PlayableWord &word = set.words[w];
        const QSize drawn = word.picture.size;
        const int width = pixels.width() > 0 ? kSetPicturePlace.width * drawn.width() / pixels.width() : 0;
        const int height = pixels.height() > 0 ? kSetPicturePlace.height * drawn.height() / pixels.height() : 0;
        const int left = kSetPicturePlace.left + (kSetPicturePlace.width - width) / 2;
        tops.push_back(kSetPicturePlace.top + (kSetPicturePlace.height - height) / 2);
        pictures_.push_back(&form.addPicture(
            {QStringLiteral("SetImage%1").arg(w + 1), left, quiz::kParkedTop, width, height, true, QString()},
            [picture = word.picture] { return sets::unpackPicture(picture); }));
        if (word.sound) {
            const QString clip = QStringLiteral("set:%1").arg(w + 1);
            clipOfName_.insert(word.written.trimmed().toLower(), clip);
            clips_.insert(clip, word.sound);
        }
    }
    byWord_.resize(set.words.size());
    const std::vector<sets::SetQuestion> questions = sets::setQuestions(set.set, random);
    for (const sets::SetQuestion &q : questions) {
        const char *right = names_.emplace_back(q.right.toUtf8()).constData();
        const char *wrong2 = names_.emplace_back(q.wrong2.toUtf8()).constData();
        const char *wrong3 = names_.emplace_back(q.wrong3.toUtf8()).constData();
        byWord_[std::size_t(q.word)] = {tops[std::size_t(q.word)], q.layout, right, wrong2, wrong3, {false, {}, {}}};
        order_.push_back(q.word + 1);
    }
    if (!round.empty()) {
        // Only the words the set has: a round chosen from an older copy of it may name others.
        std::erase_if(round, [&](int w) { return w < 1 || std::size_t(w) > byWord_.size() || questions.empty(); });
        round_.emplace(std::move(round));
    }
    lay();
    for (forms::Label *name : {controls_.r1, controls_.r2, controls_.r3}) name->setAutoSize(false);
}

void SetGame::lay()
{
    if (round_) order_ = round_->pictures();
    table_.clear();
    for (int w : order_) table_.push_back(byWord_[std::size_t(w - 1)]);
    controls_.table = table_;
    for (std::size_t n = 0; n < order_.size(); ++n) controls_.Image[n + 1] = pictures_[std::size_t(order_[n] - 1)];
}

void SetGame::rightAnswerComing()
{
    if (!round_) return;
    round_->answered(std::size_t(position_ - 1), missed_);
    lay();
    ++position_;
    missed_ = false;
}

int SetGame::wordAt(int n) const { return n >= 1 && std::size_t(n) <= order_.size() ? order_[std::size_t(n - 1)] : 0; }

void SetGame::placeNames()
{
    for (forms::Label *name : {controls_.r1, controls_.r2, controls_.r3}) {
        const auto room = std::find_if(std::begin(kRooms), std::end(kRooms),
                                       [&](const NameRoom &r) { return r.slot.top == name->top(); });
        if (room == std::end(kRooms)) continue;
        const int width = widthFor(name->caption());
        const int centre = room->slot.left + kNameWidth / 2;
        name->setWidth(width);
        name->setLeft(std::clamp(centre - width / 2, room->from, std::max(room->from, room->to - width)));
    }
}

}  // namespace game
