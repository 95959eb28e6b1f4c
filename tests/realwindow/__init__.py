# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real-window tests' shared parts: a private X server or Weston with the game in it, the
checks that wait on it, the screens told apart in a picture, the drag, and a whole game."""
