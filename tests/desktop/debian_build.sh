#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages as a sponsor would, from the release tarball with
# debian/ beside it (the tree as it is now), but with nocheck: the tests run beside this one. The
# packages and the tarball land in OUT for the tests after it.
set -euo pipefail
src=$1 out=$2
for tool in dpkg-buildpackage dh xz; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (dpkg-dev, debhelper, xz-utils)"; exit 77; }
done
rm -rf "$out"
package=$("$src/tools/debian-source-tree.sh" --worktree "$out")
cd "$package"
if ! DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc >"$out/build.log" 2>&1; then
  tail -n 80 "$out/build.log"
  echo "dpkg-buildpackage failed; the whole log is $out/build.log"
  exit 1
fi
cd "$out"
rm -rf "$package"
ls -l -- *.orig.tar.* *.debian.tar.* *.dsc *.deb *.changes
