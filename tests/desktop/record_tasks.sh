#!/usr/bin/env bash
# --report=FILE and --forget with no display at all, in a home of the test's own: the page is
# written and its path printed, a player's record is deleted and no other, and a name given on the
# command line never becomes a path.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$work/out" 2>"$work/err"; }
check() { # what condition...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; sed 's/^/  out: /' "$work/out"; sed 's/^/  err: /' "$work/err"; failed=1; fi
}

run --report="$work/page.html" --player '../../escape'
check "--report=FILE leaves with 0 and prints the page's path" [ $? -eq 0 -a "$(cat "$work/out")" = "$work/page.html" ]
check "a player with no record gets a page that says so" grep -q "Todav.a no hay ninguna partida guardada de ../../escape" "$work/page.html"
check "nothing else is made for it" [ ! -e "$work/escape" -a ! -e "$work/data" ]

mkdir -p "$XDG_DATA_HOME/ondileta"
line='{"game":"2026-12-22T10:00:00.000+01:00","id":"g","player":"Ana","type":"start","version":1}'
echo "$line" >"$XDG_DATA_HOME/ondileta/record-p-Ana.jsonl"
echo "$line" >"$XDG_DATA_HOME/ondileta/record-p-Luis.jsonl"
mkdir -p "$XDG_CONFIG_HOME/ondileta" && printf '[record]\nplayer=Ana\n' >"$XDG_CONFIG_HOME/ondileta/ondileta.conf"
run --report="$work/ana.html"
check "the player of the settings is the one reported" grep -q '<strong>1</strong>' "$work/ana.html"
run --forget
check "--forget deletes the settings' player's record" [ $? -eq 0 -a ! -e "$XDG_DATA_HOME/ondileta/record-p-Ana.jsonl" ]
check "and leaves the others' alone" [ -e "$XDG_DATA_HOME/ondileta/record-p-Luis.jsonl" ]
run --forget --player Luis
check "--forget --player deletes that one" [ $? -eq 0 -a ! -e "$XDG_DATA_HOME/ondileta/record-p-Luis.jsonl" ]
run --report="$work/no/such/folder/page.html"
check "a page that cannot be written leaves with 1 and one line" [ $? -eq 1 -a "$(grep -c . "$work/err")" -eq 1 ]
mkfifo "$XDG_DATA_HOME/ondileta/record-p-Eva.jsonl"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$@" >"$work/out" 2>"$work/err"; }
run --report="$work/eva.html" --player Eva
check "a FIFO where the record should be is not waited on: the page is written" [ $? -eq 0 -a -s "$work/eva.html" ]
check "and it is said, once, to be no record" [ "$(grep -c 'not a record' "$work/err")" -eq 1 ]
exit $failed
