#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the copyright and licence lines that `reuse lint` reads at the top of each source file that
# lacks them, in the file's own comment syntax:
#   tools/spdx-headers.sh [FILE...]     the named files, or every file of the tree that git does not ignore
# A file that has them already is left as it is, so running it again changes nothing. Files that
# cannot carry a comment (pictures, the Debian packaging, the README's Markdown) are covered by
# .reuse/dep5 instead, and are skipped here.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd -P)
# Files named on the command line are found from where it was given, and then seen from the top.
files=()
for f in "$@"; do
  [ -f "$f" ] || { echo "spdx-headers.sh: no such file: $f" >&2; exit 1; }
  files+=("$(realpath --relative-to="$top" "$f")")
done
cd "$top"
# A file half written when something fails is taken away; the file itself is left as it was.
tmp=
trap '[ -z "$tmp" ] || rm -f "$tmp"' EXIT

holder="2026 The Ondileta developers"
# Written in two halves so that the REUSE tool does not read this script's own words as a licence.
copyright_tag="SPDX-FileCopyright""Text:"
license_tag="SPDX-License""-Identifier:"

# The licence of a file, as debian/copyright gives it: the AppStream metadata is free for software
# centres to take; the rest is the program's.
license_of() {
  case "$1" in
    *.metainfo.xml) echo CC0-1.0 ;;
    *) echo GPL-3.0-or-later ;;
  esac
}

# How the file's comments are written: "line PREFIX" for a comment on each line, "xml", or "skip"
# for a file left to .reuse/dep5. (The first lines are read into variables, not piped to grep, whose
# early exit could fail the pipe and take a header for missing.)
syntax_of() {
  local first
  first=$(head -n 1 "$1")
  case "$1" in
    debian/* | LICENSES/* | .reuse/* | *.md | *.png | *.gif | *.ico | *.json | *.wav | *.otf) echo skip ;;
    *.cpp | *.h) echo "line // " ;;
    *.svg | *.xml) echo "xml" ;;
    *.6) echo 'line .\" ' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.py | *.supp | *.desktop | .gitignore | .git-blame-ignore-revs | .clang-format) echo "line # " ;;
    # A table takes the header only where its reader already skips comment lines.
    *.tsv) if [[ $first == "#"* ]]; then echo "line # "; else echo skip; fi ;;
    *)
      # A script without an extension says what it is on its first line.
      if [[ $first =~ ^#!.*(sh|bash|python3?)( |$) ]]; then echo "line # "; else echo skip; fi ;;
  esac
}

# The number of lines at the top that must stay first: a shebang, an editor's or Python's "-*-" or
# coding line (Python reads it only on the first two lines), an XML declaration.
kept_lines() {
  local file=$1 n=0 line
  line=$(head -n 1 "$file")
  [[ $line == "#!"* || $line == "<?xml"* ]] && n=1
  line=$(sed -n "$((n + 1))p" "$file")
  [[ $line == *"-*-"* || $line =~ coding[:=] ]] && n=$((n + 1))
  echo "$n"
}

add_header() {
  local file=$1 syntax license keep block
  syntax=$(syntax_of "$file")
  [ "$syntax" = skip ] && return 0
  # Already stated near the top: nothing to do.
  [[ $(head -n 12 "$file") == *"$license_tag"* ]] && return 0
  license=$(license_of "$file")
  if [ "$syntax" = xml ]; then
    block="<!-- $copyright_tag $holder -->"$'\n'"<!-- $license_tag $license -->"
  else
    local prefix=${syntax#line }
    block="$prefix$copyright_tag $holder"$'\n'"$prefix$license_tag $license"
  fi
  keep=$(kept_lines "$file")
  tmp=$(mktemp "$file.XXXXXX")
  {
    [ "$keep" -gt 0 ] && head -n "$keep" "$file"
    printf '%s\n' "$block"
    tail -n +"$((keep + 1))" "$file"
  } >"$tmp"
  # The file keeps its mode (scripts stay executable).
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
  tmp=
  echo "$file"
}

if [ ${#files[@]} -gt 0 ]; then
  for f in "${files[@]}"; do add_header "$f"; done
else
  git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -f "$f" ] && [ ! -L "$f" ] && add_header "$f"
  done
fi
exit 0
