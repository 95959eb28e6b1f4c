#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The report's page in Debian's chromium at 1280, 800 and 400 px wide: nothing on it runs past the
# window's right edge (the page never scrolls sideways), with a 10 kB player name and with a
# history of 2,703 games. A second argument keeps the screenshots in that folder.
set -uo pipefail
program=$1 keep=${2:-}
command -v chromium >/dev/null || { echo "chromium is missing"; exit 77; }
python=/usr/bin/python3
[ -x "$python" ] || { echo "Debian's python3 is missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work
mkdir -p "$HOME" "$XDG_DATA_HOME/ondileta"

# 2,703 games, one a day, each reaching further than the last and some left half-way.
"$python" - "$XDG_DATA_HOME/ondileta/record-p-Ana.jsonl" <<'EOF'
import datetime, json, sys
names = ("Bear Whale Sheep Frog Dolphin Pig Duck Monkey Turkey Hippopotamus Crocodile Buffalo Elephant Bird Cow "
         "Octopus Kangaroo Tiger Rabbit Donkey Snake Bull Giraffe Camel Seal Ostrich Squirrel Cat Dog Cock Horse "
         "Crab Penguin Lion Wasp").split()
first = datetime.datetime(2019, 1, 1, 17, 0, tzinfo=datetime.timezone(datetime.timedelta(hours=1)))
with open(sys.argv[1], "w") as out:
    for g in range(2703):
        start = (first + datetime.timedelta(days=g)).isoformat(timespec="milliseconds")
        line = {"game": start, "id": f"g{g}"}
        out.write(json.dumps(dict(line, type="start", player="Ana", version=1)) + "\n")
        reached = 35 if g % 7 else 1 + g % 30
        for q in range(1, reached + 1):
            out.write(json.dumps(dict(line, type="answer", question=q, name=names[q - 1], misses=(q * g) % 3 // 2,
                                      seconds=2.5)) + "\n")
        if reached == 35:
            out.write(json.dumps(dict(line, type="end")) + "\n")
EOF
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --player Ana --report="$work/history.html" >/dev/null ||
  { echo "FAIL: no page of the long history"; exit 1; }
long=$(printf 'Mar%.0sía' $(seq 1 2000))
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --player "$long" --report="$work/name.html" >/dev/null ||
  { echo "FAIL: no page of the long name"; exit 1; }

browse() { # chromium's own arguments
  local argv=(chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync --user-data-dir="$(mktemp -d -p "$work")" --hide-scrollbars
    --force-device-scale-factor=1 --window-size=1300,2000 --virtual-time-budget=10000)
  [ "$(id -u)" -eq 0 ] && argv+=(--no-sandbox)  # chromium's sandbox will not run as root
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" timeout 120 "${argv[@]}" "$@" 2>>"$work/chromium.log"
}
# A window narrower than chromium's own least (500 px) is a frame of that width in a page of the
# test's own, which is told what the frame's page measured.
framed() { # page, width
  printf '<!DOCTYPE html><html><body style="margin:0"><iframe src="%s" width="%s" height="2000" style="border:0"></iframe>
<script>addEventListener("message", e => document.body.insertAdjacentHTML("beforeend", "<pre id=measured>" + e.data + "</pre>"));</script>
</body></html>\n' "$1" "$2"
}
# The page lets no script in; the copy measured here has a measure of its own (with no & in it, for
# sed), and no policy.
measure='<script>
const width = document.documentElement.clientWidth, past = [];
for (const e of document.querySelectorAll("body *")) {
  const r = e.getBoundingClientRect();
  if (Math.min(r.width, r.right - width - 0.5) > 0) past.push(e.tagName.toLowerCase() + "." + e.getAttribute("class"));
}
parent.postMessage([width, document.documentElement.scrollWidth, past.length, past.slice(0, 5).join(" ")].join(" "), "*");
</script>'
for page in history name; do
  grep -v 'http-equiv="Content-Security-Policy"' "$work/$page.html" | sed "s|</body>|${measure//$'\n'/ }</body>|" >"$work/$page-measured.html"
  for width in 1280 800 400; do
    framed "$page-measured.html" "$width" >"$work/frame.html"
    result=$(browse --dump-dom "file://$work/frame.html" | grep -o '<pre id="measured">[^<]*' | sed 's/.*>//')
    read -r client scroll past which <<<"$result"
    if [ -z "$result" ]; then
      echo "FAIL: chromium measured nothing of the $page page at $width px"; tail -5 "$work/chromium.log"; failed=1
    elif [ "$client" -ne "$width" ]; then
      echo "FAIL: the $page page at $width px had a window $client px wide"; failed=1
    elif [ "$scroll" -gt "$client" ] || [ "$past" -ne 0 ]; then
      echo "FAIL: the $page page at $width px is $scroll px wide; $past elements run past its right edge: $which"
      failed=1
    else
      echo "ok: the $page page fits $width px"
    fi
    if [ -n "$keep" ]; then
      mkdir -p "$keep"
      framed "$page.html" "$width" >"$work/frame.html"
      browse --screenshot="$keep/report-$page-$width.png" "file://$work/frame.html" >/dev/null
    fi
  done
done
grep -q "partidas (del [0-9/]* al [0-9/]*) de las 2703 guardadas" "$work/history.html" || { echo "FAIL: the long history's page does not say which games it draws"; failed=1; }
exit $failed
