// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The returns of a missed name: after one other picture, then after three more.
#include "practice/round.h"
#include <algorithm>

namespace practice {

namespace {
constexpr size_t kFirstGap = 1, kSecondGap = 3;  // other pictures before each return
}

Round::Round(std::vector<int> chosen) : pictures_(std::move(chosen)), first_(pictures_.size(), true)
{
    if (pictures_.size() > size_t(kMostPictures)) {
        pictures_.resize(size_t(kMostPictures));
        first_.resize(size_t(kMostPictures));
    }
}

void Round::putBack(size_t at, int question)
{
    pictures_.insert(pictures_.begin() + std::ptrdiff_t(at), question);
    first_.insert(first_.begin() + std::ptrdiff_t(at), false);
}

void Round::answered(size_t position, bool missed)
{
    if (!missed || position >= pictures_.size() || !first_[position]) return;
    const int question = pictures_[position];
    // Near the end, a return comes at the end: the name is met once more before "F i n ".
    if (pictures_.size() >= size_t(kMostPictures)) return;
    const size_t again = std::min(position + 1 + kFirstGap, pictures_.size());
    putBack(again, question);
    if (pictures_.size() >= size_t(kMostPictures)) return;
    const size_t last = std::min(again + 1 + kSecondGap, pictures_.size());
    if (last > again + 1) putBack(last, question);  // never straight after its own return
}

}  // namespace practice
