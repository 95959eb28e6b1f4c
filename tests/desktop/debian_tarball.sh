#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The release tarball that the Debian package is built from: named ondileta_VERSION.orig.tar.xz
# with one folder ondileta-VERSION/, holding the commit's files and no debian/, every entry dated
# with the commit; the same bytes whoever makes it, with whatever umask, time zone and file dates;
# the tree as it is now packed the same way; and a build that configures from it, without debian/.
set -uo pipefail
src=$1
command -v xz >/dev/null || { echo "skipped: no xz (xz-utils)"; exit 77; }
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || { echo "skipped: $src is not a git tree"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
version=$(sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9.]+).*/\1/p' "$src/CMakeLists.txt")
name=ondileta_$version.orig.tar.xz top=ondileta-$version

# A clone, with the tree as it is now committed in it (so that uncommitted changes are checked
# too), whose files can be redated here.
git clone -q --no-hardlinks "$src" "$work/clone" || exit 1
git -C "$src" ls-files -z --cached --others --exclude-standard \
  | (cd "$src" && tar --null --ignore-failed-read -cf - --files-from=-) | tar -C "$work/clone" -xf - || exit 1
git -C "$work/clone" add -A && git -C "$work/clone" -c user.name=test -c user.email=test@ondileta.invalid \
  commit -q --allow-empty -m "The tree as it is now" || exit 1
when=$(git -C "$work/clone" log -1 --format=%ct HEAD)

# From HEAD twice, by other users' habits: another umask, time zone, locale and folder.
made=$("$work/clone/tools/release-tarball.sh" HEAD "$work/one") || fail "release-tarball.sh HEAD"
[ "$made" = "$work/one/$name" ] || fail "the tarball is \"$made\", not $name"
(cd / && umask 077 && TZ='<+14>-14' LANG=es_ES.UTF-8 "$work/clone/tools/release-tarball.sh" HEAD "$work/two" >/dev/null) \
  || fail "release-tarball.sh HEAD, the second time"
cmp -s "$work/one/$name" "$work/two/$name" || fail "two tarballs of HEAD differ"

# Its contents: every file of the commit but debian/, under one folder, dated with the commit.
git -C "$work/clone" ls-tree -r --name-only HEAD | grep -v '^debian/' | sed "s,^,$top/," | sort >"$work/wanted"
tar -tJf "$work/one/$name" | grep -v '/$' | sort >"$work/listed"
diff "$work/wanted" "$work/listed" >"$work/diff" || { fail "the tarball's files are not the commit's:"; head -n 20 "$work/diff"; }
tar -tJf "$work/one/$name" | grep -v "^$top/" | head -n 5 | sed 's/^/  outside the folder: /' | grep . && fail "entries outside $top/"
tar --full-time -tvJf "$work/one/$name" | awk '{print $4 " " $5}' | sort -u >"$work/dates"
[ "$(cat "$work/dates")" = "$(TZ=UTC date -d "@$when" '+%Y-%m-%d %H:%M:%S')" ] \
  || fail "entries dated otherwise than the commit: $(tr '\n' ' ' <"$work/dates")"

# The tree as it is now: the clone with its files redated and their modes loosened, packed twice,
# gives the same bytes, and the same files, modes and dates as the tarball of HEAD.
"$work/clone/tools/release-tarball.sh" --worktree "$work/three" >/dev/null || fail "release-tarball.sh --worktree"
(cd "$work/clone" && git ls-files -z | xargs -0 touch -d '2001-02-03 04:05' && git ls-files -z | xargs -0 chmod g+w)
(umask 077 && TZ=Asia/Tokyo "$work/clone/tools/release-tarball.sh" --worktree "$work/four" >/dev/null) \
  || fail "release-tarball.sh --worktree, the second time"
cmp -s "$work/three/$name" "$work/four/$name" || fail "two tarballs of the same tree differ"
for t in one three; do
  mkdir "$work/x-$t" && tar -C "$work/x-$t" -xJf "$work/$t/$name"
  (cd "$work/x-$t" && find . -type f -printf '%m %TY-%Tm-%Td %P\n' | sort) >"$work/files-$t"
done
diff -r "$work/x-one" "$work/x-three" >/dev/null || fail "the tree packed as it is differs from HEAD's tarball"
diff "$work/files-one" "$work/files-three" >"$work/diff" || { fail "modes or dates differ:"; head -n 10 "$work/diff"; }

# The release tarball is a source tree of its own: it configures without debian/.
if [ -d "$work/x-one/$top" ]; then
  cmake -S "$work/x-one/$top" -B "$work/build" -DBUILD_TESTING=OFF -DONDILETA_BENCHMARKS=OFF >"$work/configure.log" 2>&1 \
    || { fail "the release tarball does not configure:"; tail -n 20 "$work/configure.log"; }
fi
[ "$failed" -eq 0 ] && echo "ok: $name, $(stat -c %s "$work/one/$name") bytes, sha256 $(sha256sum <"$work/one/$name" | cut -c1-16)…"
exit "$failed"
