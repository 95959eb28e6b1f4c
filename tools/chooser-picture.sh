#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/chooser.png, the title screen with its choice of word sets, from the window on Qt's
# offscreen platform, by the window test that checks the same picture.
#   tools/chooser-picture.sh [BUILD]    BUILD: the build tree with the tests (build by default)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
QT_QPA_PLATFORM=offscreen ONDILETA_CHOOSER_PICTURE="$PWD/docs/chooser.png" \
  "$build/tests/game_tests" --gtest_filter=SetChooserTest.ThePictureOfTheChooser >/dev/null
echo "docs/chooser.png"
