# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tells the game's screens apart in a picture of the window, by the text colours at their places.

Places are window pixels, boxes (left, top, right, bottom) with right and bottom left out.
"""
from realwindow.windowsession import ANSWER, LETTER, PALE, SAIL, SCORE, near

TITLE = (264, 96, 410, 131)
CREDIT = (270, 262, 412, 284)
STORY_LINES = [(224, 104 + 24 * i, 474, 126 + 24 * i) for i in range(5)]
STORY = (224, 104, 474, 223)
PICTURE = (264, 96, 376, 184)
SLOTS = {"Bear": (214, 200, 316, 232), "Chick": (368, 176, 470, 208), "Fish": (312, 240, 414, 272)}
LETTERS = (544, 352, 578, 442)   # the hot area of the letters J U G A R
SCORES = (532, 360, 584, 439)    # Aciertos / Fallos and their counters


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


def features(image):
    grown = lambda b, m=2: (b[0] - m, b[1] - m, b[2] + m, b[3] + m)
    left, top, right, bottom = PICTURE
    area = (right - left) * (bottom - top)
    return {
        "title": count(image, TITLE, PALE),
        "credit": count(image, CREDIT, PALE),
        "story": [count(image, line, PALE) for line in STORY_LINES],
        "answers": {name: count(image, box, ANSWER) for name, box in SLOTS.items()},
        "letters": count(image, LETTERS, LETTER),
        "scores": count(image, SCORES, SCORE),
        "picture": round(1 - count(image, PICTURE, SAIL) / area, 2),
        # Pale text in the story's place that is neither picture nor answer: story left behind.
        "stray": count(image, STORY, PALE, leave_out=[grown(PICTURE)] + [grown(b) for b in SLOTS.values()]),
    }


def screen_of(f):
    """'title', 'story', 'quiz', or None when the picture is none of them."""
    no_answers = all(n == 0 for n in f["answers"].values())
    if (f["title"] >= 30 and f["credit"] >= 3 and f["story"][2:] == [0, 0, 0] and f["letters"] >= 20
            and no_answers and f["scores"] == 0):
        return "title"
    if (all(n >= 5 for n in f["story"]) and f["credit"] == 0 and f["letters"] >= 20 and no_answers
            and f["scores"] == 0):
        return "story"
    if (all(n >= 10 for n in f["answers"].values()) and f["letters"] == 0 and f["scores"] >= 5
            and f["picture"] >= 0.3 and f["credit"] == 0 and f["stray"] == 0):
        return "quiz"
    return None


def what_shows(image):
    f = features(image)
    return screen_of(f), f
