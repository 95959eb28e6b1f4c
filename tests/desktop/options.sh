#!/usr/bin/env bash
# The command line answers with no display at all: --help and --version print and leave with 0;
# a mistaken option or argument says so in one line on standard error and leaves with 2.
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
exit $failed
