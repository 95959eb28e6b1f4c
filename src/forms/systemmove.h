// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window manager's own move of a window, begun and, where it must be, called off.
#pragma once
#include <QPoint>

class QWidget;

namespace forms {

// Whether a program's own move of its window takes effect. On Wayland only the compositor
// places windows, so there its move is the one way to drag a window, whatever the button.
bool programPlacesWindows();

// Asks the window system to move the window with the pointer, counting the pointer's travel from
// pressedAt, the global place of the press that starts the move; false where it cannot.
bool beginSystemMove(QWidget *window, QPoint pressedAt);

// Calls off a move that was asked for but never taken up: the button was already released when
// the window manager got the request, and it would otherwise hold on to the pointer.
void cancelSystemMove(QWidget *window, QPoint globalPosition);

// Whether the window system's move already ran to its end when the button's release reached the
// window: Windows' move loop keeps the release, which Qt hands on once the loop is over, with the
// window already where the pointer left it. Elsewhere a release that reaches the window means the
// move was never taken up. Asked once for each release.
bool systemMoveDone(QWidget *window);

}  // namespace forms
