#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# First-complete-frame benchmark: the game against a bare Qt window that draws the same picture,
# mask and title in a font read from a file, in pairs, on a private Xvfb with no window manager and
# a private PulseAudio server running. Prints the medians of launch-to-title time and their ratio.
#   bench/firstframe.sh BUILD_DIR [PAIRS] [GAME]
# GAME is another build of the game to time against the same baseline, an older commit's say, or
# a command of the game with its options, split at spaces ("build/src/ondileta --practice").
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
pairs=${2:-31}
command -v pulseaudio >/dev/null || { echo "firstframe.sh: needs pulseaudio (Debian's pulseaudio)" >&2; exit 2; }
. "$(dirname "$0")/privatex.sh"
runtime=$(mktemp -d)
xvfb="" pulse=""
trap 'kill $xvfb $pulse 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$runtime"' EXIT
start_private_x "$runtime" -screen 0 1280x1024x24
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
unset PULSE_SERVER
pulseaudio -n --daemonize=no --exit-idle-time=-1 --load="module-null-sink sink_name=bench" \
  --load=module-native-protocol-unix >/dev/null 2>&1 &
pulse=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "firstframe.sh: the sound server did not start" >&2; exit 1; }

# The title "Ondileta" at scale 1: the top 40 rows of its label, where the finished title has
# about 240 pixels of exactly its text colour and the picture behind it none.
probe=("$build/bench/firstframe_probe" 264 96 146 40 c0c0ff 200)
read -ra game <<<"${3:-$build/src/ondileta}"
base=("$build/bench/baseline_window" "$build/fonts/ComicNeue-Bold.otf")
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
/usr/bin/python3 - "${g[@]}" -- "${b[@]}" <<'PY'
import statistics, sys
args = sys.argv[1:]
cut = args.index('--')
g = [tuple(map(float, a.split())) for a in args[:cut]]
b = [tuple(map(float, a.split())) for a in args[cut + 1:]]
med = statistics.median
for name, i in (("launch to map", 0), ("launch to title", 1)):
    ratio = med([x[i] / y[i] for x, y in zip(g, b)])
    print(f"{name}: game {med([x[i] for x in g])*1000:.1f} ms, "
          f"baseline {med([y[i] for y in b])*1000:.1f} ms, ratio {ratio:.3f} (median of pair ratios)")
print(f"pairs: {len(g)}")
PY
