#!/usr/bin/env bash
# The .deb: Debian runtime dependencies, the desktop files under one id, and a program that
# starts from the unpacked tree.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libgif7; do
  grep -q "$lib" <<<"$depends" || { echo "missing dependency $lib"; exit 1; }
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -qw qt6-wayland <<<"$recommends" || { echo "qt6-wayland not recommended"; exit 1; }
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/ondileta ./usr/share/applications/io.github.ondileta.Ondileta.desktop \
         ./usr/share/metainfo/io.github.ondileta.Ondileta.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/io.github.ondileta.Ondileta.svg \
         ./usr/share/icons/hicolor/48x48/apps/io.github.ondileta.Ondileta.png; do
  grep -qx "$f" <<<"$files" || { echo "missing $f"; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp "$work/root/usr/bin/ondileta" &
pid=$!
sleep 2
kill -0 "$pid" || { echo "the installed program did not keep running"; exit 1; }
echo "the installed program runs"
