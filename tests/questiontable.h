// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 35 questions as the game's design gives them, written out apart from the program's own
// table so that the tests play the game against an independent reading of it.
#pragma once
#include <QRect>
#include <array>

namespace expected {

enum class Slot { Left, Right, Lower };  // where r1 stands

struct SlotPlace {
    int top, left;  // twips
};
inline constexpr SlotPlace kLeft{3000, 3210}, kRight{2640, 5520}, kLower{3600, 4680};
inline constexpr int kAnswerHeight = 465, kAnswerWidth = 1515;  // twips

struct Question {
    int n;
    int pictureLeft, pictureTop, pictureWidth, pictureHeight;  // twips, the box on screen
    bool stretch;
    Slot r1Slot;
    const char *r1, *r2, *r3;
    bool r1AutoSize;
    int r1Width;  // twips; 0 where it follows the caption
    int r1Left;   // twips; 0 where it is the slot's
};

using enum Slot;
// Question 11's right answer is spelled as in English.
inline constexpr std::array<Question, 35> kQuestions{{
    {1, 3960, 1440, 1665, 1305, false, Left, "Bear", "Chick", "Fish", false, 1515, 0},
    {2, 3960, 1440, 1500, 1140, false, Left, "Whale", "Snail", "Cow", false, 1515, 0},
    {3, 4080, 1440, 1320, 1230, false, Right, "Sheep", "Hen", "Goat", false, 1515, 0},
    {4, 4080, 1320, 1815, 1335, false, Lower, "Frog", "Squirrel", "Crab", false, 1515, 0},
    {5, 4080, 1680, 1500, 990, false, Lower, "Dolphin", "Fox", "Horse", false, 1515, 0},
    {6, 3960, 1560, 1665, 1035, false, Left, "Pig", "Toad", "Crab", false, 1515, 0},
    {7, 4080, 1320, 1500, 1500, false, Right, "Duck", "Camel", "Bee", false, 1515, 0},
    {8, 4440, 1320, 1260, 1695, false, Left, "Monkey", "Ant", "Lion", false, 1515, 0},
    {9, 4080, 1440, 1680, 1545, false, Lower, "Turkey", "Swan", "Goat", false, 1515, 0},
    {10, 4200, 1560, 1500, 1200, false, Left, "Hippopotamus", "Firefly", "Rabbit", true, 0, 3700},
    {11, 3840, 1800, 2295, 735, true, Left, "Crocodile", "Chicken", "Butterfly", false, 1515, 0},
    {12, 3960, 1440, 1830, 1395, false, Right, "Buffalo", "Bat", "Bull", false, 1515, 0},
    {13, 3480, 1200, 2205, 1680, false, Lower, "Elephant", "Ferret", "Fly", false, 1515, 0},
    {14, 4200, 1800, 1020, 750, false, Right, "Bird", "Deer", "Eagle", false, 1515, 0},
    {15, 4080, 1680, 1365, 975, false, Lower, "Cow", "Mare", "Moose", false, 1515, 0},
    {16, 4200, 1560, 1425, 1185, false, Left, "Octopus", "Parrot", "Seal", false, 1515, 0},
    {17, 3960, 960, 1380, 1875, true, Lower, "Kangaroo", "Lamb", "Mare", true, 0, 0},
    {18, 3720, 1320, 2145, 1485, false, Right, "Tiger", "Toad", "Viper", false, 1320, 0},
    {19, 4440, 1200, 975, 1740, false, Lower, "Rabbit", "Horse", "Snail", false, 1320, 0},
    {20, 3840, 1080, 1875, 1935, true, Left, "Donkey", "Cat", "Cock", false, 1320, 0},
    {21, 3960, 1680, 1755, 960, false, Lower, "Snake", "Spider", "Vulture", false, 1320, 0},
    {22, 4320, 1200, 1395, 1665, false, Left, "Bull", "Ferret", "Bat", false, 1320, 0},
    {23, 4440, 1200, 885, 1785, true, Right, "Giraffe", "Fly", "Fox", false, 1320, 0},
    {24, 3840, 960, 2055, 1905, true, Left, "Camel", "Calf", "Cougar", false, 1320, 0},
    {25, 3720, 1440, 2160, 1335, false, Right, "Seal", "Shark", "Oyster", false, 1320, 0},
    {26, 4200, 1560, 1335, 1185, false, Lower, "Ostrich", "Otter", "Mare", false, 1320, 0},
    {27, 3960, 1560, 1680, 1200, true, Right, "Squirrel", "Pony", "Pelican", false, 1320, 0},
    {28, 4080, 720, 1920, 1875, true, Left, "Cat", "Crab", "Crow", false, 1320, 0},
    {29, 4200, 1680, 1410, 870, false, Lower, "Dog", "Deer", "Calf", false, 1320, 0},
    {30, 4200, 1320, 1335, 1455, true, Lower, "Cock", "Hyena", "Jackal", false, 1320, 0},
    {31, 3360, 1200, 2370, 1815, false, Left, "Horse", "Deer", "Cat", false, 1320, 0},
    {32, 4080, 1320, 1800, 1365, false, Lower, "Crab", "Cougar", "Cow", false, 1320, 0},
    {33, 4320, 1320, 930, 1275, false, Left, "Penguin", "Owl", "Ox", true, 0, 0},
    {34, 4200, 1200, 1500, 1725, false, Right, "Lion", "Lamb", "Hare", false, 1515, 0},
    {35, 4320, 1560, 1185, 975, false, Lower, "Wasp", "Walrus", "Toad", false, 1515, 0},
}};

inline SlotPlace placeOf(Slot s) { return s == Left ? kLeft : s == Right ? kRight : kLower; }
// The slots of r2 and r3 in each layout: r2 takes the left slot only where r1 is right, r3 only
// where r1 is lower.
inline SlotPlace r2Place(const Question &q) { return q.r1Slot == Right ? kLeft : kRight; }
inline SlotPlace r3Place(const Question &q) { return q.r1Slot == Lower ? kLeft : kLower; }

inline QRect pictureBox(const Question &q) { return {q.pictureLeft, q.pictureTop, q.pictureWidth, q.pictureHeight}; }

}  // namespace expected
