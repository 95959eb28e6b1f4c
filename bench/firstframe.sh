#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# First-complete-frame benchmark: the game against a bare Qt window that draws the same picture,
# mask and title in a font read from a file, in pairs, on a private Xvfb with no window manager and
# a private PulseAudio server running. Prints the medians of launch-to-title time and their ratio.
#   bench/firstframe.sh BUILD_DIR [PAIRS] [GAME]
#   bench/firstframe.sh --language CODE BUILD_DIR [PAIRS]
# GAME is another build of the game to time against the same baseline, an older commit's say, or
# a command of the game with its options, split at spaces ("build/src/ondileta --practice").
# With --language, the game in that language (LANGUAGE=CODE) is timed against the game in Spanish,
# side by side, in place of the bare window: what loading a language costs the first frame.
set -euo pipefail
language=""
if [ "${1:-}" = --language ]; then
  language=$2
  shift 2
fi
build=$(cd "${1:-build}" && pwd)
pairs=${2:-31}
command -v pulseaudio >/dev/null || { echo "firstframe.sh: needs pulseaudio (Debian's pulseaudio)" >&2; exit 2; }
. "$(dirname "$0")/privatex.sh"
runtime=$(mktemp -d)
xvfb="" pulse=""
trap 'kill $xvfb $pulse 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$runtime"' EXIT
start_private_x "$runtime" -screen 0 1280x1024x24
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
start_private_sound firstframe.sh || exit 1

# The title "Ondileta" at scale 1: the top 40 rows of its label, where the finished title has
# about 240 pixels of exactly its text colour and the picture behind it none.
probe=("$build/bench/firstframe_probe" 264 96 146 40 c0c0ff 200)
read -ra game <<<"${3:-$build/src/ondileta}"
base=("$build/bench/baseline_window" "$build/fonts/ComicNeue-Bold.otf")
if [ -n "$language" ]; then
  base=(env LANGUAGE=es LC_ALL=C.UTF-8 "${game[@]}")
  game=(env LANGUAGE="$language" LC_ALL=C.UTF-8 "${game[@]}")
fi
"${probe[@]}" "${game[@]}" >/dev/null; "${probe[@]}" "${base[@]}" >/dev/null  # warm the caches
g=() b=()
for n in $(seq "$pairs"); do
  # Each pair starts with the other program than the last, so neither always runs second.
  if ((n % 2)); then
    g+=("$("${probe[@]}" "${game[@]}")"); b+=("$("${probe[@]}" "${base[@]}")")
  else
    b+=("$("${probe[@]}" "${base[@]}")"); g+=("$("${probe[@]}" "${game[@]}")")
  fi
done
/usr/bin/python3 "$(dirname "$0")/pair_medians.py" "${g[@]}" -- "${b[@]}"
