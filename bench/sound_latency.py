#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sound delay: from a click, or from the end of the quarter-second rest on a name, to the first
audible sample the game puts into the sound server, and the same for paplay of the same clip
started at that moment, as a baseline, in the same run.

The game runs under its own Xvfb and openbox, playing into a private PulseAudio null sink whose
monitor is recorded (the harness of the window tests). A click's moment is when xdotool has
handed the press to the X server; a rest ends 250 ms after the pointer's move was seen there (the
game's timer may end it up to 5 % either side).
    bench/sound_latency.py BUILD_DIR [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
sys.path.insert(0, TESTS)
from realwindow import windowsession  # noqa: E402
from realwindow import windowtest  # noqa: E402
from sound import analysis as soundanalysis  # noqa: E402
from sound import session as soundsession  # noqa: E402
from realwindow.wholegame import CENTRES, RIGHT_ANSWER, SLOT_OF  # noqa: E402

REST = 0.250
# Question 1: Bear on the left (right answer), Chick on the right, Fish below.
AWAY = windowtest.HULL_MIDDLE


def first_sound_after(recorder, moment):
    found = recorder.first_sound(moment - 0.05, timeout=3.0)
    if found is None:
        raise RuntimeError("no sound")
    return (found[1] - moment) * 1000


def quiet(recorder, seconds=0.4):
    """Waits until nothing has sounded for a while, so that the next sound starts from silence."""
    def silent_for():
        x = recorder.since(time.monotonic() - seconds)
        return len(x) >= seconds * soundanalysis.RATE * 0.9 and not (abs(x.astype("int32")) >= soundanalysis.AUDIBLE).any()
    windowsession.wait_for(silent_for, bool, "silence", timeout=10)


def click(s, point):
    """A click on a point; returns the moment xdotool had passed the press on."""
    s.space_from_last_press(1)
    s.pointer_to(point)
    s.xdotool("mousedown", 1)
    pressed = time.monotonic()
    s.xdotool("mouseup", 1)
    return pressed


def measure(build, runs):
    s = windowsession.Session(os.path.join(build, "src", "ondileta"), True, label="sound-latency")
    for name in [k for k in s.env if k.startswith("PULSE_")]:
        del s.env[name]
    server = soundsession.SoundServer.attach(s)
    miss_clip = os.path.join(build, "sounds", "miss.wav")
    results = {"miss click": [], "right answer click": [], "rest on a name": [], "paplay (baseline)": []}
    with s:
        recorder = server.recorder
        s.click(windowtest.LETTERS)
        time.sleep(1.0)
        s.click(windowtest.LETTERS_AGAIN)
        time.sleep(1.5)
        for n in range(runs):
            quiet(recorder)
            s.pointer_to(AWAY)
            # The right answers of the questions in turn; the misses on a wrong name of each.
            right = SLOT_OF[RIGHT_ANSWER[n % (len(RIGHT_ANSWER) - 1)]]
            wrong = next(slot for slot in CENTRES if slot != right)
            results["miss click"].append(first_sound_after(recorder, click(s, CENTRES[wrong])))
            quiet(recorder)
            s.pointer_to(AWAY)
            s.pointer_to(CENTRES[wrong])
            rest_end = time.monotonic() + REST
            results["rest on a name"].append(first_sound_after(recorder, rest_end))
            quiet(recorder)
            asked = time.monotonic()
            subprocess.run(["paplay", miss_clip], env=server.client_env, check=True)
            results["paplay (baseline)"].append(first_sound_after(recorder, asked))
            quiet(recorder)
            s.pointer_to(AWAY)
            if n < len(RIGHT_ANSWER) - 1:
                results["right answer click"].append(first_sound_after(recorder, click(s, CENTRES[right])))
    return results


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    missing = soundsession.missing_tools() + windowsession.missing_tools(True)
    if missing:
        sys.exit("not installed: " + ", ".join(missing))
    results = measure(build, runs)
    for what, values in results.items():
        if not values:
            continue
        print(f"{what:20s} median {statistics.median(values):6.1f} ms   max {max(values):6.1f} ms   "
              f"({len(values)} runs: {' '.join(f'{v:.0f}' for v in values)})")


if __name__ == "__main__":
    main()
