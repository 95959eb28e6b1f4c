#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The class's page and table (ondileta --class) timed as a whole process, with its peak memory,
against the child's report of the class's largest record in the same run.

Two classes are written by build/bench/classwriter, the game's own record writer: 30 pupils of
300 games each (about 370,000 lines) and 1,000 pupils of 20 games each. Each round runs, in an
order that changes from round to round, `ondileta --class FOLDER --report=FILE --csv=FILE` on each
class and `ondileta --player NAME --report=FILE` on the largest pupil's record, every one pinned to
two cores (taskset -c 0,1); the time is from the start of the process to its end, the memory its
peak resident set (getrusage of the child). The bounds: the 30 pupils' page within 2 s and 200 MB,
and the 1,000 pupils' memory within 1.5 times the 30 pupils'.
    bench/classview.py BUILD_DIR [ROUNDS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

CORES = "0,1"
MIB = 1024 * 1024


def run(argv, env):
    """The command's wall time in seconds and its peak resident memory in bytes."""
    start = time.perf_counter()
    p = subprocess.Popen(["taskset", "-c", CORES, *argv], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    seconds = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    if p.returncode != 0:
        sys.exit(f"{' '.join(argv)} ended with {p.returncode}: {err[-2000:]}")
    return seconds, usage.ru_maxrss * 1024  # Linux gives KiB


def write_class(build, folder, pupils, games):
    """The class written by the game's writer: its records as (path, lines, bytes)."""
    out = subprocess.run([os.path.join(build, "bench", "classwriter"), folder, str(pupils), str(games)],
                         check=True, capture_output=True, text=True).stdout
    records = []
    for line in out.splitlines():
        path, lines, size = line.split("\t")
        records.append((path, int(lines), int(size)))
    return records


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    program = os.path.join(build, "src", "ondileta")
    for tool in ("taskset",):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing")
    work = tempfile.mkdtemp(prefix="classview-")
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE")}
        env.update(HOME=os.path.join(work, "home"), XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_CACHE_HOME=os.path.join(work, "cache"), XDG_DATA_HOME=os.path.join(work, "data"),
                   XDG_RUNTIME_DIR=work)
        os.makedirs(env["HOME"])
        classes = {}
        for name, pupils, games in (("30 pupils", 30, 300), ("1000 pupils", 1000, 20)):
            folder = os.path.join(work, name.replace(" ", "-"))
            started = time.perf_counter()
            records = write_class(build, folder, pupils, games)
            classes[name] = (folder, records)
            print(f"{name}: {len(records)} records, {sum(r[1] for r in records):,} lines, "
                  f"{sum(r[2] for r in records) / 1e6:.1f} MB, written in {time.perf_counter() - started:.0f} s")
        # The child's report of the largest record, from the pupil's own home as the game keeps it.
        path, lines, size = max(classes["30 pupils"][1], key=lambda r: r[2])
        share = os.path.dirname(os.path.dirname(path))
        home = os.path.dirname(os.path.dirname(share))
        child = os.path.basename(home)
        child_env = dict(env, HOME=home, XDG_DATA_HOME=share)
        print(f"the child's report: {child}, {lines:,} lines, {size / 1e6:.1f} MB")

        commands = {name: ([program, "--class", folder, "--report=" + os.path.join(work, f"{i}.html"),
                            "--csv=" + os.path.join(work, f"{i}.csv")], env)
                    for i, (name, (folder, _)) in enumerate(classes.items())}
        commands["child's report"] = ([program, "--player", child, "--report=" + os.path.join(work, "child.html")],
                                      child_env)
        names = list(commands)
        figures = {name: [] for name in names}
        for r in range(rounds):
            order = names[r % len(names):] + names[:r % len(names)]
            for name in order:
                figures[name].append(run(*commands[name]))
        rows = len(open(os.path.join(work, "0.csv"), encoding="utf-8").read().splitlines())
        print(f"the 30 pupils' table: {rows} lines; their page {os.path.getsize(os.path.join(work, '0.html')):,} bytes")

        med = statistics.median
        t = {n: med(s for s, _ in figures[n]) for n in names}
        m = {n: med(b for _, b in figures[n]) for n in names}
        base = "child's report"
        print(f"\n{rounds} rounds, medians, on cores {CORES}:")
        for n in names:
            each = ", ".join(f"{s:.2f}" for s, _ in figures[n])
            print(f"  {n:15} {t[n]:6.2f} s ({each})  {m[n] / MIB:6.1f} MiB  "
                  f"time {t[n] / t[base]:.2f} and memory {m[n] / m[base]:.2f} times the child's report's")
        memory_ratio = m["1000 pupils"] / m["30 pupils"]
        print(f"  1,000 pupils' memory against 30 pupils': {memory_ratio:.2f}")
        checks = [("the 30 pupils' page within 2 s", t["30 pupils"] <= 2.0),
                  ("the 30 pupils' page within 200 MB", m["30 pupils"] <= 200e6),
                  ("the 1,000 pupils' memory within 1.5 times the 30 pupils'", memory_ratio <= 1.5)]
        for what, ok in checks:
            print(f"  {'yes' if ok else 'NO '}: {what}")
        return 0 if all(ok for _, ok in checks) else 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
