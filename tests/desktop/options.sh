#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line answers with no display at all: --help and --version print and leave with 0;
# a mistaken option or argument says so in one line on standard error and leaves with 2. The
# options with a value take it after a space or an equals sign, --report's file too.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
run() { # expected-status stdout-pattern ("" for nothing) stderr-lines args...
  local want=$1 out=$2 lines=$3; shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$program" "$@" \
    >"$work/out" 2>"$work/err"
  local status=$?
  local printed=yes
  if [ -z "$out" ]; then [ -s "$work/out" ] && printed=no; else grep -q -- "$out" "$work/out" || printed=no; fi
  if [ "$status" -ne "$want" ] || [ "$printed" = no ] || [ "$(grep -c . "$work/err")" -ne "$lines" ]; then
    echo "FAIL: ondileta $*: status $status (wanted $want)"; sed 's/^/  out: /' "$work/out"; sed 's/^/  err: /' "$work/err"
    failed=1
  else
    echo "ok: ondileta $*"
  fi
}
run 0 "^Usage:" 0 --help
run 0 "^Usage:" 0 -h
run 0 "^ondileta [0-9]" 0 --version
run 0 "--mute" 0 --help
run 2 "" 1 --loud
run 2 "" 1 --mute --sound
run 2 "" 1 --forget --report
run 2 "" 1 --practice --forget
run 2 "" 1 --report=
run 2 "" 1 picture.gif
# Qt's own options pass through in the forms Qt reads; a form it would not read is refused.
run 0 "^ondileta [0-9]" 0 -name kiosk -title Ondileta -icon x.png -visual 33 -testability --version
run 0 "^ondileta [0-9]" 0 --platform offscreen -style=fusion -reverse --version
run 2 "" 1 -platform=offscreen
run 2 "" 1 --platform=offscreen
run 0 "--scan=SECONDS" 0 --help
run 2 "" 1 --scan=20
run 2 "" 1 --lock-exit=yes
run 0 "^ondileta [0-9]" 0 --scan 2 --player Ana --version
run 0 "^Usage:" 0 --help-all
run 0 "^  -platform NAME" 0 --help-all
wide=$("$program" --help-all | awk 'length($0) > 80')
[ -z "$wide" ] || { echo "FAIL: --help-all has lines over 80 columns:"; echo "$wide"; failed=1; }

# In a home of the test's own: --report FILE and -report=FILE write the page, and --forget beside
# --report in any form is refused before any record is touched or any page written.
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -p "$XDG_DATA_HOME/ondileta"
record=$XDG_DATA_HOME/ondileta/record-p-Ana.jsonl
echo '{"game":"2026-12-22T10:00:00.000+01:00","id":"g","player":"Ana","type":"start","version":1}' >"$record"
cp "$record" "$work/kept"
for form in "--report $work/spaced.html" "-report=$work/dashed.html" "-report $work/one-dash.html"; do
  # shellcheck disable=SC2086 # the form is split into its words on purpose
  run 0 "^$work/" 0 --player Ana $form
  page=${form##* }; page=${page#*=}
  [ -s "$page" ] || { echo "FAIL: ondileta --player Ana $form wrote no page"; failed=1; }
done
for form in "--report=$work/forgotten.html" "--report $work/forgotten.html" "--report"; do
  # shellcheck disable=SC2086
  run 2 "" 1 --player Ana --forget $form
done
cmp -s "$record" "$work/kept" || { echo "FAIL: a refused --forget touched the record"; failed=1; }
[ ! -e "$work/forgotten.html" ] || { echo "FAIL: a refused --forget wrote a page"; failed=1; }

# Every wrong value is said, each on its line; a code is read without case, and with - for _.
run 2 "" 2 --language=xx --scan=99
for code in EU pt-BR ca@VALENCIA; do run 0 "^$work/" 0 --language=$code --player Ana --report="$work/$code.html"; done

# A name or a value on a line is shown escaped: it never moves the terminal's cursor or splits the line.
run 2 "" 1 --player=$'Ana\nBel'
escaped() { # what file
  if grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$2" || ! grep -qF 'Ana\x1b[2J' "$2"; then
    echo "FAIL: $1: the name is not escaped:"; od -c "$2" | head -5; failed=1
  else
    echo "ok: $1 escapes the name: $(head -1 "$2")"
  fi
}
"$program" --forget --player $'Ana\e[2J' >"$work/out" 2>&1
escaped "--forget --player" "$work/out"
# The practice line, said as the window opens on a platform of no display.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" timeout 60 "$program" --mute --practice --player $'Ana\e[2J' \
  >/dev/null 2>"$work/err" &
practising=$!
while kill -0 "$practising" 2>/dev/null && ! grep -q "^ondileta: --practice" "$work/err"; do sleep 0.1; done
kill "$practising" 2>/dev/null; wait "$practising" 2>/dev/null
grep "^ondileta: --practice" "$work/err" >"$work/practice"
escaped "--practice --player" "$work/practice"

# The language of the window and the messages, from the lab's file or the user's, over the desktop's.
export XDG_CONFIG_DIRS=$work/lab
mkdir -p "$XDG_CONFIG_DIRS/ondileta" "$XDG_CONFIG_HOME/ondileta"
printf '[interface]\nlanguage=ca@valencia\n' >"$XDG_CONFIG_DIRS/ondileta/ondileta.conf"
spoken() { # what pattern args...: --help in the language set, whose first lines match the pattern
  local what=$1 pattern=$2; shift 2
  # sed reads the help to its end: head would leave the program writing to a closed pipe.
  if "$program" "$@" | sed -n 1,3p | grep -q -- "$pattern"; then echo "ok: $what"
  else echo "FAIL: $what: --help is not in its language:"; "$program" "$@" | sed -n 1,3p | sed 's/^/  /'; failed=1; fi
}
spoken "the lab's language=ca@valencia" "animals en anglés" --help  # Catalan's "anglès"
printf '[interface]\nlanguage=EU\n' >"$XDG_CONFIG_HOME/ondileta/ondileta.conf"
spoken "the user's language=EU, over the lab's" "^Erabilera:" --help
spoken "--language over both" "^Usage:" --language=en --help
rm -r "$XDG_CONFIG_DIRS" "$XDG_CONFIG_HOME/ondileta"

# LANGUAGE's list in turn, as gettext reads it: English holds only the terminal's texts, and the
# report's page comes from the next language, Basque.
LANGUAGE=en:eu "$program" --report="$work/list.html" --player Ana >/dev/null 2>&1
if grep -q '<html lang="eu">' "$work/list.html" && grep -q 'Jokalaria' "$work/list.html"; then
  echo "ok: LANGUAGE=en:eu gives the report in Basque"
else
  echo "FAIL: LANGUAGE=en:eu: the report is not in Basque:"; grep -o '<html lang="[^"]*"' "$work/list.html"; failed=1
fi
exit $failed
