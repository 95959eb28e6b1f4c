// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Minimising where nothing may carry it out: with no window manager there is no one to iconify.
#pragma once

class QWidget;

namespace forms {

// Minimises the window; where the window system does not show it iconified shortly after (on
// X11, no WM_STATE Iconic and the window still mapped), it goes back to the normal state, which
// is where it still is on the screen.
void minimise(QWidget *window);

}  // namespace forms
