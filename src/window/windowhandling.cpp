// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers for moving, minimising, ending and resizing.
#include "window/windowhandling.h"
#include "forms/endprogram.h"
#include "forms/winapi.h"

namespace window {

void Form_MouseDown(forms::Form &form, int, int, float, float)
{
    forms::ReleaseCapture();
    forms::SendMessageA(form.handle(), forms::WM_NCLBUTTONDOWN, forms::HTCAPTION, 0);
}

void Form_Resize(forms::Form &form)
{
    if (form.windowState() == forms::Normal) form.setHeight(kDesignHeight);
}

void Form_Unload(int &) {}

void Label8_Click() { forms::endProgram(); }

void Label9_Click(forms::Form &form, int) { form.setWindowState(forms::Minimised); }

}  // namespace window
