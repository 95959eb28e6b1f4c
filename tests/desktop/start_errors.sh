#!/usr/bin/env bash
# A program that cannot start says why in one line and leaves with status 1: the short line where
# there is no display to open, Qt's own account of the cause for every other failure. What the
# program holds back while Qt starts is not lost when it aborts or crashes there, and the debug
# output asked of Qt comes through; a bare Qt program shows what Qt itself prints.
set -uo pipefail
program=$1 bare=${2:-} crash=${3:-}
for tool in Xvfb xauth; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A server that lets in only those who hold its cookie.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$work/server.auth" add :0 . "$cookie" 2>/dev/null
exec 3>"$work/display"
Xvfb -displayfd 3 -auth "$work/server.auth" -nolisten tcp -screen 0 640x480x24 2>/dev/null &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
display=":$(cat "$work/display")"
: >"$work/no.auth"
xauth -q -f "$work/client.auth" add "$display" . "$cookie" 2>/dev/null  # the cookie, for this display

no_display='ondileta: no se puede abrir la pantalla (cannot open the display)'
cases=(  # what | the environment | what the one line must say
  "no display|-u DISPLAY|$no_display"
  "no server on the display|DISPLAY=:193|$no_display"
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
[ -n "$bare" ] || { echo "no bare Qt program given: the rest is skipped"; exit "$failed"; }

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

# Qt's fatal warning: the game prints and ends as a bare Qt program does.
both QT_FATAL_WARNINGS=1 DISPLAY="$display" XAUTHORITY="$work/client.auth"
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

# A crash inside a library while Qt starts: what it wrote is shown, and the crash ends the game.
if [ -n "$crash" ]; then
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" XAUTHORITY="$work/client.auth" \
    XDG_RUNTIME_DIR="$work/runtime" LD_PRELOAD="$crash" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    timeout 60 "$program" >/dev/null 2>"$work/err"
  status=$?
  if [ "$status" -ne 139 ] || ! grep -qx "crashatconnect: the display library crashes now" "$work/err"; then
    echo "FAIL a crash at start: status $status (wanted 139), and it wrote:"; sed 's/^/    /' "$work/err"; failed=1
  else
    echo "ok   a crash at start: status 139, $(cat "$work/err")"
  fi
fi
exit "$failed"
