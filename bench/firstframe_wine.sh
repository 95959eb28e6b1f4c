#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# First-complete-frame benchmark of the Windows program under Wine: the game against the bare Qt
# window of bench/baseline_window.cpp built the same way for Windows, both run from one copy of the
# program's folder (the same DLLs), in pairs, in a fresh Wine prefix on a private Xvfb with no window
# manager and a private PulseAudio server. Prints the medians of launch-to-title time and their ratio.
#   bench/firstframe_wine.sh [BUILD_DIR] [WINDOWS_BUILD] [PAIRS] [OTHER.exe]
# BUILD_DIR is a build for this machine (default build: its firstframe_probe and font), WINDOWS_BUILD
# tools/windows-build.sh's folder (default build-windows: the program's folder stage/, and game/,
# where the baseline is built now). OTHER.exe, another build's ondileta.exe (an older commit's, built
# with the same Qt), is timed in the same runs from the same folder, in turn with the other two.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
windows=$(cd "${2:-build-windows}" && pwd)
stage=$windows/stage
cmake --build "$windows/game" -j"$(nproc)" --target baseline_window >/dev/null
baseline=$windows/game/baseline_window.exe
pairs=${3:-21}
other_exe=${4:-}
for tool in pulseaudio wine wineserver; do
  command -v $tool >/dev/null || { echo "firstframe_wine.sh: needs $tool" >&2; exit 2; }
done
. "$(dirname "$0")/privatex.sh"
runtime=$(mktemp -d)
xvfb="" pulse="" server=""
export WINEPREFIX=$runtime/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; kill $xvfb $pulse $server 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$runtime"' EXIT
start_private_x "$runtime" -screen 0 1280x1024x24
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
start_private_sound firstframe_wine.sh || exit 1
# One wineserver for every run, as on a desktop where Wine already runs.
wineserver --foreground --persistent &
server=$!
wine wineboot --init >/dev/null 2>&1

# Both programs from one folder, so that each loads the very same DLLs.
cp -r "$stage" "$runtime/app"
cp "$baseline" "$runtime/app/baseline_window.exe"
font=$(winepath -w "$build/fonts/ComicNeue-Bold.otf")

probe=("$build/bench/firstframe_probe" 264 96 146 40 c0c0ff 200)
game=(wine "$runtime/app/ondileta.exe")
base=(wine "$runtime/app/baseline_window.exe" "$font")
"${probe[@]}" "${game[@]}" >/dev/null; "${probe[@]}" "${base[@]}" >/dev/null  # warm the caches
g=() b=() o=()
if [ -z "$other_exe" ]; then
  for n in $(seq "$pairs"); do
    # Each pair starts with the other program than the last, so neither always runs second.
    if ((n % 2)); then
      g+=("$("${probe[@]}" "${game[@]}")"); b+=("$("${probe[@]}" "${base[@]}")")
    else
      b+=("$("${probe[@]}" "${base[@]}")"); g+=("$("${probe[@]}" "${game[@]}")")
    fi
  done
  /usr/bin/python3 "$(dirname "$0")/pair_medians.py" "${g[@]}" -- "${b[@]}"
  exit 0
fi
cp "$other_exe" "$runtime/app/ondileta-other.exe"
other=(wine "$runtime/app/ondileta-other.exe")
"${probe[@]}" "${other[@]}" >/dev/null
for n in $(seq "$pairs"); do
  # Each of the three starts a round in turn.
  case $((n % 3)) in
    0) g+=("$("${probe[@]}" "${game[@]}")"); o+=("$("${probe[@]}" "${other[@]}")"); b+=("$("${probe[@]}" "${base[@]}")") ;;
    1) o+=("$("${probe[@]}" "${other[@]}")"); b+=("$("${probe[@]}" "${base[@]}")"); g+=("$("${probe[@]}" "${game[@]}")") ;;
    2) b+=("$("${probe[@]}" "${base[@]}")"); g+=("$("${probe[@]}" "${game[@]}")"); o+=("$("${probe[@]}" "${other[@]}")") ;;
  esac
done
echo "the game against the baseline:"
/usr/bin/python3 "$(dirname "$0")/pair_medians.py" "${g[@]}" -- "${b[@]}"
echo "the other build against the baseline:"
/usr/bin/python3 "$(dirname "$0")/pair_medians.py" "${o[@]}" -- "${b[@]}"
echo "the game against the other build:"
/usr/bin/python3 "$(dirname "$0")/pair_medians.py" "${g[@]}" -- "${o[@]}"
