#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the Debian source package's tree as a sponsor gets it: the release tarball, and beside
# it the tarball unpacked with debian/ added, ready for dpkg-buildpackage.
#   tools/debian-source-tree.sh [REF] DIR       the tarball and debian/ of REF (a tag or commit)
#   tools/debian-source-tree.sh --worktree DIR  the tree as it is now, uncommitted files too
# Makes DIR/ondileta_VERSION.orig.tar.xz and DIR/ondileta-VERSION/, and prints the folder.
set -euo pipefail
if [ $# -eq 2 ]; then from=$1 dir=$2; elif [ $# -eq 1 ]; then from=HEAD dir=$1; else
  echo "usage: $0 [REF|--worktree] DIR" >&2; exit 2
fi
tree=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
orig=$("$tree/tools/release-tarball.sh" "$from" "$dir")
version=${orig##*/ondileta_}
top=ondileta-${version%.orig.tar.xz}
rm -rf "${dir:?}/$top"
tar -C "$dir" -xJf "$orig"
if [ "$from" != --worktree ]; then
  git -C "$tree" archive --format=tar "$from" debian | tar -C "$dir/$top" -xf -
elif git -C "$tree" rev-parse --git-dir >/dev/null 2>&1; then
  # What git knows of debian/ and what it does not ignore there: no build left in the tree.
  git -C "$tree" ls-files -z --cached --others --exclude-standard -- debian \
    | (cd "$tree" && tar --null --ignore-failed-read -cf - --files-from=-) | tar -C "$dir/$top" -xf -
else
  tar -C "$tree" --exclude=debian/.debhelper --exclude=debian/ondileta --exclude=debian/ondileta-dbgsym \
    --exclude=debian/files --exclude='debian/*.substvars' --exclude=debian/debhelper-build-stamp \
    -cf - debian | tar -C "$dir/$top" -xf -
fi
echo "$dir/$top"
