#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a child hears from the game: the real program under Xvfb and openbox, playing into a
PulseAudio null sink of the test's own, judged from the recording alone: loudness, notes told
from speech, clips told apart by their likeness to the built ones, and the names by pocketsphinx,
which is given only the three names on the screen to choose from."""
import os
import re
import signal
import socket
import sys
import threading
import time

from questiontable import QUESTIONS
from realwindow import wholegame
from realwindow import windowsession
from realwindow import windowtest
from realwindow.wholegame import CENTRES, END_CAPTION, RIGHT_ANSWER, SLOT_OF, WRONG_CLICKS, pixels_of
from realwindow.windowsession import PALE
from realwindow.windowtest import EXIT, HULL_MIDDLE
from sound import analysis as sa
from sound import session as ss

SOUNDS = None  # the built clips, from --sounds

# The program's wait between two tries of a server that did not answer, in seconds.
RETRY_AFTER = 3.0
# A clip found in a recording is this alike to the built one, or more.
ALIKE = 0.9
# Where nothing is to sound, nothing does for this long.
SILENCE = 1.5


# The other two slots: where r2 and r3 go, for each slot of r1.
OTHERS = {"left": ("right", "lower"), "right": ("left", "lower"), "lower": ("right", "left")}


def names_in_slots(n):
    """Question n's names by slot."""
    right, wrong2, wrong3, slot = QUESTIONS[n - 1]
    r2_slot, r3_slot = OTHERS[slot]
    return {slot: right, r2_slot: wrong2, r3_slot: wrong3}


# The first two questions' names by slot, which most cases below rest on and answer.
Q1, Q2 = names_in_slots(1), names_in_slots(2)


def three(n):
    return sorted(name.lower() for name in QUESTIONS[n - 1][:3])


def clip(name):
    x, rate = sa.read_wav(os.path.join(SOUNDS, name + ".wav"))
    return x, rate


class SoundTest(windowtest.SessionTest):
    def open_with_sound(self, arguments=(), server=True):
        missing = ss.missing_tools()
        if missing:
            self.skipTest("not installed: " + ", ".join(missing))
        s = self.open()
        # The program finds the server as on a desktop, in its XDG_RUNTIME_DIR, never elsewhere.
        for name in [k for k in s.env if k.startswith("PULSE_")]:
            del s.env[name]
        s.arguments = list(arguments)
        self.server = ss.SoundServer.attach(s) if server else None
        return s

    @property
    def recorder(self):
        return self.server.recorder

    # -- what is heard ------------------------------------------------------------------------

    def hear(self, act, wait=SILENCE):
        """Does act(), and returns the sounds played from just before it until they are over."""
        start = time.monotonic()
        act()
        return self.hear_from(start, wait)

    def hear_from(self, start, wait=SILENCE):
        found = self.recorder.heard(start, wait=wait)
        self.heard_last = self.recorder.samples()[self.recorder.index_at(start):]
        return found

    def keep_sound(self, what):
        """Saves the last recording heard, and says where it went."""
        return sa.keep_recording(windowtest.ARTIFACTS, getattr(self, "heard_last", None), f"{self.id()}-{what}")

    def expect(self, ok, what, message):
        if not ok:
            self.fail(f"{what}: {message}" + self.keep_sound(what))

    def expect_silence(self, act, what):
        found = self.hear(act)
        self.expect(found == [], what, f"sound where there should be none: {found}")

    def expect_name(self, sound, n, name, what):
        self.expect(not sa.is_tone(sound.samples), what, f"a note, not speech ({sa.steadiness(sound.samples):.2f})")
        heard = sa.recognise(sound.samples, three(n))
        self.expect(heard == name.lower(), what, f"heard {heard!r} among {three(n)}")

    def expect_clip(self, samples, name, what):
        """The clip lies at the start of the samples; returns what follows it."""
        reference, rate = clip(name)
        start, end, alike = sa.locate(samples, reference, rate)
        self.expect(alike >= ALIKE, what, f"no {name} in the sound (likeness {alike:.2f})")
        self.expect(start < 0.05 * sa.RATE, what, f"the {name} starts {start / sa.RATE:.3f} s in")
        self.expect(sa.is_tone(samples[start:end]), what, f"the {name} is not a note")
        level, expected = sa.Sound(samples, start, end).level, sa.sounds(reference, rate)[0].level
        self.expect(abs(level - expected) <= 1.0, what, f"the {name} at {level:.1f} dBFS, not {expected:.1f}")
        return samples[end:]

    def expect_one_name(self, found, n, name, what):
        self.expect(len(found) == 1, what, f"not one sound: {found}")
        self.expect_name(found[0], n, name, what)

    def expect_right_answer(self, found, n, what):
        """The chime, then the name just answered (and at the last question, the tune)."""
        self.expect(len(found) == 1, what, f"not one sound: {found}")
        rest = self.expect_clip(found[0].samples, "chime", what)
        if n == len(QUESTIONS):
            reference, rate = clip("tune")
            start, end, alike = sa.locate(rest, reference, rate)
            self.expect(alike >= ALIKE, what, f"no tune after the chime (likeness {alike:.2f})")
            self.expect(sa.is_tone(rest[start:end]), what, "the tune is not notes")
            self.expect(end == len(rest), what, "sound after the tune")
            rest = rest[:start]
        words = sa.sounds(rest)
        self.expect(len(words) == 1, what, f"not one word after the chime: {words}")
        self.expect_name(words[0], n, QUESTIONS[n - 1][0], what)

    def expect_miss(self, found, what):
        self.expect(len(found) == 1, what, f"not one sound: {found}")
        rest = self.expect_clip(found[0].samples, "miss", what)
        self.expect(sa.sounds(rest) == [], what, "more after the miss tone")

    def expect_cut_short(self, found, what, start, pressed):
        """The chime and the name of the first right answer, heard from start on, stopped well before
        their end and soon after the press at the moment pressed: on a busy machine the press
        itself may come late, and the program may only be judged from there."""
        whole = sum(len(x) / rate for x, rate in (clip("chime"), clip("words/" + Q1["left"].lower())))
        self.expect(len(found) == 1, what, f"not one sound: {found}")
        ended = self.recorder.time_of(self.recorder.index_at(start) + found[0].end)
        self.expect(found[0].seconds < whole - 0.2, what, f"the sound played to its end ({found}; {whole:.2f} s in all)")
        self.expect(ended - pressed < whole / 2, what,
                    f"the sound played on {ended - pressed:.2f} s after the press ({found}; {whole:.2f} s in all)")

    # -- the game -----------------------------------------------------------------------------

    def rest_on(self, s, slot, away=HULL_MIDDLE):
        """The pointer moved from away onto a slot's name, and left there."""
        def move():
            s.pointer_to(away)
            s.pointer_to(CENTRES[slot])
        return move

    def click(self, s, point, far_from_the_last=False):
        """A click at once on arrival: the double-click time is waited out before the move, not on
        the name, where the wait would be a rest and the name would be said. A click far from the
        last one makes no double click with it, and needs no wait."""
        if far_from_the_last:
            s._last_press[1] = time.monotonic()
        else:
            s.space_from_last_press(1)
        s.pointer_to(point)
        pressed = time.monotonic()
        s.xdotool("mousedown", 1)
        s.release(1)
        return pressed

    def press_key(self, s, key):
        s.xdotool("windowfocus", "--sync", s.window_id)
        pressed = time.monotonic()
        s.xdotool("key", key)
        return pressed

    def expect_exit(self, s):
        status = windowsession.wait_for(s.game.poll, lambda rc: rc is not None, "the program's exit status", timeout=15)
        self.assertEqual(status, 0, s.log("program.log"))

    def first_answer_sounding(self, s):
        """The first question answered right (on the left), once its sound has begun: the moment just
        before the click."""
        self.go_to(s, "quiz")
        start = time.monotonic()
        self.click(s, CENTRES["left"])
        self.assertIsNotNone(self.recorder.first_sound(start), "no sound after a right answer")
        return start


class Sounds(SoundTest):
    def test_a_name_rested_on_is_said(self):
        with self.open_with_sound() as s:
            self.go_to(s, "quiz")
            for slot, name in names_in_slots(1).items():
                with self.subTest(slot=slot, name=name):
                    self.expect_one_name(self.hear(self.rest_on(s, slot)), 1, name, f"resting on {name}")
                    # Staying, or moving within the name, says nothing more.
                    self.expect_silence(lambda: s.pointer_to(windowtest.plus(CENTRES[slot], (3, 1))),
                                        f"moving within {name}")
            # Coming back to a name says it again.
            self.expect_one_name(self.hear(self.rest_on(s, "left")), 1, Q1["left"], f"resting on {Q1['left']} again")

    def test_a_name_under_a_still_pointer_waits_for_a_move(self):
        with self.open_with_sound() as s:
            self.go_to(s, "quiz")
            # Questions 1 and 2 both have the right answer on the left.
            found = self.hear(lambda: self.click(s, CENTRES["left"]))
            self.expect_right_answer(found, 1, f"answering {Q1['left']}")
            self.expect_silence(lambda: None, f"{Q2['left']} under the still pointer")
            self.expect_one_name(self.hear(lambda: s.pointer_to(windowtest.plus(CENTRES["left"], (2, 0)))),
                                 2, Q2["left"], f"the pointer moved on {Q2['left']}")

    def test_a_miss_gives_the_tone(self):
        with self.open_with_sound() as s:
            self.go_to(s, "quiz")
            self.expect_miss(self.hear(lambda: self.click(s, CENTRES["right"])), f"a click on {Q1['right']}")
            # Resting on a name, then missing: the name, then the tone alone.
            self.expect_one_name(self.hear(self.rest_on(s, "lower")), 1, Q1["lower"], f"resting on {Q1['lower']}")
            self.expect_miss(self.hear(lambda: self.click(s, CENTRES["lower"])), f"a click on {Q1['lower']} after resting")

    def test_a_new_clip_cuts_off_the_one_playing(self):
        with self.open_with_sound() as s:
            self.go_to(s, "quiz")
            start = time.monotonic()
            self.rest_on(s, "lower")()
            self.assertIsNotNone(self.recorder.first_sound(start), f"nothing said resting on {Q1['lower']}")
            self.click(s, CENTRES["right"], far_from_the_last=True)
            found = self.hear_from(start)
            self.expect(len(found) == 1, f"{Q1['lower']}, then a miss", f"not one sound: {found}")
            name, rate = clip("words/" + Q1["lower"].lower())
            miss, miss_rate = clip("miss")
            at, _, alike = sa.locate(found[0].samples, miss, miss_rate)
            self.expect(alike >= ALIKE, f"{Q1['lower']}, then a miss", f"no miss tone (likeness {alike:.2f})")
            self.expect(at < len(name) / rate * sa.RATE, f"{Q1['lower']}, then a miss", f"the miss tone waited for {Q1['lower']} to end")
            self.expect_miss(sa.sounds(found[0].samples[at:]), f"the miss tone after {Q1['lower']}")

    def test_the_key_m_silences_and_brings_back_the_sound(self):
        with self.open_with_sound() as s:
            self.go_to(s, "quiz")
            self.press_key(s, "m")
            self.expect_silence(self.rest_on(s, "lower"), f"resting on {Q1['lower']}, muted")
            self.expect_silence(lambda: self.click(s, CENTRES["right"]), "a miss, muted")
            self.expect_silence(lambda: self.click(s, CENTRES["left"]), "a right answer, muted")
            self.press_key(s, "m")
            self.expect_one_name(self.hear(self.rest_on(s, "right")), 2, Q2["right"], f"resting on {Q2['right']}, unmuted")

    def test_the_key_m_stops_a_clip_at_once(self):
        with self.open_with_sound() as s:
            start = self.first_answer_sounding(s)
            pressed = self.press_key(s, "m")
            self.expect_cut_short(self.hear_from(start), "after M", start, pressed)

    def test_the_choice_is_kept_and_the_command_line_overrides_it(self):
        with self.open_with_sound() as s:
            self.go_to(s, "quiz")
            self.press_key(s, "m")
            s.click(EXIT)
            self.expect_exit(s)
            with open(os.path.join(s.env["XDG_CONFIG_HOME"], "ondileta", "ondileta.conf")) as f:
                self.assertRegex(f.read(), r"(?m)^muted\s*=\s*true\s*$")
            RUNS = [  # command line, heard
                ([], False),
                (["--sound"], True),
                ([], False),  # --sound held for its run only
            ]
            for arguments, heard in RUNS:
                with self.subTest(arguments=arguments):
                    s.arguments = arguments
                    s.start_program()
                    self.go_to(s, "quiz")
                    found = self.hear(self.rest_on(s, "left"))
                    if heard:
                        self.expect_one_name(found, 1, Q1["left"], f"resting on {Q1['left']} with {arguments}")
                    else:
                        self.assertEqual(found, [], f"sound with {arguments} and the sound kept off")
                    s.click(EXIT)
                    self.expect_exit(s)

    def test_mute_on_the_command_line(self):
        with self.open_with_sound(["--mute"]) as s:
            self.go_to(s, "quiz")
            self.expect_silence(self.rest_on(s, "left"), f"resting on {Q1['left']} with --mute")
            # M turns it on again for this run.
            self.press_key(s, "m")
            self.expect_one_name(self.hear(self.rest_on(s, "right")), 1, Q1["right"], f"resting on {Q1['right']} after M")

    def test_mute_on_the_command_line_is_held_for_its_run_only(self):
        with self.open_with_sound(["--mute"]) as s:
            self.go_to(s, "quiz")
            self.expect_silence(self.rest_on(s, "left"), f"resting on {Q1['left']} with --mute")
            s.click(EXIT)
            self.expect_exit(s)
            s.arguments = []
            s.start_program()
            self.go_to(s, "quiz")
            self.expect_one_name(self.hear(self.rest_on(s, "left")), 1, Q1["left"], f"resting on {Q1['left']}, the run after --mute")

    def test_the_title_the_story_a_drag_and_minimising_are_silent(self):
        with self.open_with_sound() as s:
            self.expect_silence(lambda: self.go_to(s, "story"), "the title and a click on J U G A R")
            self.expect_silence(lambda: self.go_to_quiz_from_story(s), "the story")
            window = s.position()

            def drag():
                origin = s.absolute(HULL_MIDDLE)
                s.pointer_to(origin, absolute=True)
                s.press(3)
                for i in range(1, 5):
                    s.pointer_to(windowtest.plus(origin, (-40, -30), i / 4), absolute=True)
                s.release(3)
                self.expect_position(s, windowtest.plus(window, (-40, -30)), "after the drag")
            self.expect_silence(drag, "a drag")
            self.expect_silence(lambda: self.click(s, windowtest.MINIMISE), "minimising")

    def go_to_quiz_from_story(self, s):
        s.click(windowtest.LETTERS_AGAIN)
        self.expect_screen(s, "quiz")

    def test_exit_ends_at_once_while_a_clip_plays(self):
        with self.open_with_sound() as s:
            start = self.first_answer_sounding(s)
            pressed = self.click(s, EXIT, far_from_the_last=True)
            self.expect_exit(s)
            self.expect_cut_short(self.hear_from(start), "after the exit", start, pressed)


class WholeGame(SoundTest):
    def test_every_answer_and_the_end(self):
        with self.open_with_sound() as s:
            self.go_to(s, "quiz")
            for n, letter in enumerate(RIGHT_ANSWER, 1):
                for slot in WRONG_CLICKS.get(n, ()):
                    self.expect_miss(self.hear(lambda: self.click(s, CENTRES[slot])), f"question {n}: a miss on the {slot}")
                found = self.hear(lambda: self.click(s, CENTRES[SLOT_OF[letter]]))
                self.expect_right_answer(found, n, f"question {n}")
            image = s.window_image()
            self.assertGreaterEqual(len(pixels_of(image, END_CAPTION, PALE)), 300, "no end caption" + s.keep(image, "end"))
            # The end screen takes no key: a step first, then a choice, say and play nothing.
            for keys in (["Tab"], ["Return"], ["Right", "space"], ["KP_Enter"]):
                self.expect_silence(lambda: [self.press_key(s, key) for key in keys],
                                    f"{'+'.join(keys)} on the end screen")
            self.settle(s)
            after = s.window_image()
            self.assertEqual(after.tobytes(), image.tobytes(), "a key changed the end screen" + s.keep(after, "end-keys"))
            s.click(EXIT)
            self.expect_exit(s)


class NoSoundServer(wholegame.WholeGame):
    """With no sound server at all, the game plays as ever and says nothing on standard error; the
    names rested on and the key M along the way change nothing."""

    def test_the_whole_game(self):
        with self.open(True, label="NoSoundServer") as s:
            for name in [k for k in s.env if k.startswith("PULSE_")]:
                del s.env[name]
            self.play(s)
            self.assertEqual(s.log("program.log"), "")
            # The game started no server of its own.
            runtime = s.env["XDG_RUNTIME_DIR"]
            self.assertEqual([name for _, _, files in os.walk(runtime) for name in files], [])

    def expect_labels(self, s, image, n):
        super().expect_labels(s, image, n)
        for slot in CENTRES:
            s.pointer_to(HULL_MIDDLE)
            s.pointer_to(CENTRES[slot])
            time.sleep(0.4)
        s.xdotool("windowfocus", "--sync", s.window_id)
        s.xdotool("key", "m")


class ServerComesBack(SoundTest):
    def test_a_server_gone_and_back(self):
        with self.open_with_sound() as s:
            self.go_to(s, "quiz")
            self.expect_one_name(self.hear(self.rest_on(s, "left")), 1, Q1["left"], f"resting on {Q1['left']}")
            self.server.stop()
            for slot in ("right", "lower"):
                s.pointer_to(HULL_MIDDLE)
                s.pointer_to(CENTRES[slot])
                time.sleep(0.4)
            self.click(s, CENTRES["right"])
            # The miss handled, its tone asked of a server that is gone.
            self.settle(s)
            self.assertIsNone(s.game.poll(), "the program ended with the server gone")
            self.server.start()
            # The program tries the server again a few seconds after its last try, and a name
            # asked for long before the server answers is dropped: the first rests may be silent.
            deadline = time.monotonic() + RETRY_AFTER + 10
            while True:
                found = self.hear(self.rest_on(s, "lower"))
                if found or time.monotonic() > deadline:
                    break
            self.expect_one_name(found, 1, Q1["lower"], f"resting on {Q1['lower']}, the server back")
            self.expect_right_answer(self.hear(lambda: self.click(s, CENTRES["left"])), 1, f"answering {Q1['left']}, the server back")
            s.click(EXIT)
            self.expect_exit(s)
            self.assertEqual(s.log("program.log"), "")


class SlowServer(SoundTest):
    """A server that stops answering for a while as the program reaches it: a name asked for then
    is not said once the server goes on, a second later, when the pointer may be far away."""

    def hold(self, held):
        self.server.process.send_signal(signal.SIGSTOP if held else signal.SIGCONT)

    def test_a_name_asked_for_while_the_server_is_held_up_is_not_said_late(self):
        s = self.open_with_sound()
        # Held up from before the program's first try, so that it is still reaching the server
        # when the name is asked for.
        s.before_program.append(lambda _: self.hold(True))
        with s:
            try:
                self.go_to(s, "quiz")
                start = time.monotonic()
                self.rest_on(s, "left")()
                self.settle(s)
                time.sleep(max(0.0, start + 1.0 - time.monotonic()))  # the server held up for a second
            finally:
                self.hold(False)
            found = self.hear_from(start, wait=time.monotonic() - start + SILENCE)
            self.expect(found == [], f"{Q1['left']}, a second late", f"a name said long after it was asked for: {found}")
            self.expect_one_name(self.hear(self.rest_on(s, "right")), 1, Q1["right"], f"resting on {Q1['right']}, the server going")


class HeldGame(SoundTest):
    """A busy machine keeps the program waiting its turn, sound thread and all, in the middle of a
    clip: what it hears is the clip whole, not one broken by the wait."""

    def test_a_clip_plays_on_whole_while_the_program_is_held_up(self):
        with self.open_with_sound() as s:
            start = self.first_answer_sounding(s)
            s.game.send_signal(signal.SIGSTOP)
            try:
                time.sleep(0.3)  # the program held up, as by other work, for longer than a buffer lasts
            finally:
                s.game.send_signal(signal.SIGCONT)
            self.expect_right_answer(self.hear_from(start), 1, f"answering {Q1['left']}, held up on the way")
            s.click(EXIT)
            self.expect_exit(s)


class HangUp:
    """A socket where the program looks for its sound server, that takes each connection and ends
    it at once: the program's tries, counted, each failing as with no server there."""

    def __init__(self, runtime):
        os.makedirs(os.path.join(runtime, "pulse"), mode=0o700, exist_ok=True)
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.bind(os.path.join(runtime, "pulse", "native"))
        self.socket.listen(16)
        self.socket.settimeout(0.1)
        self.tries = []
        self._open = True
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while self._open:
            try:
                connection, _ = self.socket.accept()
            except socket.timeout:
                continue
            self.tries.append(time.monotonic())
            connection.close()

    def close(self):
        self._open = False
        self._thread.join()
        self.socket.close()


class NoServerTriedSeldom(SoundTest):
    """With no server answering, names rested on try it again, but no more than every few
    seconds: where there is none, each try costs a connection or two and a few milliseconds."""

    def test_many_names_rested_on_with_no_server(self):
        s = self.open_with_sound(server=False)
        hang_up = []
        s.before_program.append(lambda s: hang_up.append(HangUp(s.env["XDG_RUNTIME_DIR"])))
        try:
            with s:
                self.go_to(s, "quiz")
                begin = time.monotonic()
                for i in range(16):  # a child moving from name to name for eight seconds
                    s.pointer_to(HULL_MIDDLE)
                    s.pointer_to(CENTRES[("left", "right", "lower")[i % 3]])
                    time.sleep(0.5)
                self.settle(s)
                tries = list(hang_up[0].tries)
                gaps = [round(b - a, 2) for a, b in zip(tries, tries[1:])]
                self.assertTrue(all(gap >= RETRY_AFTER - 0.1 for gap in gaps), f"tries of the server {gaps} s apart")
                self.assertGreaterEqual(len([t for t in tries if t >= begin]), 2,
                                        f"the server not tried again while names were rested on: {gaps}")
                self.assertIsNone(s.game.poll(), "the program ended")
                self.assertEqual(s.log("program.log"), "")
        finally:
            if hang_up:
                hang_up[0].close()


def main():
    global SOUNDS
    SOUNDS = sa.take_sounds_argument(sys.argv)
    # Without a sound server of its own only the game with none at all can be tried.
    missing = ss.missing_tools()
    chosen = [a for a in sys.argv[1:] if re.fullmatch(r"[A-Z]\w*(\.\w+)*", a)]
    if missing and (not chosen or any(not a.startswith("NoSoundServer") for a in chosen)):
        print("skipped: not installed: " + ", ".join(missing))
        sys.exit(windowtest.SKIPPED)
    windowtest.main()


if __name__ == "__main__":
    main()
