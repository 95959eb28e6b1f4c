#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The debian/ folder parses as a source package of format 3.0 (quilt), with one binary package,
# and its changelog's upstream version, with a Debian revision after it, is the one that the built
# program prints.
set -uo pipefail
src=$1 program=$2
for tool in dpkg-parsechangelog dpkg-source dh_listpackages; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (dpkg-dev, debhelper)"; exit 77; }
done
failed=0
fail() { echo "FAIL: $*"; failed=1; }
cd "$src" || exit 1
changelog=$(dpkg-parsechangelog -l debian/changelog -S Version 2>&1) || fail "dpkg-parsechangelog: $changelog"
upstream=${changelog#*:}
upstream=${upstream%-*}
[ "$upstream" != "${changelog#*:}" ] || fail "debian/changelog has $changelog, without a Debian revision"
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/tmp "$program" --version 2>/dev/null)
[ "$printed" = "ondileta $upstream" ] || fail "debian/changelog has $changelog; the program prints \"$printed\""
format=$(dpkg-source --print-format . 2>&1) || fail "dpkg-source: $format"
[ "$format" = "3.0 (quilt)" ] || fail "source format \"$format\""
packages=$(dh_listpackages 2>&1) || fail "dh_listpackages: $packages"
[ "$packages" = ondileta ] || fail "binary packages: $packages"
[ -x debian/rules ] || fail "debian/rules is not executable"
[ "$failed" -eq 0 ] && echo "ok: ondileta $changelog, $format, binary package $packages"
exit "$failed"
