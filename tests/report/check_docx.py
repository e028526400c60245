#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""--docx through the built executable, the document read back with python3-docx.

  check_docx.py docx    SHEET WORK_DIR   the Word report against the HTML report of the same run
  check_docx.py refused SHEET WORK_DIR   no pandoc, a failing pandoc, a relative PATH entry

A plain and a --zones report, each in English and Chinese: the HTML report's headings are the
document's paragraphs of style Heading N in order, its tables are Word tables with the same
cells in their first rows, each SVG drawing is a PNG picture at 300 dpi, the page is A4 with
the project's name in the header and PAGE / NUMPAGES fields in the footer.
"""
import html.parser
import io
import os
import shutil
import struct
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_report import PROJECT, environment, fail, run  # noqa: E402

import docx  # noqa: E402

PROJECT_NAME = PROJECT[PROJECT.index("--project") + 1]

CASES = [
    ("plain_2012", ["--code", "2012", "-c", "A", "-w", "0.45", "-s", "side-edge", "--area", "5",
                    "-z", "3;10:100:30", "--detail", "40"] + PROJECT),
    ("zones_gable", ["-c", "C", "-w", "0.45", "--zones", "--building-height", "24", "--width",
                     "40", "--depth", "18", "--roof", "gable", "--slope", "20", "--member-area",
                     "6", "-z", "10,24"] + PROJECT),
]


def words(text):
    return " ".join(text.split())


class Report(html.parser.HTMLParser):
    """The HTML report's headings (level, text), tables (first row's cells) and drawings."""

    def __init__(self):
        super().__init__()
        self.headings, self.first_rows, self.drawings = [], [], 0
        self._heading = None
        self._rows = []   # per open table: rows seen
        self._cell = None
        self._svg = 0

    def handle_starttag(self, tag, attrs):
        if tag == "svg":
            if self._svg == 0:
                self.drawings += 1
            self._svg += 1
        elif self._svg:
            return
        elif tag in ("h1", "h2", "h3"):
            self._heading = (int(tag[1]), [])
        elif tag == "table":
            self._rows.append(0)
            self.first_rows.append([])
        elif tag == "tr" and self._rows:
            self._rows[-1] += 1
        elif tag in ("td", "th") and self._rows and self._rows[-1] == 1:
            self._cell = []

    def handle_endtag(self, tag):
        if tag == "svg":
            self._svg -= 1
        elif self._svg:
            return
        elif tag in ("h1", "h2", "h3") and self._heading:
            self.headings.append((self._heading[0], words("".join(self._heading[1]))))
            self._heading = None
        elif tag in ("td", "th") and self._cell is not None:
            self.first_rows[len(self.first_rows) - 1].append(words("".join(self._cell)))
            self._cell = None
        elif tag == "table" and self._rows:
            self._rows.pop()

    def handle_data(self, data):
        if self._svg:
            return
        if self._heading:
            self._heading[1].append(data)
        if self._cell is not None:
            self._cell.append(data)


def png_dpi(data):
    """The PNG's resolution in dots per inch from its pHYs chunk, or None."""
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"pHYs":
            x, y, unit = struct.unpack(">IIB", data[at + 8:at + 17])
            return (round(x * 0.0254), round(y * 0.0254)) if unit == 1 else None
        at += length + 12
    return None


def check_document(path, report, failures, label):
    document = docx.Document(path)
    headings = [(int(p.style.name.split()[-1]), words(p.text)) for p in document.paragraphs
                if p.style.name.startswith("Heading ")]
    if headings != report.headings:
        failures.append("%s: headings %r, expected the report's %r" % (label, headings,
                                                                       report.headings))
    if len(document.tables) != len(report.first_rows):
        failures.append("%s: %d tables, the report has %d" % (label, len(document.tables),
                                                              len(report.first_rows)))
    for i, (table, expected) in enumerate(zip(document.tables, report.first_rows)):
        # A cell spanning columns is listed once per column by python-docx: once here, as in
        # the HTML.
        cells, seen = [], set()
        for cell in table.rows[0].cells:
            if id(cell._tc) not in seen:
                seen.add(id(cell._tc))
                cells.append(words(cell.text))
        if cells != expected:
            failures.append("%s: table %d's first row %r, expected %r" % (label, i, cells,
                                                                          expected))
    with zipfile.ZipFile(path) as archive:
        media = [n for n in archive.namelist() if n.startswith("word/media/")]
        if len(media) != report.drawings or report.drawings == 0:
            failures.append("%s: %d pictures for %d drawings" % (label, len(media),
                                                                 report.drawings))
        for name in media:
            data = archive.read(name)
            if not name.endswith(".png") or data[:8] != b"\x89PNG\r\n\x1a\n":
                failures.append("%s: %s is no PNG" % (label, name))
            elif png_dpi(data) != (300, 300):
                failures.append("%s: %s at %r dpi, expected 300" % (label, name, png_dpi(data)))
        footers = "".join(archive.read(n).decode("utf-8") for n in archive.namelist()
                          if n.startswith("word/footer"))
    if len(document.inline_shapes) != len(media):
        failures.append("%s: %d pictures placed, %d stored" % (label, len(document.inline_shapes),
                                                              len(media)))
    section = document.sections[0]
    if (round(section.page_width.mm), round(section.page_height.mm)) != (210, 297):
        failures.append("%s: page %.0f x %.0f mm, expected A4" % (
            label, section.page_width.mm, section.page_height.mm))
    header = words(" ".join(p.text for p in section.header.paragraphs))
    if header != words(PROJECT_NAME):
        failures.append("%s: header %r, expected the project %r" % (label, header, PROJECT_NAME))
    for field in ("PAGE", "NUMPAGES"):
        if "<w:instrText xml:space=\"preserve\"> %s </w:instrText>" % field not in footers:
            failures.append("%s: no %s field in the footer" % (label, field))
    fonts = document.styles["Normal"].element.rPr.rFonts
    if fonts.get(docx.oxml.ns.qn("w:eastAsia")) != "SimSun":
        failures.append("%s: East Asian font of Normal is %r" % (
            label, fonts.get(docx.oxml.ns.qn("w:eastAsia"))))


def check_docx(sheet, work):
    failures = []
    for name, args in CASES:
        for language in ("en", "zh_CN"):
            label = "%s.%s" % (name, language)
            page = os.path.join(work, label + ".html")
            word = os.path.join(work, label + ".docx")
            for path in (page, word):
                if os.path.exists(path):
                    os.remove(path)
            result = run(sheet, args + ["--html", page, "--docx", word],
                         environment(language, work))
            if result.returncode != 0 or not os.path.exists(word):
                failures.append("%s: exit %d, %r" % (label, result.returncode, result.stderr))
                continue
            report = Report()
            with open(page, encoding="utf-8") as f:
                report.feed(f.read())
            check_document(word, report, failures, label)
    # "--docx -": the document on standard output instead of the table.
    name, args = CASES[0]
    result = run(sheet, args + ["--docx", "-"], environment("en", work))
    if result.returncode != 0 or not zipfile.is_zipfile(io.BytesIO(result.stdout)):
        failures.append("--docx -: exit %d, output %r" % (result.returncode, result.stdout[:40]))
    if failures:
        fail("\n".join(failures))


def check_refused(sheet, work):
    """Without pandoc nothing is written; a failing pandoc leaves the old file; a pandoc in a
    relative PATH entry is never run."""
    failures = []
    shutil.rmtree(work, ignore_errors=True)
    empty, only_rsvg, only_pandoc, broken, relative, out = (
        os.path.join(work, n)
        for n in ("empty", "only-rsvg", "only-pandoc", "broken", "relative", "out"))
    for folder in (empty, only_rsvg, only_pandoc, broken, relative, out):
        os.makedirs(folder)
    os.symlink(shutil.which("pandoc"), os.path.join(only_pandoc, "pandoc"))
    rsvg = shutil.which("rsvg-convert")
    for folder in (only_rsvg, broken, relative):
        os.symlink(rsvg, os.path.join(folder, "rsvg-convert"))
    with open(os.path.join(broken, "pandoc"), "w") as f:
        f.write("#!/bin/sh\nprintf 'pandoc: cannot\\033[31m read\\n' >&2\nexit 3\n")
    marker = os.path.join(work, "relative-ran")
    with open(os.path.join(relative, "pandoc"), "w") as f:
        f.write("#!/bin/sh\ntouch '%s'\nexit 0\n" % marker)
    for script in (os.path.join(broken, "pandoc"), os.path.join(relative, "pandoc")):
        os.chmod(script, 0o755)
    target = os.path.join(out, "report.docx")
    page = os.path.join(out, "report.html")
    cases = [
        # PATH, language, the message, whether the old file stays (else none is made)
        (empty, "en", 'morvane-sheet: pandoc was not found on PATH; a Word document is made by '
                      'pandoc and rsvg-convert: install the package "pandoc"', False),
        (only_rsvg, "zh_CN", "“pandoc”", False),
        (only_pandoc, "en",
         'install the package "librsvg2-bin"', False),
        (broken, "en", "morvane-sheet: cannot write '%s': pandoc failed (exit 3): "
                       "$'pandoc: cannot\\033[31m read'" % target, True),
        ("relative:" + empty, "en", 'install the package "pandoc"', False),
    ]
    args = CASES[0][1]
    for path, language, message, old in cases:
        for file in os.listdir(out):
            os.remove(os.path.join(out, file))
        if old:
            with open(target, "wb") as f:
                f.write(b"old")
        env = dict(environment(language, work), PATH=path)
        html = [] if old else ["--html", page]
        result = subprocess.run([os.path.abspath(sheet)] + args + html + ["--docx", target],
                                env=env, cwd=work, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=120)
        err = result.stderr.decode("utf-8")
        left = sorted(os.listdir(out))
        expected = ["report.docx"] if old else []
        kept = open(target, "rb").read() if old and os.path.exists(target) else None
        if result.returncode != 1 or message not in err or left != expected or \
                (old and kept != b"old"):
            failures.append("PATH=%s %s: exit %d, files %r, stderr %r; expected exit 1, files %r "
                            "and %r" % (path, language, result.returncode, left, err, expected,
                                        message))
        if not old and result.stdout:
            failures.append("PATH=%s: wrote %r to standard output" % (path, result.stdout[:40]))
    if os.path.exists(marker):
        failures.append("a pandoc in a relative PATH entry was run")
    if failures:
        fail("\n".join(failures))


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("docx", "refused"):
        fail("usage: check_docx.py docx|refused SHEET WORK_DIR")
    mode, sheet, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    {"docx": check_docx, "refused": check_refused}[mode](os.path.abspath(sheet), work)
    print("ok")


if __name__ == "__main__":
    main()
