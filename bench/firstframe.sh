#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# First-complete-frame benchmark: the game against a bare Qt window that draws the same picture,
# mask and title in a font read from a file, in pairs, on a private Xvfb with no window manager and
# a private PulseAudio server running. Prints the medians of launch-to-title time and their ratio.
#   bench/firstframe.sh BUILD_DIR [PAIRS] [GAME]
#   bench/firstframe.sh --language CODE BUILD_DIR [PAIRS]
#   bench/firstframe.sh --sets BUILD_DIR [PAIRS]
#   bench/firstframe.sh --against OTHER BUILD_DIR [PAIRS] [GAME]
# GAME is another build of the game to time against the same baseline, an older commit's say, or
# a command of the game with its options, split at spaces ("build/src/ondileta --practice").
# With --language, the game in that language (LANGUAGE=CODE) is timed against the game in Spanish,
# side by side, in place of the bare window: what loading a language costs the first frame.
# With --sets, the game finds 20 word sets of 60 words in the user's folder and a lab's folder
# that never answers (on a FUSE mount whose server is stopped: disorderfs, from Debian's
# disorderfs), and is timed against the bare window and against the game with no sets, the three
# taking turns to start each round.
# With --against, the game is timed against OTHER in place of the bare window: another build of
# the game, or a command split at spaces as GAME is.
set -euo pipefail
language="" sets="" against=""
if [ "${1:-}" = --language ]; then
  language=$2
  shift 2
elif [ "${1:-}" = --sets ]; then
  sets=yes
  shift
elif [ "${1:-}" = --against ]; then
  against=$2
  shift 2
fi
build=$(cd "${1:-build}" && pwd)
pairs=${2:-31}
command -v pulseaudio >/dev/null || { echo "firstframe.sh: needs pulseaudio (Debian's pulseaudio)" >&2; exit 2; }
. "$(dirname "$0")/privatex.sh"
runtime=$(mktemp -d)
xvfb="" pulse="" stalled=""
# A stopped FUSE server is let go on before its mount goes, so that nothing waits on it for ever.
trap '[ -z "$stalled" ] || { kill -CONT $stalled; fusermount -u -z "$runtime/lab-share"; } 2>/dev/null || true
      kill $xvfb $pulse 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$runtime"' EXIT
start_private_x "$runtime" -screen 0 1280x1024x24
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
start_private_sound firstframe.sh || exit 1

# The title "Ondileta" at scale 1: the top 40 rows of its label, where the finished title has
# about 240 pixels of exactly its text colour and the picture behind it none.
probe=("$build/bench/firstframe_probe" 264 96 146 40 c0c0ff 200)
read -ra game <<<"${3:-$build/src/ondileta}"
base=("$build/bench/baseline_window" "$build/fonts/ComicNeue-Bold.otf")
if [ -n "$against" ]; then
  read -ra base <<<"$against"
fi
if [ -n "$language" ]; then
  base=(env LANGUAGE=es LC_ALL=C.UTF-8 "${game[@]}")
  game=(env LANGUAGE="$language" LC_ALL=C.UTF-8 "${game[@]}")
fi
if [ -n "$sets" ]; then
  for tool in disorderfs fusermount; do
    command -v $tool >/dev/null || {
      echo "firstframe.sh: --sets needs $tool (Debian's disorderfs and fuse)" >&2
      exit 2
    }
  done
  # The user's folder with the sets, and the lab's folder on a share that has stopped answering:
  # any look at it waits until its server goes on.
  "$build/bench/setwriter" "$runtime/with-sets/data/ondileta/sets" 20
  mkdir -p "$runtime/with-sets/config/ondileta" "$runtime/lab-under/lab" "$runtime/lab-share"
  printf '[words]\nfolders=%s\n' "$runtime/lab-share/lab" >"$runtime/with-sets/config/ondileta/ondileta.conf"
  disorderfs -f -q "$runtime/lab-under" "$runtime/lab-share" &
  stalled=$!
  until grep -q " $runtime/lab-share fuse" /proc/mounts; do
    kill -0 "$stalled" || { echo "firstframe.sh: disorderfs did not mount" >&2; exit 1; }
    sleep 0.05
  done
  kill -STOP "$stalled"
  if timeout 1 stat "$runtime/lab-share/lab" >/dev/null 2>&1; then
    echo "firstframe.sh: the lab's folder answers; it was to stall" >&2; exit 1
  fi
  mkdir -p "$runtime/no-sets/data" "$runtime/no-sets/config"
  # The places go to the probe, which hands them on: a program such as env in between would
  # add its own start to the game's.
  with_sets() {
    XDG_DATA_HOME="$runtime/with-sets/data" XDG_CONFIG_DIRS="$runtime/with-sets/config" "${probe[@]}" "${game[@]}"
  }
  no_sets() { XDG_DATA_HOME="$runtime/no-sets/data" XDG_CONFIG_DIRS="$runtime/no-sets/config" "${probe[@]}" "${game[@]}"; }
  with_sets >/dev/null; no_sets >/dev/null; "${probe[@]}" "${base[@]}" >/dev/null  # warm the caches
  g=() n=() b=()
  for r in $(seq "$pairs"); do
    # Each of the three starts first, second and last in turn.
    case $((r % 3)) in
    0) g+=("$(with_sets)"); n+=("$(no_sets)"); b+=("$("${probe[@]}" "${base[@]}")") ;;
    1) n+=("$(no_sets)"); b+=("$("${probe[@]}" "${base[@]}")"); g+=("$(with_sets)") ;;
    2) b+=("$("${probe[@]}" "${base[@]}")"); g+=("$(with_sets)"); n+=("$(no_sets)") ;;
    esac
  done
  echo "the game with the sets against the bare window:"
  /usr/bin/python3 "$(dirname "$0")/pair_medians.py" "${g[@]}" -- "${b[@]}"
  echo "the game with the sets against the game with none (as the baseline):"
  /usr/bin/python3 "$(dirname "$0")/pair_medians.py" "${g[@]}" -- "${n[@]}"
  echo "the game with no sets against the bare window:"
  /usr/bin/python3 "$(dirname "$0")/pair_medians.py" "${n[@]}" -- "${b[@]}"
  exit 0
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
