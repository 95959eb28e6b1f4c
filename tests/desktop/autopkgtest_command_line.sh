#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's autopkgtest command-line, run on the built program in the environments a test
# bed may give it: a clean root's C.UTF-8, no locale at all, English, Spanish, Basque with a list,
# Brazilian Portuguese, and a user's settings file asking for Basque. It passes in each, with
# nothing on standard error (which autopkgtest counts as a failure).
set -uo pipefail
source_dir=$1 program=$2 version=$3
# The release tarball carries no debian/.
[ -f "$source_dir/debian/tests/command-line" ] || { echo "skipped: no debian/tests here"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config/ondileta" "$work/settings-home/.config/ondileta"
printf '[interface]\nlanguage=eu\n' >"$work/settings-home/.config/ondileta/ondileta.conf"
failed=0
while IFS='|' read -r what home vars; do
  mkdir -p "$work/tmp-$home"
  # shellcheck disable=SC2086 # the variables are words of their own
  if env -i PATH="$PATH" HOME="$work/$home" AUTOPKGTEST_TMP="$work/tmp-$home" ONDILETA_PROGRAM="$program" \
      ONDILETA_VERSION="$version" $vars sh "$source_dir/debian/tests/command-line" >"$work/out" 2>"$work/err" \
     && [ ! -s "$work/err" ]; then
    echo "ok: $what"
  else
    echo "FAIL: $what ($vars):"; sed 's/^/  out: /' "$work/out"; sed 's/^/  err: /' "$work/err"
    failed=1
  fi
  rm -rf "$work/tmp-$home"
done <<'CASES'
a clean root's locale|home|LANG=C.UTF-8
no locale at all|home|
the C locale|home|LC_ALL=C
English|home|LANG=en_US.UTF-8 LANGUAGE=en
Spanish|home|LC_ALL=es_ES.UTF-8 LANGUAGE=es
Basque, then English|home|LANG=eu_ES.UTF-8 LANGUAGE=eu:en
Brazilian Portuguese|home|LANG=pt_BR.UTF-8
the user's settings ask for Basque|settings-home|LANG=C.UTF-8
CASES
exit "$failed"
