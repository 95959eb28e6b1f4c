// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The icon and hand's moment on X11 and Wayland: read while the window system maps the window.
#include "forms/looksmoment.h"

namespace forms {

// The window is drawn when the server has mapped it, which takes longer than their reading.
LooksMoment looksMoment() { return LooksMoment::AfterShow; }

}  // namespace forms
