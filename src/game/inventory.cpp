// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 66 controls of the window as data, read by the one routine that builds the window.
#include "game/inventory.h"
#include "language/text.h"
#include "quiz/questions.h"
#include <array>

namespace game {

namespace {
using forms::Align;
using forms::Pointer;
using K = ControlKind;
using H = Handler;

constexpr QRgb kPale = 0xFFC0C0FF;    // title, credit line, story, end caption
constexpr QRgb kMark = 0xFF800000;    // exit and minimise marks
constexpr QRgb kScore = 0xFF0000C0;   // score captions and counters
constexpr QRgb kLetter = 0xFF800080;  // the letters J U G A R
constexpr QRgb kAnswer = 0xFFC0FFFF;  // answer names
constexpr QRgb kDefault = 0xFF000000;
constexpr forms::FontSpec kDefaultFont{};
constexpr forms::FontSpec boo(float points, bool bold = false) { return {points, bold}; }

// The rows stay rows, one control a line, as the design lists them.
// clang-format off
constexpr ControlRow button(const char *name, int left, int top, H click)
{
    return {K::Button, name, -1, left, top, 255, 255, name, kDefaultFont, kDefault, Align::Centre, false,
            Pointer::Arrow, "", click, false};
}

constexpr ControlRow picture(const char *name, int left, int top, int width, int height, bool stretch)
{
    return {K::Picture, name, -1, left, top, width, height, "", kDefaultFont, kDefault, Align::Left, false,
            Pointer::Arrow, "", H::None, stretch};
}

// The answer names' labels, holding the first question's names as the question table gives them.
ControlRow answer(const char *name, int left, const char *caption, H click)
{
    return {K::Label, name, -1, left, 7000, 1515, 465, caption, boo(15.75f), kAnswer, Align::Centre, false,
            Pointer::Hand, "", click, false};
}
const quiz::Question &first() { return quiz::questions().front(); }

const std::array<ControlRow, 66> kInventory{{
    button("Command5", 120, 1560, H::Command5),
    button("Command4", 120, 1200, H::Command4),
    button("Command3", 120, 840, H::Command3),
    button("Command2", 120, 120, H::Command2),
    button("Command1", 120, 480, H::Command1),
    // Translators: the credit under the title, on one line of a small label (1815 twips wide).
    {K::Label, "Label11", -1, 4200, 3960, 1815, 240, TR_NOOP("window", "Equipo Ondileta, 2026"), boo(8.25f), kPale, Align::Centre, true, Pointer::Arrow, "", H::None, false},
    // Translators: the end caption, big, its letters spaced out by blanks as here.
    {K::Label, "Label10", -1, 3860, 7000, 3015, 1050, TR_NOOP("window", "F i n "), boo(36, true), kPale, Align::Centre, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label9", 1, 2880, 6560, 285, 285, "-", boo(9.75f, true), kMark, Align::Centre, true, Pointer::Hand, TR_NOOP("window", " Minimizar "), H::Label9, false},
    {K::Label, "Label9", 0, 2880, 6560, 285, 285, "--", boo(9.75f, true), kMark, Align::Centre, true, Pointer::Hand, TR_NOOP("window", " Minimizar "), H::Label9, false},
    {K::Label, "Label8", -1, 6760, 6720, 285, 285, "X", boo(9.75f, true), kMark, Align::Centre, true, Pointer::Hand, TR_NOOP("window", " Salir "), H::Label8, false},
    {K::Label, "fallos", -1, 8115, 6285, 555, 285, "0", boo(9.75f), kScore, Align::Centre, false, Pointer::Arrow, "", H::None, false},
    // Translators: the counts' captions, over the number of misses and the number of hits;
    // each must fit a small label (735 twips) in a small face.
    {K::Label, "Label7", -1, 7980, 6000, 735, 240, TR_NOOP("window", "Fallos"), boo(8.25f), kScore, Align::Centre, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "aciertos", -1, 8115, 5685, 555, 285, "0", boo(9.75f), kScore, Align::Centre, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label6", -1, 8000, 5400, 735, 240, TR_NOOP("window", "Aciertos"), boo(8.25f), kScore, Align::Centre, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label2", -1, 8160, 5280, 495, 1335, "", kDefaultFont, kDefault, Align::Left, false, Pointer::Hand, "", H::Label2, false},
    // Translators: the story, five lines that read as one sentence from the bottom line up here:
    // "Tragón quiere / dar un paseo en / su Ondileta / acompañado de muchos, / muchos animalitos...".
    // Tragón is the puppy and Ondileta his boat: their names stay. Each line has its own label.
    {K::Label, "Label5", 4, 3360, 3000, 3735, 330, TR_NOOP("window", "muchos animalitos..."), boo(11.25f), kPale, Align::Left, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label5", 3, 3360, 2640, 3375, 330, TR_NOOP("window", "acompa\u00f1ado de muchos,"), boo(11.25f), kPale, Align::Centre, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label5", 2, 3405, 2280, 3015, 330, TR_NOOP("window", "su Ondileta"), boo(11.25f), kPale, Align::Right, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label5", 1, 3480, 1920, 2295, 330, TR_NOOP("window", "dar un paseo en "), boo(11.25f), kPale, Align::Centre, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label5", 0, 3480, 1560, 1815, 330, TR_NOOP("window", "Trag\u00f3n quiere"), boo(11.25f), kPale, Align::Right, false, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label4", -1, 8160, 5280, 495, 1335, "", kDefaultFont, kDefault, Align::Left, true, Pointer::Hand, "", H::Label4, false},
    {K::Label, "Label3", 4, 8160, 5560, 465, 285, " U ", boo(9.75f, true), kLetter, Align::Centre, true, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label3", 3, 8175, 6400, 465, 285, " R ", boo(9.75f, true), kLetter, Align::Centre, true, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label3", 2, 8180, 6120, 495, 285, " A ", boo(9.75f, true), kLetter, Align::Centre, true, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label3", 1, 8020, 5860, 645, 285, "  G ", boo(9.75f, true), kLetter, Align::Centre, true, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label3", 0, 8160, 5280, 465, 285, " J ", boo(9.75f, true), kLetter, Align::Centre, true, Pointer::Arrow, "", H::None, false},
    {K::Label, "Label1", -1, 3960, 7000, 2175, 2295, "Ondileta", boo(18, true), kPale, Align::Centre, true, Pointer::Arrow, "", H::None, false},
    picture("Image35", 4320, 7000, 1185, 975, false),
    picture("Image34", 4200, 7000, 1500, 1725, false),
    picture("Image33", 4320, 7000, 930, 1275, false),
    picture("Image32", 4080, 7000, 1800, 1365, false),
    picture("Image31", 3360, 7000, 2370, 1815, false),
    picture("Image30", 4200, 7000, 1335, 1455, true),
    picture("Image29", 4200, 7000, 1410, 870, false),
    picture("Image28", 4080, 7000, 1920, 1875, true),
    picture("Image27", 3960, 7000, 1680, 1200, true),
    picture("Image26", 4200, 7000, 1335, 1185, false),
    picture("Image25", 3720, 7000, 2160, 1335, false),
    picture("Image24", 3840, 7000, 2055, 1905, true),
    picture("Image23", 4440, 7000, 885, 1785, true),
    picture("Image22", 4320, 7000, 1395, 1665, false),
    picture("Image21", 3960, 7000, 1755, 960, false),
    picture("Image20", 3840, 7000, 1875, 1935, true),
    picture("Image19", 4440, 7000, 975, 1740, false),
    picture("Image18", 3720, 7000, 2145, 1485, false),
    picture("Image17", 3960, 7000, 1380, 1875, true),
    picture("Image16", 4200, 7000, 1425, 1185, false),
    picture("Image15", 4080, 7000, 1365, 975, false),
    answer("r2", 5520, first().wrong2, H::R2),
    picture("Image14", 4200, 7000, 1020, 750, false),
    picture("Image13", 3480, 7000, 2205, 1680, false),
    picture("Image12", 3960, 7000, 1830, 1395, false),
    picture("Image11", 3840, 7000, 2295, 735, true),
    picture("Image10", 4200, 7000, 1500, 1200, false),
    picture("Image9", 4080, 7000, 1680, 1545, false),
    picture("Image8", 4440, 7000, 1260, 1695, false),
    picture("Image7", 4080, 7000, 1500, 1500, false),
    picture("Image6", 3960, 7000, 1665, 1035, false),
    picture("Image5", 4080, 7000, 1500, 990, false),
    picture("Image4", 4080, 7000, 1815, 1335, false),
    picture("Image3", 4080, 7000, 1320, 1230, false),
    picture("Image2", 3960, 7000, 1500, 1140, false),
    answer("r3", 4560, first().wrong3, H::R3),
    answer("r1", 3210, first().right, H::R1),
    picture("Image1", 3960, 8000, 1665, 1305, false),
    {K::Label, "contador", -1, 120, 1920, 255, 255, "1", kDefaultFont, kDefault, Align::Left, false, Pointer::Arrow, "", H::None, false},
}};
// clang-format on
}  // namespace

std::span<const ControlRow> inventory() { return kInventory; }

}  // namespace game
