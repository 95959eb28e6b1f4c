#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a folder of the Windows program (ondileta.exe and the DLLs it loads) as the portable zip and
# the NSIS installer, the same bytes whoever makes them and wherever:
#   tools/windows-package.sh STAGE OUTDIR [ICON]
# writes OUTDIR/ondileta-VERSION-windows-x64.zip and OUTDIR/ondileta-VERSION-setup-x64.exe and
# prints their paths, the installer's then the zip's. Dates come from SOURCE_DATE_EPOCH, by default
# the time of the tree's last commit; entries go in sorted order with fixed modes. ICON, the
# program's .ico, is the installer's and the uninstaller's too (NSIS's own without it).
set -euo pipefail
export LC_ALL=C
tree=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 STAGE OUTDIR [ICON]" >&2; exit 2; }
stage=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
[ -f "$stage/ondileta.exe" ] || { echo "no ondileta.exe in $stage" >&2; exit 2; }
command -v makensis >/dev/null || { echo "makensis is missing (Debian's nsis)" >&2; exit 2; }

version=$(sed -nE 's/^project\([A-Za-z]+ VERSION ([0-9][0-9.]*).*/\1/p' "$tree/CMakeLists.txt" | head -n 1)
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 2; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$tree" log -1 --format=%ct 2>/dev/null || echo 315532800)
fi
export SOURCE_DATE_EPOCH
zip=$out/ondileta-$version-windows-x64.zip
installer=$out/ondileta-$version-setup-x64.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files and folders of the stage, in one order whatever the file system's.
(cd "$stage" && find . -mindepth 1 -type f -printf '%P\n' | sort) >"$work/files"
(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | sort) >"$work/folders"

# The zip: one folder Ondileta/ with the program in it, each entry dated SOURCE_DATE_EPOCH (zip
# keeps local time of no zone: it is written as UTC), folders 0755 and files 0644.
/usr/bin/python3 - "$stage" "$work/files" "$work/folders" "$zip.partial" <<'PY'
import os, sys, time, zipfile
stage, files, folders, target = sys.argv[1:]
when = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]  # zip begins in 1980
def entry(name, mode):
    info = zipfile.ZipInfo("Ondileta/" + name, when)
    info.create_system = 3
    info.external_attr = mode << 16
    return info
names = [("", None)] + [(d + "/", None) for d in open(folders).read().split("\n") if d] \
        + [(f, f) for f in open(files).read().split("\n") if f]
with zipfile.ZipFile(target, "w") as z:
    for name, path in sorted(names):
        if path is None:
            info = entry(name, 0o40755)
            info.external_attr |= 0x10  # the MS-DOS folder flag
            z.writestr(info, b"")
        else:
            info = entry(name, 0o100644)
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(stage, path), "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
PY
mv -f "$zip.partial" "$zip"

# The installer: its files named one by one in sorted order (makensis would walk a folder in the
# file system's order), the uninstaller's Delete lines from the same list, and the installed size.
nsis_path() { printf '%s' "$1" | sed 's,/,\\,g'; }
{
  prev=-
  while IFS= read -r f; do
    dir=$(dirname "$f"); [ "$dir" = . ] && dir=
    if [ "$dir" != "$prev" ]; then
      echo "SetOutPath \"\$INSTDIR${dir:+\\$(nsis_path "$dir")}\""
      prev=$dir
    fi
    echo "File \"$stage/$f\""
  done <"$work/files"
  echo "SetOutPath \"\$INSTDIR\""
} >"$work/install.nsh"
{
  while IFS= read -r f; do echo "Delete \"\$INSTDIR\\$(nsis_path "$f")\""; done <"$work/files"
  # Deepest first, and only when emptied.
  sort -r "$work/folders" | while IFS= read -r d; do echo "RMDir \"\$INSTDIR\\$(nsis_path "$d")\""; done
} >"$work/uninstall.nsh"
size_kb=$(cd "$stage" && tr '\n' '\0' <"$work/files" | xargs -0 stat -c %s | awk '{ n += $1 } END { print int((n + 1023) / 1024) }')
icon=()
[ -n "${3:-}" ] && icon=(-DICON="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")")
makensis -V2 -NOCD -DVERSION="$version" -DOUTFILE="$installer.partial" -DSIZE_KB="$size_kb" \
  -DINSTALL_FILES="$work/install.nsh" -DUNINSTALL_FILES="$work/uninstall.nsh" "${icon[@]}" \
  "$tree/packaging/windows/ondileta.nsi" >"$work/makensis.log" 2>&1 \
  || { cat "$work/makensis.log" >&2; exit 1; }
mv -f "$installer.partial" "$installer"
echo "$installer"
echo "$zip"
