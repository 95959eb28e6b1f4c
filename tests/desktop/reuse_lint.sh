#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file in the tree says who holds it and under which licence, as the REUSE tool reads it: a
# header (tools/spdx-headers.sh puts it on a new file), .reuse/dep5, and the texts in LICENSES/.
set -uo pipefail
source=$1
command -v reuse >/dev/null || { echo "reuse is missing"; exit 77; }
# Only a git checkout of its own tells the sources from what a build left beside them: not a release
# tarball, nor one unpacked inside another checkout.
top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)
[ -n "$top" ] && [ "$top" -ef "$source" ] || { echo "$source is not a git checkout of its own"; exit 77; }
reuse --root "$source" lint
