// SPDX-FileCopyrightText: 2026 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's three non-spoken sounds, synthesised: a chime for a right answer, a soft low tone
// for a miss and a short rising tune for the end. Their level is set afterwards.
#pragma once
#include "wavfile.h"

Sound chime(int rate);
Sound missTone(int rate);
Sound endTune(int rate);
