// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A word set's questions: its words in their order, two other names for each, and the slots.
#include "sets/setquestions.h"
#include <algorithm>
#include <array>
#include <numeric>

namespace sets {

namespace {
using quiz::Layout;

// Fisher–Yates with the caller's generator, so that a seed gives the same game.
template <typename T> void shuffle(std::vector<T> &items, QRandomGenerator &random)
{
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random.bounded(quint32(i))]);
}

// The slots in turns of three, each turn the three in an order of its own, and no turn beginning
// where the last ended.
std::vector<Layout> slotTurns(size_t count, QRandomGenerator &random)
{
    std::vector<Layout> result;
    std::vector<Layout> turn{Layout::RightAnswerLeft, Layout::RightAnswerRight, Layout::RightAnswerLower};
    while (result.size() < count) {
        shuffle(turn, random);
        if (!result.empty() && turn.front() == result.back()) std::swap(turn.front(), turn[1 + random.bounded(2u)]);
        for (Layout layout : turn)
            if (result.size() < count) result.push_back(layout);
    }
    return result;
}
}  // namespace

std::vector<SetQuestion> setQuestions(const WordSet &set, QRandomGenerator &random)
{
    const auto &words = set.words;
    std::vector<int> order(words.size());
    std::iota(order.begin(), order.end(), 0);
    if (set.order == Order::Shuffled) shuffle(order, random);

    const auto same = [&](int a, int b) {
        return QString::compare(words[size_t(a)].written, words[size_t(b)].written, Qt::CaseInsensitive) == 0;
    };
    std::vector<SetQuestion> result;
    const std::vector<Layout> layouts = slotTurns(order.size(), random);
    for (size_t i = 0; i < order.size(); ++i) {
        const int right = order[i];
        std::vector<int> others;
        for (int w = 0; w < int(words.size()); ++w)
            if (!same(w, right)) others.push_back(w);
        shuffle(others, random);
        if (others.empty()) return {};
        const auto second =
            std::find_if(others.begin() + 1, others.end(), [&](int w) { return !same(w, others.front()); });
        if (second == others.end()) return {};
        result.push_back(SetQuestion{right, layouts[i], words[size_t(right)].written,
                                     words[size_t(others.front())].written, words[size_t(*second)].written});
    }
    return result;
}

}  // namespace sets
