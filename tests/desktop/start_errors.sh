#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A program that cannot start says why in one line and leaves with status 1: the short line where
# there is no display to open, Qt's own account of the cause for every other failure. What the
# program holds back while Qt starts is not lost when it aborts or crashes there, and the debug
# output asked of Qt comes through; a bare Qt program shows what Qt itself prints.
#   start_errors.sh PROGRAM CRASH_LIBRARY [BARE_QT_PROGRAM]
# Without the bare program the cases that compare with it cannot run: the script then ends with
# status 77, which ctest counts as skipped, once everything else has passed.
set -uo pipefail
program=$1 crash=$2 bare=${3:-}
for tool in Xvfb xauth; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
server="" vacant=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; [ -n "$vacant" ] && kill "$vacant" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A server that lets in only those who hold its cookie.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$work/server.auth" add :0 . "$cookie" 2>/dev/null
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -auth "$work/server.auth" -nolisten tcp -screen 0 640x480x24 2>"$work/xvfb.log" &
server=$!
exec 3>&-
# Xvfb writes its display number once it takes connections, or ends with its reason.
while [ ! -s "$work/display" ]; do
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.05
done
display=":$(cat "$work/display")"
# A display number with no server on it, held while the cases run so that none starts there.
coproc vacant_number { /usr/bin/python3 "$(dirname "$0")/vacantdisplay.py" "${display#:}"; }
vacant=$vacant_number_PID
read -r vacant_display <&"${vacant_number[0]}" || { echo "no vacant display number"; exit 1; }
: >"$work/no.auth"
xauth -q -f "$work/client.auth" add "$display" . "$cookie" 2>/dev/null  # the cookie, for this display

no_display='ondileta: no se puede abrir la pantalla (cannot open the display)'
cases=(  # what | the environment | what the one line must say
  "no display|-u DISPLAY|$no_display"
  "no server on the display|DISPLAY=:$vacant_display|$no_display"
  "an unknown platform|QT_QPA_PLATFORM=foo DISPLAY=$display XAUTHORITY=$work/server.auth|ondileta: no se puede iniciar (cannot start): Could not find the Qt platform plugin \"foo\""
  "authorisation refused|DISPLAY=$display XAUTHORITY=$work/no.auth|ondileta: no se puede iniciar (cannot start): could not connect to display $display; Authorization required"
)
failed=0
for case in "${cases[@]}"; do
  IFS='|' read -r what settings expected <<<"$case"
  # shellcheck disable=SC2086  # the settings are words for env
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY $settings XDG_RUNTIME_DIR="$work/runtime" \
    timeout 60 "$program" >/dev/null 2>"$work/err"
  status=$?
  lines=$(grep -c . "$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$expected" "$work/err"; then
    echo "FAIL $what: status $status, $lines lines, expected one saying: $expected"
    sed 's/^/    /' "$work/err"
    failed=1
  else
    echo "ok   $what: $(cat "$work/err")"
  fi
done

# The unknown platform's line names the platforms there are, in Qt's words.
env -u WAYLAND_DISPLAY -u XAUTHORITY QT_QPA_PLATFORM=foo XDG_RUNTIME_DIR="$work/runtime" timeout 60 "$program" 2>"$work/err"
if ! grep -q "Available platform plugins are: .*xcb" "$work/err"; then
  echo "FAIL an unknown platform: the line does not name the platforms there are"; failed=1
fi

# A crash inside a library while Qt starts, by a segmentation fault (the processor's, or raised) or
# by an abort: what it wrote is shown, and the crash ends the game as it would have.
for how in fault:139 raise:139 abort:134; do
  crashing=${how%:*} wanted=${how#*:}
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" XAUTHORITY="$work/client.auth" CRASHATCONNECT="$crashing" \
    XDG_RUNTIME_DIR="$work/runtime" LD_PRELOAD="$crash" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    timeout 60 "$program" >/dev/null 2>"$work/err"
  status=$?
  # The held line comes exactly once: a handler that ran again would write it again.
  said=$(grep -cx "crashatconnect: the display library crashes now" "$work/err")
  if [ "$status" -ne "$wanted" ] || [ "$said" -ne 1 ]; then
    echo "FAIL a crash at start ($crashing): status $status (wanted $wanted), the held line $said times (wanted once):"
    sed 's/^/    /' "$work/err"; failed=1
  else
    echo "ok   a crash at start ($crashing): status $status, $(cat "$work/err")"
  fi
done
[ -n "$bare" ] || {
  [ "$failed" -ne 0 ] && exit 1
  echo "skipped: no bare Qt program (it comes with the benchmarks), so nothing was compared with one"
  exit 77
}

# The same run of the game and of the bare program: standard error with each program's folder
# written as APPDIR, and the status.
both() { # settings...
  local who
  for who in game bare; do
    local run=$program; [ "$who" = bare ] && run=$bare
    # shellcheck disable=SC2068  # the settings are words for env
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY -u XDG_RUNTIME_DIR $@ timeout 60 "$run" \
      >/dev/null 2>"$work/$who.raw"
    echo $? >"$work/$who.status"
    sed "s|$(dirname "$run")|APPDIR|g" "$work/$who.raw" >"$work/$who.err"
  done
}
show() { echo "  the game ($(cat "$work/game.status")):"; sed 's/^/    /' "$work/game.err" | head -20
         echo "  the bare program ($(cat "$work/bare.status")):"; sed 's/^/    /' "$work/bare.err" | head -20; }

# Qt's fatal warning: the game prints and ends as a bare Qt program does. A style that is not
# there is warned of while Qt starts by Qt 6.4 and 6.8 alike (6.8 no longer warns of a missing
# XDG_RUNTIME_DIR).
both QT_FATAL_WARNINGS=1 QT_STYLE_OVERRIDE=nonesuch DISPLAY="$display" XAUTHORITY="$work/client.auth" \
  XDG_RUNTIME_DIR="$work/runtime"
if [ "$(cat "$work/game.status")" -ne 134 ] || ! cmp -s "$work/game.err" "$work/bare.err" || [ ! -s "$work/bare.err" ]; then
  echo "FAIL a fatal warning: the game's words and end differ from a bare Qt program's"; show; failed=1
else
  echo "ok   a fatal warning: status 134, $(head -1 "$work/game.err")"
fi

# Qt's plugin search, asked for: every line a bare program prints comes, in its order, and then
# the game's own line.
for asked in QT_DEBUG_PLUGINS=1 "QT_LOGGING_RULES=qt.core.plugin.*=true"; do
  both "$asked" QT_QPA_PLATFORM=foo XDG_RUNTIME_DIR="$work/runtime"
  missing=$(/usr/bin/python3 - "$work/bare.err" "$work/game.err" <<'PY'
import sys
bare, game = (open(p, errors="replace").read().splitlines() for p in sys.argv[1:])
at = 0
for line in bare:
    try:
        at = game.index(line, at) + 1
    except ValueError:
        print(line)
        break
PY
)
  lines=$(grep -c . "$work/bare.err")
  if [ "$lines" -lt 20 ] || [ -n "$missing" ] || [ "$(cat "$work/game.status")" -ne 1 ] ||
     ! tail -1 "$work/game.err" | grep -q "^ondileta: no se puede iniciar (cannot start): "; then
    echo "FAIL $asked with an unknown platform: first missing line: ${missing:-none}"; show; failed=1
  else
    echo "ok   $asked with an unknown platform: the bare program's $lines lines, then: $(tail -1 "$work/game.err")"
  fi
done

exit "$failed"
