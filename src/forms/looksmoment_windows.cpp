// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The icon and hand's moment on Windows: once the first picture is on the screen.
#include "forms/looksmoment.h"

namespace forms {

// Windows sends a shown window its first WM_PAINT only when the queue is otherwise empty, so what
// the event loop's first turn does comes before the first picture: the two .ico files decoded and
// the icon handed to the shell would hold it up.
LooksMoment looksMoment() { return LooksMoment::AfterFirstPaint; }

}  // namespace forms
