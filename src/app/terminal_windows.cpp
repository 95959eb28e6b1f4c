// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal on Windows: the C library's _isatty of the stream's descriptor, a console.
#include "app/terminal.h"
#include <io.h>

namespace app {

bool isTerminal(std::FILE *stream) { return _isatty(_fileno(stream)) != 0; }

}  // namespace app
