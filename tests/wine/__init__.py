# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The checks of the Windows installer and game under Wine: a private Windows prefix and its cases."""
