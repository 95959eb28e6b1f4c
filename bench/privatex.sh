# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts: starts an Xvfb of their own on a display number the server
# picks itself (-displayfd), so it never lands on another person's server, and exports DISPLAY.
#   start_private_x WORKDIR [Xvfb options...]
# Sets xvfb to the server's pid. Xvfb's own words are kept in WORKDIR/xvfb.log and shown if it
# does not start.
start_private_x() {
  local work=$1; shift
  local number=$work/display fd
  : >"$number"
  exec {fd}>"$number"
  Xvfb -displayfd "$fd" -noreset -nolisten tcp "$@" 2>"$work/xvfb.log" &
  xvfb=$!
  exec {fd}>&-
  # Xvfb writes the number once it takes connections, or ends with its reason.
  while [ ! -s "$number" ]; do
    if ! kill -0 "$xvfb" 2>/dev/null; then
      echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; return 1
    fi
    sleep 0.05
  done
  # The number ends with a newline: wait for the whole of it.
  while [ "$(tail -c1 "$number" | od -An -c | tr -d ' ')" != '\n' ]; do sleep 0.05; done
  export DISPLAY=":$(tr -d '\n' <"$number")"
}
