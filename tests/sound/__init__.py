# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The sound tests' shared parts: a private sound server that records the game, and what a
recording holds."""
