// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Minimising on Windows, whose shell always carries it out: the window goes to its taskbar button.
#include "forms/iconify.h"
#include <QWidget>

namespace forms {

void minimise(QWidget *window) { window->showMinimized(); }

}  // namespace forms
