#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The report's page in each language, as Debian's chromium renders it: its headings, its states
# and its dates in that language, its lang attribute naming it, and no Spanish state left in it.
#   tests/desktop/report_languages.sh PROGRAM SOURCE_DIR
set -uo pipefail
program=$1 source=$2
command -v chromium >/dev/null || { echo "chromium is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
mkdir -p "$HOME" "$XDG_DATA_HOME/ondileta"
# Three games of Ana's: the bear known, the whale learning, the rest not yet reached.
{
  for g in 1 2 3; do
    game="2026-12-0${g}T17:00:00.000+01:00"
    printf '{"game":"%s","id":"g%s","type":"start","player":"Ana","version":1}\n' "$game" "$g"
    printf '{"game":"%s","id":"g%s","type":"answer","question":1,"name":"Bear","misses":0,"seconds":2.5}\n' "$game" "$g"
    printf '{"game":"%s","id":"g%s","type":"answer","question":2,"name":"Whale","misses":1,"seconds":4}\n' "$game" "$g"
  done
} >"$XDG_DATA_HOME/ondileta/record-p-Ana.jsonl"

# A text's translation in a language's po file: the Spanish where the language has none.
translated() { # code, context, Spanish
  local text
  text=$(msggrep --msgctxt --regexp="^$2\$" "$source/po/$1.po" | msggrep --msgid --regexp="^$3\$" |
    msgexec sh -c '[ -z "$MSGEXEC_MSGID" ] || cat')
  printf '%s' "${text:-$3}"
}
browse() {
  local argv=(chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --user-data-dir="$(mktemp -d -p "$work")" --window-size=400,2000
    --virtual-time-budget=10000 --dump-dom)
  [ "$(id -u)" -eq 0 ] && argv+=(--no-sandbox)
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" timeout 120 "${argv[@]}" "$@" 2>>"$work/chromium.log"
}
while read -r code; do
  [[ -z $code || $code == \#* || $code == en ]] && continue
  page=$work/$code.html
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --language="$code" --player Ana --report="$page" \
    >/dev/null || { echo "FAIL: $code: no page"; failed=1; continue; }
  dom=$(browse "file://$page")
  [ -n "$dom" ] || { echo "FAIL: $code: chromium rendered nothing"; tail -3 "$work/chromium.log"; failed=1; continue; }
  tag=$(translated "$code" report es)
  day=$(LC_ALL=C date -d 2026-12-03 +"$(translated "$code" report 'dd/MM/yyyy' | sed 's/dd/%d/; s/MM/%m/; s/yyyy/%Y/')")
  missing=()
  grep -q "<html lang=\"$tag\">" <<<"$dom" || missing+=("lang=\"$tag\"")
  for spanish in 'Los 35 animales' 'La sabe' 'Aprendiendo' 'Aún no ha salido' 'Jugador' 'Nombres que sabe'; do
    text=$(translated "$code" report "$spanish")
    grep -qF ">$text<" <<<"$dom" || missing+=("\"$text\"")
    if [ "$code" != es ] && [ "$text" != "$spanish" ] && grep -qF ">$spanish<" <<<"$dom"; then
      missing+=("no Spanish \"$spanish\"")
    fi
  done
  grep -qF "$day" <<<"$dom" || missing+=("the date $day")
  if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: $code: the rendered page lacks ${missing[*]}"; failed=1
  else
    echo "ok: $code: lang=\"$tag\", its headings, states and dates ($day)"
  fi
done <"$source/po/LINGUAS"
exit $failed
