#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark: the game against a bare Qt window with the same picture and mask, in turn,
# on a private Xvfb. Prints the medians of launch-to-map time and peak memory, and their ratios.
#   bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
. "$(dirname "$0")/privatex.sh"
runtime=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
start_private_x "$runtime" -screen 0 1280x1024x24
export XDG_RUNTIME_DIR=$runtime
probe="$build/bench/startup_probe"
game=() base=()
"$probe" "$build/src/ondileta" >/dev/null; "$probe" "$build/bench/baseline_window" >/dev/null  # warm the caches
for _ in $(seq "$runs"); do
  game+=("$("$probe" "$build/src/ondileta")")
  base+=("$("$probe" "$build/bench/baseline_window")")
done
/usr/bin/python3 - "${game[@]}" -- "${base[@]}" <<'PY'
import statistics, sys
args = sys.argv[1:]
cut = args.index('--')
g = [tuple(map(float, a.split())) for a in args[:cut]]
b = [tuple(map(float, a.split())) for a in args[cut + 1:]]
med = lambda xs: statistics.median(xs)
gt, bt = med([t for t, _ in g]), med([t for t, _ in b])
gm, bm = med([m for _, m in g]), med([m for _, m in b])
pairs = med([x[0] / y[0] for x, y in zip(g, b)])
print(f"runs: {len(g)} pairs")
print(f"launch to map: game {gt*1000:.1f} ms, baseline {bt*1000:.1f} ms, ratio {pairs:.3f} (median of pair ratios)")
print(f"peak memory:   game {gm/1024:.1f} MiB, baseline {bm/1024:.1f} MiB, ratio {gm/bm:.3f}")
PY
