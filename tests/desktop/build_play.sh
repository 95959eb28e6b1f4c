#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# ./build.sh play passes the options after "play" on to the game, each word as it was given:
# build.sh runs from a copy with stand-ins for the package check, CMake and the game itself.
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
cp "$source_dir/build.sh" "$work/"
mkdir -p "$work/tools" && cp "$source_dir/tools/install-missing.sh" "$work/tools/"
mkdir -p "$work/bin" "$work/build/src"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
# The game's stand-in writes each argument it was given on a line of its own.
printf '#!/bin/sh\nfor a in "$@"; do echo "$a"; done >"%s/given"\n' "$work" >"$work/build/src/ondileta"
chmod +x "$work/bin/"* "$work/build/src/ondileta"
play() { # expected-lines... -- arguments...
  local expected=()
  while [ "$1" != -- ]; do expected+=("$1"); shift; done
  shift
  rm -f "$work/given"
  PATH="$work/bin:$PATH" "$work/build.sh" play "$@" >"$work/out" 2>&1
  local status=$?
  local want; want=$(printf '%s\n' "${expected[@]}")
  [ ${#expected[@]} -eq 0 ] && want=""
  if [ "$status" -eq 0 ] && [ -e "$work/given" ] && [ "$(cat "$work/given")" = "$want" ]; then
    echo "ok: ./build.sh play $*"
  else
    echo "FAIL: ./build.sh play $*: status $status, the game was given:"; sed 's/^/  /' "$work/given" 2>/dev/null
    sed 's/^/  out: /' "$work/out"; failed=1
  fi
}
play -- 
play --player "Ana María" -- --player "Ana María"
play --scan 2 --report=informe.html -- --scan 2 --report=informe.html
exit $failed
