// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the program's large buffers go back to the system once a word set has been read.
#pragma once

namespace app {

// From now on, every buffer of a picture's or a sound's size is the system's own pages, handed
// back as soon as it is let go. Reading a set of 60 photographs and sounds on threads of their own
// otherwise leaves megabytes of freed buffers held in those threads' pools for the rest of the
// game. Called before the first set is read; once is enough.
void returnLargeBuffersAtOnce();

}  // namespace app
