#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The spoken names, heard by an independent recogniser: each clip of the quiz's names must be
recognised as its own word among the three names of each question it appears in.

usage: recognise_words.py --words-tool voice_words --sounds build/sounds [--free]
--free also transcribes every clip with the recogniser's whole English vocabulary and prints
what it heard, for a person to read; that part never fails the test."""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

MODEL = "/usr/share/pocketsphinx/model/en-us"
SKIP = 77


def recogniser_args():
    # The noise remover is for a microphone's hiss; on clean clips between digital silence its
    # estimate follows the level, and the same clip 3 dB louder or softer was heard differently.
    return ["-hmm", f"{MODEL}/en-us", "-dict", f"{MODEL}/cmudict-en-us.dict", "-logfn", os.devnull,
            "-remove_noise", "no"]


def to_recogniser_format(clip, out):
    # The recogniser takes 16 kHz mono and finds an utterance only between stretches of silence.
    # No dither: its random hiss alone was enough to turn one word into another.
    subprocess.run(["sox", "-D", clip, "-r", "16000", "-c", "1", "-b", "16", out, "pad", "0.4", "0.4"], check=True)


def hear(wav, extra):
    done = subprocess.run(["pocketsphinx_continuous", "-infile", wav, *recogniser_args(), *extra],
                          capture_output=True, text=True, check=False)
    return done.stdout.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--words-tool", required=True)
    parser.add_argument("--sounds", required=True)
    parser.add_argument("--free", action="store_true")
    args = parser.parse_args()
    if not shutil.which("pocketsphinx_continuous") or not shutil.which("sox") \
            or not os.path.isfile(f"{MODEL}/cmudict-en-us.dict"):
        print("pocketsphinx, pocketsphinx-en-us or sox missing: skipped")
        return SKIP

    rows = [line.split("\t") for line in
            subprocess.run([args.words_tool, "--rows"], capture_output=True, text=True, check=True).stdout.splitlines()]
    names = sorted({name.lower() for row in rows for name in row})
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            clip = os.path.join(args.sounds, "words", f"{name}.wav")
            if not os.path.isfile(clip):
                print(f"no clip for {name!r}: {clip}")
                return 1
            to_recogniser_format(clip, os.path.join(tmp, f"{name}.wav"))

        def place(question, row, name):
            grammar = os.path.join(tmp, f"q{question}-{name}.gram")
            with open(grammar, "w") as g:
                g.write("#JSGF V1.0;\ngrammar question;\npublic <name> = %s;\n" % " | ".join(n.lower() for n in row))
            return question, name, hear(os.path.join(tmp, f"{name}.wav"), ["-jsgf", grammar])

        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            heard = list(pool.map(lambda p: place(*p),
                                  [(q, row, name.lower()) for q, row in enumerate(rows, 1) for name in row]))
            free = list(pool.map(lambda n: (n, hear(os.path.join(tmp, f"{n}.wav"), ["-lm", f"{MODEL}/en-us.lm.bin"])),
                                 names)) if args.free else []

    wrong = [(q, name, said) for q, name, said in heard if said != name]
    for q, name, said in wrong:
        print(f"question {q}: the clip of {name!r} was heard as {said!r}")
    print(f"recognised as their own word: {len(heard) - len(wrong)} of {len(heard)} places")
    if free:
        exact = sum(1 for name, said in free if said == name)
        for name, said in free:
            print(f"  free: {name:<14} heard {said!r}")
        print(f"transcribed without a grammar as the word itself: {exact} of {len(free)} clips")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
