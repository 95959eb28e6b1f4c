// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a stream of the program's is a terminal that a person watches, each system by its own call.
#pragma once
#include <cstdio>

namespace app {

// A line rewritten in place makes sense there; in a log it would be a heap of lines.
bool isTerminal(std::FILE *stream);

}  // namespace app
