#!/usr/bin/env bash
# A program that cannot start says why in one line and leaves with status 1: the short line where
# there is no display to open, Qt's own account of the cause for every other failure.
set -uo pipefail
program=$1
for tool in Xvfb xauth; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A server that lets in only those who hold its cookie.
xauth -q -f "$work/server.auth" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
exec 3>"$work/display"
Xvfb -displayfd 3 -auth "$work/server.auth" -nolisten tcp -screen 0 640x480x24 2>/dev/null &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
display=":$(cat "$work/display")"
: >"$work/no.auth"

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
exit "$failed"
