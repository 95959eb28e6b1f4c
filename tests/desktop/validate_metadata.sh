#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each program's desktop entry and AppStream metainfo (the game's, the word maker's) pass their
# validators, and carry each language's translations (given po/LINGUAS); the game's entry's second
# action is the practice round, and the word maker's opens the set it is given. The teacher's entry
# for the class's page, the game's program under the game's icon, has no metainfo of its own.
set -euo pipefail
data=$1 linguas=${2:-}
# Each entry: its id, its program, its icon, and the paragraphs of its metainfo's description (-:
# no metainfo).
programs=(
  "io.github.ondileta.Ondileta ondileta io.github.ondileta.Ondileta 4"
  "io.github.ondileta.Ondileta.Words ondileta-words io.github.ondileta.Ondileta.Words 2"
  "io.github.ondileta.Ondileta.Class ondileta io.github.ondileta.Ondileta -"
)
# The project has no public home yet, so the metainfo names no homepage: AppStream 1.0 (Debian 13)
# warns of that, and the warning is taken as a note; the validators before it do not know the tag.
validate_metainfo() {
  local report
  if ! report=$(appstreamcli validate --no-net --override=url-homepage-missing=info "$1" 2>&1); then
    if grep -q "not recognized" <<<"$report"; then
      appstreamcli validate --no-net "$1"
      return
    fi
    echo "$report"
    return 1
  fi
  echo "$report"
}
for row in "${programs[@]}"; do
  read -r id program icon paragraphs <<<"$row"
  desktop=$data/$id.desktop metainfo=$data/$id.metainfo.xml
  desktop-file-validate "$desktop"
  entry=$(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/p' "$desktop")
  grep -q "^Icon=$icon$" <<<"$entry" || { echo "$id: its icon is not $icon"; exit 1; }
  grep -qE "^Exec=(.*/)?$program( |$)" <<<"$entry" || { echo "$id: it does not start $program"; exit 1; }
  if [ "$paragraphs" = - ]; then
    [ ! -e "$metainfo" ] || { echo "$id: a metainfo of its own"; exit 1; }
  else
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
      { echo "$id: the metainfo does not launch its entry"; exit 1; }
  fi
  if [ -n "$linguas" ]; then
    while read -r code; do
      [[ -z $code || $code == \#* || $code == en ]] && continue
      for key in Name GenericName Comment Keywords; do
        grep -qF "$key[$code]=" "$desktop" || { echo "$id: the desktop entry has no $key[$code]"; exit 1; }
      done
      # Debian 12's msgfmt (0.21) writes the gettext code (pt_BR, ca@valencia), Debian 13's (0.23)
      # the XML language tag (pt-BR, ca-valencia).
      tag=${code//[_@]/-}
      [ "$paragraphs" = - ] && continue
      grep -qE "<summary xml:lang=\"($code|$tag)\">" "$metainfo" || { echo "$id: the metainfo has no summary in $code"; exit 1; }
      [ "$(grep -cE "<p xml:lang=\"($code|$tag)\">" "$metainfo")" -eq "$paragraphs" ] ||
        { echo "$id: the metainfo's description is not whole in $code"; exit 1; }
    done <"$linguas"
  fi
  [ "$paragraphs" = - ] || validate_metainfo "$metainfo"
done
# The game's second action starts a practice round ("Repasar").
game=$data/io.github.ondileta.Ondileta.desktop
action=$(sed -n '/^\[Desktop Action practice\]/,/^\[/p' "$game")
grep -q '^Actions=practice;$' "$game"
grep -q '^Name\[es\]=Repasar$' <<<"$action"
grep -q '^Exec=.*ondileta --practice$' <<<"$action"
# The word maker opens the set it is given, as its command line does.
grep -qE '^Exec=.*ondileta-words %f$' "$data/io.github.ondileta.Ondileta.Words.desktop"
# The teacher's entry is "Ondileta: clase" in Spanish; it makes the class's page from the folder
# kept, or chosen the first time, and its action asks for the folder again.
class=$data/io.github.ondileta.Ondileta.Class.desktop
grep -q '^Name\[es\]=Ondileta: clase$' "$class"
grep -q '^Actions=choose;$' "$class"
grep -qE '^Exec=(.*/)?ondileta --class$' <(sed -n '/^\[Desktop Entry\]/,/^\[Desktop Action/p' "$class")
grep -qE '^Exec=(.*/)?ondileta --class --choose$' <(sed -n '/^\[Desktop Action choose\]/,/^\[/p' "$class")
