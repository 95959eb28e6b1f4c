#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The build's check of debian/changelog: the newest entry's upstream version must be the project's,
# whatever Debian revision or epoch it carries, and a tree without debian/ (the release tarball)
# builds without one.
set -uo pipefail
check=$1   # cmake/DebianVersion.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# The changelog's first line (or "none" for a tree without debian/, "empty" for debian/ without a
# changelog), and whether version 1.0.0 builds with it.
cases=(
  "ondileta (1.0.0-1) unstable; urgency=medium|builds"
  "ondileta (1.0.0-2) unstable; urgency=medium|builds"
  "ondileta (1:1.0.0-1) unstable; urgency=medium|builds"
  "ondileta (1.0.0-1~bpo12+1) bookworm-backports; urgency=medium|builds"
  "ondileta (1.0.0) unstable; urgency=medium|builds"
  "none|builds"
  "ondileta (1.0.1-1) unstable; urgency=medium|stops"
  "ondileta (1.0.0.1-1) unstable; urgency=medium|stops"
  "ondileta (11.0.0-1) unstable; urgency=medium|stops"
  "ondileta (1x0x0-1) unstable; urgency=medium|stops"
  "ondileta (0.9.0-1) unstable; urgency=medium|stops"
  "other (1.0.0-1) unstable; urgency=medium|stops"
  "empty|stops"
)
for case in "${cases[@]}"; do
  top=${case%|*} wanted=${case##*|}
  tree=$work/tree
  rm -rf "$tree" && mkdir -p "$tree"
  if [ "$top" != none ]; then
    mkdir "$tree/debian"
    [ "$top" = empty ] || printf '%s\n\n  * An entry.\n' "$top" >"$tree/debian/changelog"
  fi
  if message=$(cmake -DSOURCE_DIR="$tree" -DVERSION=1.0.0 -P "$check" 2>&1); then got=builds; else got=stops; fi
  if [ "$got" = "$wanted" ]; then
    echo "ok: $top: $got"
  else
    echo "FAIL: version 1.0.0 with \"$top\" $got, and should not"
    [ -z "$message" ] || echo "$message"
    failed=1
  fi
done
exit "$failed"
