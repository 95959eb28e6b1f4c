#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# --report=FILE and --forget with no display at all, in a home of the test's own: the page is
# written and its path printed, a player's record is deleted and no other, and a name given on the
# command line never becomes a path. --report with no display, or with a desktop opener that fails,
# writes the page and says it was not opened, with a status of its own; a full disk is named.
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
mode() { stat -c %a "$1"; }
touch "$work/old.html" && chmod 644 "$work/old.html"
run --report="$work/old.html"
check "the page written is the user's alone, like the record, even over a file that was not" [ "$(mode "$work/old.html")" = 600 ]

rm -rf "$XDG_CACHE_HOME"
run --report
status=$?
cached=$XDG_CACHE_HOME/ondileta/record-p-Ana.html  # the settings' player
check "--report with no display leaves with 3, not 0 or 1: the page is written, not opened" [ $status -eq 3 ]
check "and prints the page's path" [ "$(cat "$work/out")" = "$cached" -a "$(mode "$cached")" = 600 ]
check "and says so, and that --report=FILE needs no display" \
  grep -q "the report is written to $cached but not opened in a browser; --report=FILE writes the page with no display needed" "$work/err"

# A desktop's opener of our own, on Qt's offscreen platform: one that fails after it started, one
# that takes the page.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >"%s/opened"\nexit ${OPENER_STATUS:-0}\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
opened() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen PATH="$work/bin:$PATH" "$@" "$program" --report >"$work/out" 2>"$work/err"; }
opened OPENER_STATUS=4
status=$? ok=false
[ $status -eq 3 -a -e "$work/opened" ] && grep -q "no browser could be started (.*xdg-open ended with status 4); the report is $cached" "$work/err" && ok=true
check "an opener that fails after it started leaves with 3 and says so" $ok
rm -f "$work/opened"
opened OPENER_STATUS=0
status=$?
check "an opener that takes the page leaves with 0" [ $status -eq 0 -a "$(cat "$work/opened" 2>/dev/null)" = "file://$cached" ]

# A full device and a full disk, each in a mount namespace of the test's own (where user namespaces,
# or root, allow one), so that a writer gone wrong could never replace the machine's /dev/full.
contained() { # what to do in it, with $1 the program and $2 the test's folder
  rm -f "$work/mounted"
  { unshare --user --map-root-user --mount sh -c "$1" sh "$program" "$work" || unshare --mount sh -c "$1" sh "$program" "$work"; } 2>/dev/null
  [ -e "$work/mounted" ] || { echo "skipped: no mount namespace of the test's own here ($2)"; return 1; }
}
report() { echo 'env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" --report="$2/'"$1"'" >"$2/out" 2>"$2/err"; echo $? >"$2/status"'; }
touch "$work/device"
if contained 'mount --bind /dev/full "$2/device" || exit; touch "$2/mounted"; '"$(report device)" "a full device"; then
  ok=false
  [ "$(cat "$work/status")" = 1 ] && grep -qx "ondileta: cannot write the report to $work/device: No space left on device" "$work/err" && ok=true
  check "a full device is named as the cause" $ok
fi
mkdir -p "$work/small"
if contained 'mount -t tmpfs -o size=64k ondileta "$2/small" || exit; touch "$2/mounted"; head -c 60000 /dev/zero >"$2/small/filler"
    '"$(report small/page.html)"'; ls -A "$2/small" >"$2/left"' "a full disk"; then
  ok=false
  [ "$(cat "$work/status")" = 1 -a "$(cat "$work/left")" = filler ] &&
    grep -qx "ondileta: cannot write the report to $work/small/page.html: No space left on device" "$work/err" && ok=true
  check "a full disk is named as the cause, and nothing is left half-written" $ok
fi

mkfifo "$XDG_DATA_HOME/ondileta/record-p-Eva.jsonl"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$@" >"$work/out" 2>"$work/err"; }
run --report="$work/eva.html" --player Eva
check "a FIFO where the record should be is not waited on: the page is written" [ $? -eq 0 -a -s "$work/eva.html" ]
check "and it is said, once, to be no record" [ "$(grep -c 'not a record' "$work/err")" -eq 1 ]
# Ana and ANA are two children: neither's record, nor its copy moved aside, is another's.
records=$XDG_DATA_HOME/ondileta
start() { echo '{"game":"2026-12-22T10:00:00.000+01:00","id":"'"$2"'","player":"'"$1"'","type":"start","version":1}'; }
start Ana a1 >"$records/record-p-Ana.jsonl"
start ANA A1 >"$records/record-p-ANA.jsonl"
start ANA A0 >"$records/record-p-ANA.jsonl.damaged-20261201-100000"
run --report="$work/ana.html" --player Ana
check "--report counts only the child's own games, not those of a name in another case" grep -q '<strong>1</strong>' "$work/ana.html"
run --forget --player Ana
check "--forget deletes the child's record and no file of a name in another case" \
  [ $? -eq 0 -a ! -e "$records/record-p-Ana.jsonl" -a -e "$records/record-p-ANA.jsonl" -a -e "$records/record-p-ANA.jsonl.damaged-20261201-100000" ]

# A record far larger than memory (sparse: no disk needed) is said in one line and left whole.
start Big b1 >"$records/record-p-Big.jsonl"
truncate -s 200G "$records/record-p-Big.jsonl"
run --report="$work/big.html" --player Big
check "--report of a record too large to read writes the page, saying why in one line" \
  [ $? -eq 0 -a -s "$work/big.html" -a "$(grep -c 'too large' "$work/err")" -eq 1 ]
check "and the record is left as it was" [ "$(stat -c %s "$records/record-p-Big.jsonl")" = 214748364800 ]
rm -f "$records/record-p-Big.jsonl"

# A folder others can write to: the game does not use it, and the report does not show it.
chmod 0777 "$records"
rm -f "$work/loose.html"
run --report="$work/loose.html" --player ANA
check "--report of a record in a folder others can write to writes no page, and says why in one line" \
  [ $? -eq 1 -a ! -e "$work/loose.html" -a "$(grep -c 'others can write to' "$work/err")" -eq 1 ]
chmod 0700 "$records"
# A lab's [record] folder=, here a folder in each pupil's Documents that the school's server lets
# the teachers read: the record is read and deleted there and not in the game's own place, and
# there as there a folder others can write to is refused.
lab=$work/lab shared=$HOME/Documentos/ondileta
mkdir -p "$lab/ondileta" "$shared" && chmod 0700 "$shared"
printf '[record]\nfolder=~/Documentos/ondileta\n' >"$lab/ondileta/ondileta.conf"
start Ana s1 >"$shared/record-p-Ana.jsonl"
start Ana s2 >>"$shared/record-p-Ana.jsonl"
start Ana a1 >"$records/record-p-Ana.jsonl"
XDG_CONFIG_DIRS=$lab run --report="$work/shared.html" --player Ana
check "--report reads the record in the lab's [record] folder" grep -q '<strong>2</strong>' "$work/shared.html"
XDG_CONFIG_DIRS=$lab run --forget --player Ana
check "--forget deletes the record there, and not the one in the game's own place" \
  [ $? -eq 0 -a ! -e "$shared/record-p-Ana.jsonl" -a -e "$records/record-p-Ana.jsonl" ]
start Ana s3 >"$shared/record-p-Ana.jsonl"
chmod 0777 "$shared"
rm -f "$work/shared.html"
XDG_CONFIG_DIRS=$lab run --report="$work/shared.html" --player Ana
check "a [record] folder others can write to is refused as the game's own would be" \
  [ $? -eq 1 -a ! -e "$work/shared.html" -a "$(grep -c 'others can write to' "$work/err")" -eq 1 ]
chmod 0700 "$shared"
exit $failed
