#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The class's page as Debian's chromium renders it, read back as one JSON object on standard output.

    read_page.py PAGE.html WORK_FOLDER

"screen": the page laid out in a frame 400 px wide (chromium's window is no narrower than 500):
each grid's title, its words and, row by row, the pupil's name and each cell's text as drawn
(innerText); the window's width and the page's, and every element whose box runs past the window's
right edge outside a grid's own scroll box. "print": the page printed to PDF as chromium prints it
(A4 landscape by the page's own @page): the pages' sizes in points, and the text pdftotext reads,
line by line as laid out. Exits 77 when chromium or pdftotext is missing.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The copy measured here has a script of its own (the page lets none in): it lays the page out, then
# tells the frame's parent what it found.
MEASURE = """<script>
addEventListener("load", () => {
  const width = document.documentElement.clientWidth, past = [];
  for (const e of document.querySelectorAll("body *")) {
    const r = e.getBoundingClientRect();
    if (r.width <= 0 || r.right <= width + 0.5) continue;
    const box = e.closest(".scroll");
    // Inside a grid's scroll box the grid may run on, where the box clips it: the box itself must not.
    if (box && box !== e && getComputedStyle(box).overflowX !== "visible" &&
        box.getBoundingClientRect().right <= width + 0.5) continue;
    past.push(e.tagName.toLowerCase() + "." + (e.getAttribute("class") || "") + " right " + Math.round(r.right));
  }
  const grids = [];
  for (const section of document.querySelectorAll("section.set")) {
    const grid = section.querySelector("table.grid");
    if (!grid) continue;
    grids.push({title: section.querySelector("h2").innerText,
                words: [...grid.querySelectorAll("thead th.word")].map(th => th.innerText),
                rows: [...grid.querySelectorAll("tbody tr")].map(tr => ({
                  pupil: tr.querySelector("td.pupil").innerText,
                  cells: [...tr.querySelectorAll("td.cell")].map(td => td.innerText)}))});
  }
  const scrolls = [...document.querySelectorAll(".scroll")].map(b => [b.clientWidth, b.scrollWidth]);
  parent.postMessage(JSON.stringify({width, pageWidth: document.documentElement.scrollWidth, past, grids, scrolls}), "*");
});
</script>"""

FRAME = """<!DOCTYPE html><html><body style="margin:0"><iframe src="%s" width="%d" height="3000" style="border:0"></iframe>
<script>addEventListener("message", e => { const p = document.createElement("pre"); p.id = "measured";
p.textContent = e.data; document.body.appendChild(p); });</script></body></html>
"""


def chromium(work, *arguments):
    argv = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--user-data-dir=" + tempfile.mkdtemp(dir=work), "--hide-scrollbars", "--force-device-scale-factor=1",
            "--window-size=1300,3000", "--run-all-compositor-stages-before-draw", "--virtual-time-budget=10000"]
    if os.geteuid() == 0:
        argv.append("--no-sandbox")  # chromium's sandbox will not run as root
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["HOME"] = work
    with open(os.path.join(work, "chromium.log"), "a") as log:
        return subprocess.run(argv + list(arguments), env=env, stdout=subprocess.PIPE, stderr=log, timeout=120,
                              check=False).stdout.decode("utf-8", "replace")


def main():
    page, work = sys.argv[1], sys.argv[2]
    for tool in ("chromium", "pdftotext", "pdfinfo"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing", file=sys.stderr)
            return 77
    html = open(page, encoding="utf-8").read()
    measured = os.path.join(work, "measured.html")
    with open(measured, "w", encoding="utf-8") as f:
        f.write(re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", html)
                .replace("</body>", MEASURE + "</body>"))
    frame = os.path.join(work, "frame.html")
    with open(frame, "w", encoding="utf-8") as f:
        f.write(FRAME % ("measured.html", 400))
    dom = chromium(work, "--dump-dom", "file://" + frame)
    found = re.search(r'<pre id="measured">(.*?)</pre>', dom, re.S)
    if not found:
        log = open(os.path.join(work, "chromium.log")).read()[-2000:]
        print(f"chromium measured nothing: {log}", file=sys.stderr)
        return 1
    import html as entities
    screen = json.loads(entities.unescape(found.group(1)))

    pdf = os.path.join(work, "page.pdf")
    chromium(work, "--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + os.path.abspath(page))
    if not os.path.exists(pdf):
        print("chromium printed no PDF", file=sys.stderr)
        return 1
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", pdf], capture_output=True, text=True, check=True).stdout
    sizes = [[float(w), float(h)] for w, h in re.findall(r"Page +\d+ size: +([\d.]+) x ([\d.]+) pts", info)]
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], capture_output=True, text=True,
                          check=True).stdout
    json.dump({"screen": screen, "print": {"sizes": sizes, "lines": text.splitlines()}}, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
