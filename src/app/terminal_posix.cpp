// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal on a POSIX system: isatty(3) of the stream's descriptor.
#include "app/terminal.h"
#include <unistd.h>

namespace app {

bool isTerminal(std::FILE *stream) { return ::isatty(::fileno(stream)) == 1; }

}  // namespace app
