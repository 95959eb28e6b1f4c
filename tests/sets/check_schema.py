#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates each set.json the word sets' tests wrote against the schema: good-*.json must pass,
# bad-*.json must not. Exits 77 (skipped) without python3-jsonschema.
#   check_schema.py SCHEMA FOLDER
import json
import pathlib
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed")
    sys.exit(77)

schema = json.loads(pathlib.Path(sys.argv[1]).read_text(encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
wrong = 0
files = sorted(pathlib.Path(sys.argv[2]).glob("*.json"))
for path in files:
    errors = list(validator.iter_errors(json.loads(path.read_text(encoding="utf-8"))))
    good = path.name.startswith("good-")
    if good and errors:
        print(f"{path.name}: refused by the schema: {errors[0].message}")
        wrong += 1
    elif not good and not errors:
        print(f"{path.name}: taken by the schema, which should refuse it")
        wrong += 1
if not files:
    print("no set.json to check")
    sys.exit(1)
sys.exit(1 if wrong else 0)
