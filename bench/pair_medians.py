#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The first-frame benchmarks' summary: the game's and the baseline's "map title" second pairs, as
firstframe_probe prints them, given as GAME... -- BASELINE..., told as medians and a ratio."""
import statistics
import sys

args = sys.argv[1:]
cut = args.index('--')
g = [tuple(map(float, a.split())) for a in args[:cut]]
b = [tuple(map(float, a.split())) for a in args[cut + 1:]]
med = statistics.median
for name, i in (("launch to map", 0), ("launch to title", 1)):
    ratio = med([x[i] / y[i] for x, y in zip(g, b)])
    print(f"{name}: game {med([x[i] for x in g])*1000:.1f} ms, "
          f"baseline {med([y[i] for y in b])*1000:.1f} ms, ratio {ratio:.3f} (median of pair ratios)")
print(f"pairs: {len(g)}")
