// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When the window's icon and hand pointer are read: the moment that keeps them off its first picture.
#pragma once

namespace forms {

enum class LooksMoment {
    AfterShow,        // the event loop's first turn once the window is shown
    AfterFirstPaint,  // once the first picture has reached the screen
};

// The window system's moment for them.
LooksMoment looksMoment();

}  // namespace forms
