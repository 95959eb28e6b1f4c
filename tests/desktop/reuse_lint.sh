#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file in the tree says who holds it and under which licence, as the REUSE tool reads it: a
# header (tools/spdx-headers.sh puts it on a new file), .reuse/dep5, and the texts in LICENSES/.
set -uo pipefail
source=$1
command -v reuse >/dev/null || { echo "reuse is missing"; exit 77; }
# Outside a git checkout (a release tarball) the tool would read the build folders as sources too.
git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout"; exit 77; }
reuse --root "$source" lint
