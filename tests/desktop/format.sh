#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file of the tree follows .clang-format, as clang-format 14 (Debian 12's) reads it; a
# file the generator writes (its first lines say "do not edit") is left as it comes. Another
# version formats some lines otherwise, so without version 14 the check is skipped.
#   format.sh SOURCE_DIR       the tree's files: git's where it is a checkout, else every one there
set -uo pipefail
source=$1
tool=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    tool=$candidate
    break
  fi
done
[ -n "$tool" ] || { echo "clang-format 14 is missing"; exit 77; }
[ -f "$source/.clang-format" ] || { echo "$source has no .clang-format"; exit 1; }
cd "$source" || exit 1
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
  list() { git ls-files -z -- '*.cpp' '*.h'; }
else
  list() { find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0; }
fi
bad=0
while IFS= read -r -d '' file; do
  head -n 4 "$file" | grep -q 'do not edit' && continue
  if ! "$tool" --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file does not follow .clang-format: $tool -i '$file'"
    "$tool" --dry-run "$file" 2>&1 | head -n 6
    bad=1
  fi
done < <(list)
exit $bad
