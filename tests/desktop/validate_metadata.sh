#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the AppStream metainfo pass their validators, and carry each language's
# translations (given po/LINGUAS); the entry's second action is the practice round.
set -euo pipefail
data=$1 linguas=${2:-}
desktop-file-validate "$data/io.github.ondileta.Ondileta.desktop"
# Its second action starts a practice round ("Repasar").
action=$(sed -n '/^\[Desktop Action practice\]/,/^\[/p' "$data/io.github.ondileta.Ondileta.desktop")
grep -q '^Actions=practice;$' "$data/io.github.ondileta.Ondileta.desktop"
grep -q '^Name\[es\]=Repasar$' <<<"$action"
grep -q '^Exec=.*ondileta --practice$' <<<"$action"
metainfo=$data/io.github.ondileta.Ondileta.metainfo.xml
if [ -n "$linguas" ]; then
  while read -r code; do
    [[ -z $code || $code == \#* || $code == en ]] && continue
    for key in Name GenericName Comment Keywords; do
      grep -qF "$key[$code]=" "$data/io.github.ondileta.Ondileta.desktop" ||
        { echo "the desktop entry has no $key[$code]"; exit 1; }
    done
    # Debian 12's msgfmt (0.21) writes the gettext code (pt_BR, ca@valencia), Debian 13's (0.23)
    # the XML language tag (pt-BR, ca-valencia).
    tag=${code//[_@]/-}
    grep -qE "<summary xml:lang=\"($code|$tag)\">" "$metainfo" || { echo "the metainfo has no summary in $code"; exit 1; }
    [ "$(grep -cE "<p xml:lang=\"($code|$tag)\">" "$metainfo")" -eq 4 ] || { echo "the metainfo's description is not whole in $code"; exit 1; }
  done <"$linguas"
fi
# The project has no public home yet, so the metainfo names no homepage: AppStream 1.0 (Debian 13)
# warns of that, and the warning is taken as a note; the validators before it do not know the tag.
if ! report=$(appstreamcli validate --no-net --override=url-homepage-missing=info "$metainfo" 2>&1); then
  if grep -q "not recognized" <<<"$report"; then
    appstreamcli validate --no-net "$metainfo"
    exit
  fi
  echo "$report"
  exit 1
fi
echo "$report"
