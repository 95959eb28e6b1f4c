# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tells the game's screens apart in a picture of the window, by the text colours at their places.

Places are window pixels, boxes (left, top, right, bottom) with right and bottom left out.
"""
from realwindow.windowsession import ANSWER, CLOTH, LETTER, PALE, SAIL, SCORE, near

TITLE = (264, 96, 410, 131)
CREDIT = (270, 262, 412, 284)
STORY_LINES = [(224, 104 + 24 * i, 474, 126 + 24 * i) for i in range(5)]
STORY = (224, 104, 474, 223)
PICTURE = (264, 96, 376, 184)
SLOTS = {"Bear": (214, 200, 316, 232), "Chick": (368, 176, 470, 208), "Fish": (312, 240, 414, 272)}
LETTERS = (544, 352, 578, 442)   # the hot area of the letters J U G A R
SCORES = (532, 360, 584, 439)    # Aciertos / Fallos and their counters
# The arrows either side of the word set's title, where the title offers sets (an installed game
# offers the sets it ships): the title's row lies over the story's fourth and fifth lines.
ARROWS = [(222, 172, 262, 212), (411, 172, 451, 212)]
SET_TITLE = (264, 180, 410, 204)  # the set's title's first line, shown with or without the arrows


def count(image, box, colour, leave_out=()):
    left, top, right, bottom = box
    pixels = image.load()
    n = 0
    for y in range(top, bottom):
        for x in range(left, right):
            if any(l <= x < r and t <= y < b for l, t, r, b in leave_out):
                continue
            if near(pixels[x, y], colour):
                n += 1
    return n


def count_blended(image, box, back, fore, least, off_limit=8):
    """The pixels of a box that are the colour fore drawn over back with at least `least` of its
    cover: the strokes of small text that a font engine draws thin and soft. A blend may stray
    off_limit from the straight line between the colours (an engine that blends with a gamma bends
    it); on the sail it stays close, where the pale texts and the names must be told apart."""
    left, top, right, bottom = box
    pixels = image.load()
    d = [f - b for f, b in zip(fore, back)]
    dd = sum(v * v for v in d)
    n = 0
    for y in range(top, bottom):
        for x in range(left, right):
            p = [c - b for c, b in zip(pixels[x, y], back)]
            t = sum(a * b for a, b in zip(p, d)) / dd
            off = max(abs(a - t * b) for a, b in zip(p, d))  # how far from the line of blends
            if t >= least and off <= off_limit:
                n += 1
    return n


def features(image, faint=False):
    """What the picture shows. With faint, the small texts on the sail and the cloth count where
    their strokes are drawn at least 40 % covered, as Windows' font engine draws them."""
    def on_sail(box, colour):
        return count_blended(image, box, SAIL, colour, 0.4) if faint else count(image, box, colour)

    grown = lambda b, m=2: (b[0] - m, b[1] - m, b[2] + m, b[3] + m)
    left, top, right, bottom = PICTURE
    area = (right - left) * (bottom - top)
    return {
        "title": count(image, TITLE, PALE),
        "credit": on_sail(CREDIT, PALE),
        "story": [on_sail(line, PALE) for line in STORY_LINES],
        "answers": {name: on_sail(box, ANSWER) for name, box in SLOTS.items()},
        "letters": count(image, LETTERS, LETTER),
        "arrows": [on_sail(box, PALE) for box in ARROWS],
        "set title": on_sail(SET_TITLE, PALE),
        "scores": count_blended(image, SCORES, CLOTH, SCORE, 0.4, 40) if faint else count(image, SCORES, SCORE),
        "picture": round(1 - count(image, PICTURE, SAIL) / area, 2),
        # Pale text in the story's place that is neither picture nor answer: story left behind.
        "stray": count(image, STORY, PALE, leave_out=[grown(PICTURE)] + [grown(b) for b in SLOTS.values()]),
    }


def screen_of(f):
    """'title', 'story', 'quiz', or None when the picture is none of them."""
    no_answers = all(n == 0 for n in f["answers"].values())
    chooser = (all(n >= 5 for n in f["arrows"]) or f["set title"] >= 20) and f["story"][2] == 0
    if (f["title"] >= 30 and f["credit"] >= 3 and (f["story"][2:] == [0, 0, 0] or chooser) and f["letters"] >= 20
            and no_answers and f["scores"] == 0):
        return "title"
    if (all(n >= 5 for n in f["story"]) and f["credit"] == 0 and f["letters"] >= 20 and no_answers
            and f["scores"] == 0):
        return "story"
    if (all(n >= 10 for n in f["answers"].values()) and f["letters"] == 0 and f["scores"] >= 5
            and f["picture"] >= 0.3 and f["credit"] == 0 and f["stray"] == 0):
        return "quiz"
    return None


def what_shows(image, faint=False):
    f = features(image, faint)
    return screen_of(f), f
