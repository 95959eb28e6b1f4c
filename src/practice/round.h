// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A practice round as it is played: a name missed at its first showing comes back after one
// other picture and again after three more, within at most 12 pictures in all.
#pragma once
#include <cstddef>
#include <vector>

namespace practice {

inline constexpr int kMostPictures = 12;

class Round {
public:
    explicit Round(std::vector<int> chosen);

    // The questions in the order they are asked, as the round now stands: it grows as names are
    // missed.
    const std::vector<int> &pictures() const { return pictures_; }

    // The picture at `position` (0 is the first) was answered right, after a miss or at once. A
    // missed first showing is put back, where the round has room for it; a missed return is not
    // put back again.
    void answered(size_t position, bool missed);

private:
    void putBack(size_t at, int question);

    std::vector<int> pictures_;
    std::vector<bool> first_;  // the name's first showing in the round
};

}  // namespace practice
