# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The questions as the tests expect them, read from the tests' own table (tests/questiontable.h),
written out apart from the program's, so that a wrong name in the program's table is heard as wrong."""
import os
import re

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "questiontable.h")


def read_questions(path=TABLE):
    """(right, wrong2, wrong3, slot of the right) per question, in order."""
    with open(path) as f:
        text = f.read()
    rows = re.findall(r'\{\s*(\d+),(?:\s*\d+,){4}\s*(?:true|false),\s*(Left|Right|Lower),'
                      r'\s*"(\w+)",\s*"(\w+)",\s*"(\w+)"', text)
    count = re.search(r'std::array<Question, (\d+)> kQuestions', text)
    if not count or [int(n) for n, *_ in rows] != list(range(1, int(count.group(1)) + 1)):
        raise RuntimeError(f"{path}: not its questions in order")
    return [(right, wrong2, wrong3, slot.lower()) for _, slot, right, wrong2, wrong3 in rows]


QUESTIONS = read_questions()
