#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release tarball, ondileta_VERSION.orig.tar.xz with one folder ondileta-VERSION/, from a
# tag or commit, without debian/ (the Debian packaging travels beside it, not in it):
#   tools/release-tarball.sh [REF] [DIR]      from REF (default HEAD) into DIR (default .)
#   tools/release-tarball.sh --worktree [DIR] from the tree as it is now, uncommitted files too
# The same REF gives the same bytes, whoever makes it and wherever: git archive's entries in git's
# own sorted order, each dated with the commit's time and owned by root, modes 0644 or 0755, and xz
# with fixed settings on one thread. The tree as it is now is packed the same way, dated with HEAD.
# Prints the tarball's path.
set -euo pipefail
export LC_ALL=C
worktree=0
if [ "${1:-}" = --worktree ]; then worktree=1; shift; ref=; else ref=${1:-HEAD}; shift || true; fi
dir=${1:-.}
tree=$(cd "$(dirname "$0")/.." && pwd)
git=(git -C "$tree" -c core.autocrlf=false -c tar.umask=022)

# The version is the project's own, as the build reads it.
project_version() { sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9][0-9.]*).*/\1/p' | head -n 1; }
if [ "$worktree" = 1 ]; then
  version=$(project_version <"$tree/CMakeLists.txt")
else
  "${git[@]}" rev-parse --verify --quiet "$ref^{commit}" >/dev/null || { echo "no commit or tag $ref" >&2; exit 2; }
  version=$("${git[@]}" show "$ref:CMakeLists.txt" | project_version)
fi
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 2; }
top=ondileta-$version
mkdir -p "$dir"
tarball=$(cd "$dir" && pwd)/ondileta_$version.orig.tar.xz
xz_fixed() { xz --format=xz -6 --check=crc64 --threads=1 -c; }

partial=$tarball.partial
trap 'rm -f "$partial"' EXIT
if [ "$worktree" = 0 ]; then
  "${git[@]}" archive --format=tar --prefix="$top/" "$ref" -- . ':(exclude)debian' | xz_fixed >"$partial"
else
  if "${git[@]}" rev-parse --git-dir >/dev/null 2>&1; then
    when=$("${git[@]}" log -1 --format=%ct HEAD)
    # The files git knows and the new ones it does not ignore, less those deleted since.
    list() { "${git[@]}" ls-files -z --cached --others --exclude-standard \
               | (cd "$tree" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done); }
  else
    when=${SOURCE_DATE_EPOCH:-$(cd "$tree" && find . -type f -printf '%T@\n' | sort -n | tail -n 1 | cut -d. -f1)}
    list() { (cd "$tree" && find . \( -path ./.git -o -path './build*' -o -path './obj-*' \) -prune -o -type f -printf '%P\0'); }
  fi
  list | grep -zv '^debian/' | sort -z \
    | tar -C "$tree" --null --no-recursion --format=pax \
        --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
        --mtime="@$when" --owner=0 --group=0 --numeric-owner --mode=u+rw,go-w,a+rX \
        --transform="s,^,$top/," -cf - --files-from=- \
    | xz_fixed >"$partial"
fi
mv -f "$partial" "$tarball"
echo "$tarball"
