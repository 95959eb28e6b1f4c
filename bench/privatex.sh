# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts: starts an Xvfb of their own on a display number the server
# picks itself (-displayfd), so it never lands on another person's server, and exports DISPLAY;
# and a sound server of their own.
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

# And a sound server of their own, with a null sink, in WORKDIR (their XDG_RUNTIME_DIR), so that
# the game finds sound as on a desktop and plays into nothing.
#   start_private_sound SCRIPT
# Sets pulse to the server's pid; SCRIPT names the caller in what it says when the server fails.
start_private_sound() {
  unset PULSE_SERVER
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --load="module-null-sink sink_name=bench" \
    --load=module-native-protocol-unix >/dev/null 2>&1 &
  pulse=$!
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info >/dev/null 2>&1 || { echo "$1: the sound server did not start" >&2; return 1; }
}
