#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every language's po file passes msgfmt --check with nothing untranslated or fuzzy (English
# translates the terminal's texts alone, Spanish the desktop's alone), names its team and asks for
# a native speaker's review; the template is the code's; and a play word that is not five letters
# is refused by the build, which keeps JUGAR.
#   tests/language/catalogues.sh SOURCE_DIR LCONVERT
set -uo pipefail
source=$1 lconvert=$2
po=$source/po
failed=0
fail() { echo "$*"; failed=1; }
statistics() { msgfmt --check --statistics -o /dev/null "$@" 2>&1; }
while read -r code; do
  [[ -z $code || $code == \#* ]] && continue
  file=$po/$code.po
  [ -f "$file" ] || { fail "$code: po/$code.po is missing"; continue; }
  case $code in
    en) counted=$(msggrep --msgctxt -e '^message$' -e '^help$' "$file" | statistics -) ;;
    es) counted=$(msggrep --invert-match --msgctxt -e '.' "$file" | statistics -) ;;
    *) counted=$(statistics "$file") ;;
  esac
  echo "$code: $counted"
  grep -qE 'untranslated|fuzzy|error' <<<"$counted" && fail "$code: not every text is translated"
  grep -q '^"Language-Team: [A-Z]' "$file" || fail "$code: no Language-Team"
  grep -q "native speaker's review is welcome" "$file" || fail "$code: no word welcoming a native speaker's review"
done <"$po/LINGUAS"
# The template holds what the code, the desktop entry and the metainfo hold now. The desktop
# entry's line numbers are left out of the comparison: Debian 12's xgettext (0.21) counts them one
# more than Debian 13's (0.23) does.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
comparable() { sed -E 's/^(#: .*\.desktop):[0-9]+$/\1/' "$1"; }
if "$source/tools/update-po.sh" --pot "$work/code.pot" \
   && ! diff -q <(comparable "$po/ondileta.pot") <(comparable "$work/code.pot") >/dev/null; then
  fail "po/ondileta.pot is not the code's: run tools/update-po.sh"
  diff -u <(comparable "$po/ondileta.pot") <(comparable "$work/code.pot") | head -20
fi
# A play word of four letters, or six, is refused, and the cloth keeps the Spanish.
for word in JOKO JOGARE; do
  sed "/^msgctxt \"play word\"/,/^msgstr/ s/^msgstr \".*\"/msgstr \"$word\"/" "$po/gl.po" >"$work/xx.po"
  grep -q "msgstr \"$word\"" "$work/xx.po" || { fail "the fixture has no play word $word"; continue; }
  said=$(sh "$source/cmake/pocatalogue.sh" "$work/xx.po" "$work/xx.qm" "$lconvert" 2>&1) || fail "the catalogue with $word was not made"
  grep -q "not five letters" <<<"$said" || fail "$word was not refused: $said"
  "$lconvert" -i "$work/xx.qm" -o "$work/xx.ts"
  grep -q "<translation>$word</translation>" "$work/xx.ts" && fail "$word went into the catalogue"
  grep -q "<translation>Erros</translation>" "$work/xx.ts" || fail "the rest of the catalogue was lost with $word"
done
[ $failed -eq 0 ] && echo "every catalogue is whole, and a play word of other than five letters is refused"
exit $failed
