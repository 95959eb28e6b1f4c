#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 or 13 machine for Ondileta and builds it:
#   ./build.sh play [OPTION...]   builds the game and starts it, with the options given
#                                 (./build.sh play --player Ana)
#   ./build.sh test   builds everything and runs every test
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the game needs.
play_packages=(build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgif-dev libimagequant-dev
               libxcb1-dev libpulse-dev libzip-dev libsndfile1-dev fonts-comic-neue festival festvox-us-slt-hts qt6-multimedia-dev
               gettext qt6-l10n-tools)
# What the tests and the benchmarks need besides: the test and benchmark libraries, private X
# servers, a window manager and a compositor, a sound server and a recogniser, the package tools,
# a browser and a reader of the PDFs it prints.
test_packages=(libgtest-dev googletest libbenchmark-dev
               xvfb xauth openbox xdotool x11-utils x11-apps x11-xserver-utils imagemagick python3-pil
               libxcb-shape0-dev libxcb-xfixes0-dev desktop-file-utils appstream dpkg-dev debhelper libfontconfig-dev file weston qt6-wayland
               lintian groff-base pocketsphinx pocketsphinx-en-us espeak-ng sox pulseaudio pulseaudio-utils python3-numpy python3-jsonschema
               chromium poppler-utils tidy reuse clang-format)

source tools/install-missing.sh

# The real-window tests each run a server or two and the program, and spend most of their time
# waiting on them: one more at once than there are cores, up to six.
cores=$(nproc)
windows_at_once=$(( cores + 1 > 6 ? 6 : cores + 1 ))

configure_and_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

case "${1:-}" in
  play)
    install_missing "${play_packages[@]}"
    configure_and_build build -DBUILD_TESTING=OFF -DONDILETA_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF
    shift
    exec build/src/ondileta "$@"
    ;;
  test)
    install_missing "${play_packages[@]}" "${test_packages[@]}"
    # A warning fails the tests' builds, so that none comes back on either Debian's compiler and Qt.
    configure_and_build build -DBUILD_TESTING=ON -DONDILETA_BENCHMARKS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    ctest --test-dir build --output-on-failure -j"$(nproc)" -LE realwindow
    # The real-window and sound tests each run an X server, a window manager or a compositor, a
    # sound server and a recogniser of their own: a few at a time, so that none waits long on the others.
    ctest --test-dir build --output-on-failure -j"$windows_at_once" -L realwindow
    # The same tests once more on a build that checks every memory access and undefined step.
    configure_and_build build-sanitize -DBUILD_TESTING=ON -DONDILETA_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    # Leaks are checked too, at every exit, the exit mark's included; tests/lsan.supp names what the
    # libraries below the game keep to the end, so that any leak of ours fails the run.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -LE realwindow
    ctest --test-dir build-sanitize --output-on-failure -j"$windows_at_once" -L realwindow
    ;;
  *)
    echo "usage: $0 play [OPTION...] | test" >&2
    exit 2
    ;;
esac
