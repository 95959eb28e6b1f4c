#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# With no display to open, the program says so in one line and leaves with status 1.
set -uo pipefail
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/tmp "$program" 2>"$err" >/dev/null
status=$?
echo "status $status; stderr:"; cat "$err"
[ "$status" -eq 1 ] || { echo "expected status 1"; exit 1; }
[ "$(grep -c . "$err")" -eq 1 ] || { echo "expected exactly one line on standard error"; exit 1; }
grep -q "ondileta:" "$err"
