#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The class's table as a spreadsheet's own reader takes it, Python's csv module: each row as a
# JSON list on a line of its own, for the test to check against the records.
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig") as table:
    for row in csv.reader(table, strict=True):
        print(json.dumps(row, ensure_ascii=False))
