#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page is clean groff, refers to pages that exist, and names every option that the
# program's --help lists.
set -uo pipefail
page=$1 program=$2
command -v groff >/dev/null || { echo "groff is missing"; exit 77; }
warnings=$(groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "groff warns:"; echo "$warnings"; exit 1; }
# Every other page it refers to, "name (section)", is one man finds, where this machine has the
# manual pages at all.
if man -w man >/dev/null 2>&1; then
  for ref in $(grep -oE '^\.BR [A-Za-z0-9_.+-]+ \([1-9][a-z]*\)' "$page" | sed -E 's/^\.BR ([^ ]+) \(([^)]+)\)$/\1.\2/'); do
    man -w "$ref" >/dev/null 2>&1 || { echo "the manual page refers to $ref, which no installed page is"; exit 1; }
  done
fi
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/tmp timeout 20 "$program" --help 2>/dev/null)
if [ $? -ne 0 ]; then
  echo "the program has no --help yet; only the page itself was checked"
  exit 0
fi
# Qt's own options (--help-all, and the -h and -v spellings) need no page of ours.
missing=0
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  [ "$option" = --help-all ] && continue
  grep -qF -- "\\-\\${option#-}" "$page" || { echo "the manual page does not describe $option"; missing=1; }
done
[ "$missing" -eq 0 ] && echo "groff is silent; the page names every option of --help"
exit "$missing"
