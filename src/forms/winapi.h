// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window system's services that the game calls by their classic names.
#pragma once
#include <QtGlobal>
#include <cstdint>

namespace forms {

inline constexpr std::uint32_t WM_NCLBUTTONDOWN = 0xA1;
inline constexpr std::intptr_t HTCAPTION = 2;

// Gives up the mouse capture that a press gave the window.
std::int32_t ReleaseCapture();

// With WM_NCLBUTTONDOWN and HTCAPTION: moves the window with the pointer, as a press on a
// title bar would. For the left button the window system's own move is asked for first; where
// it cannot make one (no window manager, or a platform without it), and for the other buttons,
// the window follows the pointer itself until the button is released. Where the program cannot
// place its window at all (Wayland), the compositor's move serves every button.
// Other messages are not handled and give 0.
std::intptr_t SendMessageA(quintptr window, std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam);

// How many window moves have been started in this run, by either road.
int windowMovesStarted();

}  // namespace forms
