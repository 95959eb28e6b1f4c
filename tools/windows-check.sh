#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows program under Wine: first the Windows parts of its layers alone, the player,
# the places, the settings, the record's files, the word sets, the word maker's system voice and
# --report (tests/windows/test_systemparts.py),
# and what the program says with no console (tests/windows/test_windowsstart.py), then the installer and the game as a family gets them, in a fresh Wine
# prefix on a private Xvfb with openbox and a PulseAudio null sink: the installer run silently, the
# game played through with the mouse, and the uninstallers (tests/windows/test_installed.py).
#   tools/windows-check.sh [SETUP.exe [PORTABLE.zip]] [CASE...]
# Without an installer it makes both with tools/windows-build.sh. CASEs choose the installer's cases
# by name (Installed.test_05_a_name_is_heard_on_hover), and then the layers' check is left out.
# Beside the game the checks run programs of the Windows build, ONDILETA_WINDOWS_BUILD (default
# build-windows): the layers' check programs, and the answer names drawn as the game draws them; its clips
# are what the sounds are matched to. The round trip through the X server comes from a build for
# this machine in ONDILETA_LINUX_BUILD (default build/), made or brought up to date here.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
linux_build=${ONDILETA_LINUX_BUILD:-$tree/build}
windows_build=${ONDILETA_WINDOWS_BUILD:-$tree/build-windows}
start=$SECONDS

source "$tree/tools/install-missing.sh"
install_missing wine wine64 xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick pulseaudio \
  pulseaudio-utils python3-pil python3-numpy cmake ninja-build

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
installer= zip=
if [ $# -gt 0 ] && [[ $1 == *.exe ]]; then installer=$(absolute "$1"); shift; fi
if [ $# -gt 0 ] && [[ $1 == *.zip ]]; then zip=$(absolute "$1"); shift; fi
if [ -z "$installer" ]; then
  log=$(mktemp)
  "$tree/tools/windows-build.sh" | tee "$log"
  installer=$(tail -n 2 "$log" | head -n 1)
  zip=$(tail -n 1 "$log")
  rm -f "$log"
fi
[ -f "$installer" ] || { echo "no installer at $installer" >&2; exit 2; }
zip_args=()
[ -n "$zip" ] && zip_args=(--zip "$zip")

if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S "$tree" -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
fi
cmake --build "$linux_build" -j"$(nproc)" --target x11_roundtrip >/dev/null
cmake --build "$windows_build/game" -j"$(nproc)" --target captiontool ondileta-soundcheck ondileta-filescheck \
  ondileta-setscheck ondileta-voicecheck ondileta-detached >/dev/null

# The checks read what the program says in English, as the Linux tests do: under Wine too, a
# language the environment names speaks before Windows' own.
export LANGUAGE=en LC_ALL=C.UTF-8
status=0
if [ $# -eq 0 ]; then
  # The Windows parts of the layers, through the Windows build's own check programs: the player
  # into the null sink, the places, the settings and the record's files, the word sets, and
  # --report's browser.
  echo "windows-check: the player, the files, the word sets, the system voice and the report under Wine"
  PYTHONPATH=$tree/tests /usr/bin/python3 -B "$tree/tests/windows/test_systemparts.py" \
    --checks "$windows_build/game/tests/windows" --stage "$windows_build/stage" \
    --sounds "$windows_build/game/sounds" || status=$?
  # What the program says with no console, and where, in a bare prefix of its own.
  echo "windows-check: the program's words under Wine"
  PYTHONPATH=$tree/tests /usr/bin/python3 -B "$tree/tests/windows/test_windowsstart.py" \
    --program "$windows_build/stage/ondileta.exe" \
    --detached "$windows_build/game/tests/windows/ondileta-detached.exe" || { s=$?; [ $status -ne 0 ] || status=$s; }
fi
echo "windows-check: the installer and the game under Wine"
version=$(sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9][0-9.]*).*/\1/p' "$tree/CMakeLists.txt" | head -n 1)
PYTHONPATH=$tree/tests /usr/bin/python3 -B "$tree/tests/windows/test_installed.py" --installer "$installer" "${zip_args[@]}" \
  --version "$version" --roundtrip "$linux_build/tests/x11_roundtrip" \
  --captiontool "$windows_build/game/captiontool.exe" --sounds "$windows_build/game/sounds" \
  --artifacts "$windows_build/wine-failures" "$@" || { s=$?; [ $status -ne 0 ] || status=$s; }
echo "windows-check: $(( SECONDS - start )) s, status $status"
exit $status
