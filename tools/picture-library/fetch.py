#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the word maker's library of pictures from OpenMoji, once, into data/picture-library/:
#   tools/picture-library/fetch.py
# npm fetches the package at the version below from its own configured registry; the tarball must
# be the very one this list was checked against, so its sha512 is kept here. Each row of words.tsv
# names its picture by OpenMoji's hexcode, and the word must be among the names OpenMoji gives that
# picture (its annotation and tags), so that the library says what the picture shows.
import base64
import csv
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

VERSION = "17.0.0"
INTEGRITY = "sha512-EBnYrNGdcdw+OSXmENeNE1yBNRu6tOraTmoOyUbJkTmvT/+XETp8RZLSJFzD3lrPc5N9CzsyPnRTk0Vp4UaI9w=="
# OpenMoji's own extras hold trademarks (brand) and pictures of living people; only the emoji of
# Unicode and OpenMoji's plain drawings are taken.
REFUSED_SUBGROUPS = {"brand", "people", "queer-symbols", "subdivision-flag"}

top = pathlib.Path(__file__).resolve().parent.parent.parent
here = top / "tools" / "picture-library"
out = top / "data" / "picture-library"


def fail(line):
    sys.exit(f"fetch.py: {line}")


def words_of(text):
    return set(re.findall(r"[a-z0-9]+(?:['’][a-z0-9]+)*", text.lower()))


def main():
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["npm", "pack", "--silent", f"openmoji@{VERSION}"], cwd=tmp, check=True,
                       stdout=subprocess.DEVNULL)
        tarball = pathlib.Path(tmp) / f"openmoji-{VERSION}.tgz"
        digest = "sha512-" + base64.b64encode(hashlib.sha512(tarball.read_bytes()).digest()).decode()
        if digest != INTEGRITY:
            fail(f"the package's sha512 is {digest}, not the one recorded")
        # Only the files named are read out of the tarball: nothing in it is written where it says.
        archive = tarfile.open(tarball)

        def member(name):
            file = archive.extractfile(f"package/{name}")
            if file is None:
                fail(f"the package has no {name}")
            return file.read()

        emoji = {e["hexcode"]: e for e in json.loads(member("data/openmoji.json").decode("utf-8"))}

        rows, seen, wrong = [], set(), []
        with open(here / "words.tsv", encoding="utf-8") as table:
            for line in table:
                if line.startswith("#") or not line.strip():
                    continue
                fields = line.rstrip("\n").split("\t")
                word, hexcode, topic = fields[0], fields[1], fields[2]
                extra = [n.strip() for n in fields[3].split(",")] if len(fields) > 3 and fields[3].strip() else []
                if word.lower() in seen:
                    fail(f"{word} is twice in words.tsv")
                seen.add(word.lower())
                e = emoji.get(hexcode)
                if e is None:
                    fail(f"{word}: OpenMoji has no {hexcode}")
                if e["subgroups"] in REFUSED_SUBGROUPS:
                    fail(f"{word}: {hexcode} is in OpenMoji's {e['subgroups']}, which is not taken")
                known = words_of(" ".join([e["annotation"], e["tags"], e["openmoji_tags"]]))
                names = [word] + extra
                if not any(words_of(n) and words_of(n) <= known for n in names):
                    wrong.append(f"{word}\t{hexcode}\t{e['annotation']} | {e['tags']} | {e['openmoji_tags']}")
                others = [n for n in extra + [e["annotation"]] if n.lower() != word.lower()]
                others = list(dict.fromkeys(others))
                rows.append((word, ",".join(others), f"{hexcode}.svg", topic, e["annotation"], e["openmoji_author"]))
        if wrong:
            fail("words not among OpenMoji's names of their pictures:\n" + "\n".join(wrong))

        if out.exists():
            shutil.rmtree(out)
        out.mkdir(parents=True)
        for row in rows:
            (out / row[2]).write_bytes(member(f"color/svg/{row[2]}"))
        with open(out / "index.tsv", "w", encoding="utf-8", newline="") as index:
            # The licence by its address, as CC BY-SA 4.0 allows, for each copy of the library.
            index.write(f"# Pictures by OpenMoji {VERSION} (https://openmoji.org), under CC BY-SA 4.0 "
                        "(https://creativecommons.org/licenses/by-sa/4.0/)\n"
                        "# word, other names, file, topic, OpenMoji's name, its author\n")
            writer = csv.writer(index, delimiter="\t", lineterminator="\n", quoting=csv.QUOTE_NONE)
            writer.writerows(rows)
        print(f"{len(rows)} pictures in {os.path.relpath(out)}")


main()
