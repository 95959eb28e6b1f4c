#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The binary package: its fields, Debian's games layout (the program in /usr/games, its page in
# section 6, the desktop entries to match), the desktop files of the game and of the word maker,
# each under its own id, and the program unpacked from it opening its window, drawn in the system's
# Comic Neue.
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(ls "$out"/ondileta_*.deb)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Debian 13 names a library built with 64-bit time with "t64" after it (libqt6core6t64).
for p in fonts-comic-neue libqt6widgets6 libqt6gui6 libqt6core6 libgif7; do
  grep -qE -- "(^|[ ,|])$p(t64)?( |,|\$)" <<<"$depends" || fail "no dependency on $p"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
for p in qt6-wayland libpulse0; do grep -qw -- "$p" <<<"$recommends" || fail "$p not recommended"; done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
id=io.github.ondileta.Ondileta
words_id=$id.Words
wanted=(./usr/games/ondileta ./usr/share/man/man6/ondileta.6.gz
        ./usr/games/ondileta-words ./usr/share/man/man6/ondileta-words.6.gz
        ./usr/share/ondileta/sets/colours.ondileta
        ./usr/share/doc/ondileta/copyright ./usr/share/doc/ondileta/changelog.Debian.gz)
for app in "$id" "$words_id"; do
  wanted+=("./usr/share/applications/$app.desktop" "./usr/share/metainfo/$app.metainfo.xml"
           "./usr/share/icons/hicolor/scalable/apps/$app.svg")
  for size in 16 24 32 48 64 128 256; do wanted+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app.png"); done
done
wanted+=("./usr/share/applications/$id.Class.desktop")
for f in "${wanted[@]}"; do grep -qx -- "$f" <<<"$files" || fail "missing $f"; done
grep -q '^\./usr/bin/' <<<"$files" && fail "files in /usr/bin: $(grep '^\./usr/bin/' <<<"$files")"
grep -qi 'ComicNeue' <<<"$files" && fail "the package carries a font file: $(grep -i ComicNeue <<<"$files")"

dpkg-deb -x "$deb" "$work/root"
desktop=$work/root/usr/share/applications/$id.desktop
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/p' "$desktop" | grep '^Exec=')
[ "$exec_line" = "Exec=/usr/games/ondileta" ] || fail "the desktop entry says $exec_line"
# Its second action, the practice round, runs the same program.
action_exec=$(sed -n '/^\[Desktop Action practice\]/,$p' "$desktop" | grep '^Exec=')
[ "$action_exec" = "Exec=/usr/games/ondileta --practice" ] || fail "the desktop entry's practice action says $action_exec"
words_exec=$(grep '^Exec=' "$work/root/usr/share/applications/$words_id.desktop")
[ "$words_exec" = "Exec=/usr/games/ondileta-words %f" ] || fail "the word maker's desktop entry says $words_exec"
class_execs=$(grep '^Exec=' "$work/root/usr/share/applications/$id.Class.desktop" | tr '\n' ' ')
[ "$class_execs" = "Exec=/usr/games/ondileta --class Exec=/usr/games/ondileta --class --choose " ] ||
  fail "the class's desktop entry says $class_execs"
mkdir "$work/data"
cp "$work/root/usr/share/applications/"*.desktop "$work/root/usr/share/metainfo/"*.metainfo.xml "$work/data/"
"$here/validate_metadata.sh" "$work/data" || fail "the installed desktop entry or metainfo"
zcat "$work/root/usr/share/man/man6/ondileta.6.gz" | grep -q '^\.TH ONDILETA 6 ' || fail "the manual page is not in section 6"

status=0
/usr/bin/python3 "$here/installed_window.py" "$work/root/usr/games/ondileta" --system-font --artifacts "$out/failures" \
  || status=$?
[ "$status" -eq 77 ] && echo "the window was not checked: tools missing"
[ "$status" -ne 0 ] && [ "$status" -ne 77 ] && fail "the unpacked program's window"
[ "$failed" -eq 0 ] && echo "ok: the package's fields, layout and window"
exit "$failed"
