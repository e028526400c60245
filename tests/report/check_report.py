#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""End-to-end checks of morvane-sheet's report, JSON and languages, through the built executable.

  check_report.py golden   SHEET GOLDEN_DIR WORK_DIR VERSION   the reports byte for byte
  check_report.py browser  SHEET WORK_DIR                      Chromium renders, dumps, prints
  check_report.py json     SHEET WORK_DIR                      JSON read back against the CSV
  check_report.py writes   SHEET WORK_DIR                      unwritable outputs, with reasons
  check_report.py languages SHEET WORK_DIR                     messages by locale, numbers by LC_NUMERIC
  check_report.py pdf      SHEET WORK_DIR                      --pdf: pages, numbers, refusals
  check_report.py worked   SHEET WORK_DIR                      the worked row against its row
  check_report.py print    SHEET WORK_DIR                      printed pages: rows whole, nothing cut

The Chinese runs use a zh_CN.UTF-8 locale compiled with localedef into WORK_DIR (LOCPATH), so
they never fall back to English because the machine lacks the locale. MORVANE_UPDATE_GOLDEN=1
writes the golden reports anew (read the diff before committing). Pictures of the pages are
kept in WORK_DIR/pictures.
"""
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unicodedata
import zlib

EPOCH = "1700000000"  # 2023-11-14

# The project block of a report: markup in the name must stay text, the approver is left to
# sign by hand, and the date given replaces SOURCE_DATE_EPOCH's.
PROJECT = ["--project", "滨江中心 T2 <塔楼> & \"A\"", "--location", "上海市浦东新区",
           "--designer", "李明", "--checker", "王芳", "--report-date", "2024-03-01"]

# Each report case: a name and the arguments. The 2001 case runs over enough heights to need
# several printed pages, with a failing height; the 2012 case crosses both limits of its
# category (zmin 5 m, zG 300 m), reduces μsl by area and works through --detail.
CASES = [
    ("c_wall_2001", ["--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "10:600:10;0"]),
    ("a_side_edge_2012", ["--code", "2012", "-c", "A", "-w", "0.45", "-s", "side-edge",
                          "--area", "5", "-z", "3;10:400:30", "--detail", "40"] + PROJECT),
]
# The zone summary's report: the drawings of both directions of a double-pitch roof, the zone
# tables and the governing table. Its tables are not rows over height, so it is checked by the
# golden files and by check_zone_summary, not by the row checks of the other cases.
ZONE_CASES = [
    ("c_zones_gable_2012", ["-c", "C", "-w", "0.45", "--zones", "--building-height", "24",
                            "--width", "40", "--depth", "18", "--roof", "gable", "--slope", "20",
                            "--member-area", "6", "-z", "10,24"]),
]
LANGUAGES = ["en", "zh_CN"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def zh_locale(work, names=("zh_CN",)):
    """A private folder holding the named locales (UTF-8), each compiled once."""
    folder = os.path.join(work, "locales")
    for name in names:
        target = os.path.join(folder, name + ".UTF-8")
        if not os.path.isdir(target):
            os.makedirs(folder, exist_ok=True)
            result = subprocess.run(["localedef", "-i", name, "-f", "UTF-8", target],
                                    capture_output=True, text=True)
            if not os.path.isdir(target):
                fail("localedef could not build %s.UTF-8: %s" % (name, result.stderr))
    return folder


def environment(language, work):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE", "LOCPATH")}
    env["SOURCE_DATE_EPOCH"] = EPOCH
    if language == "en":
        env["LC_ALL"] = "C.UTF-8"
    else:
        env["LOCPATH"] = zh_locale(work)
        env["LC_ALL"] = language + ".UTF-8"
    return env


def run(sheet, args, env, stdout=subprocess.PIPE):
    return subprocess.run([sheet] + args, env=env, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=120)


def make_report(sheet, work, name, args, language):
    path = os.path.join(work, "%s.%s.html" % (name, language))
    if os.path.exists(path):
        os.remove(path)
    result = run(sheet, args + ["--html", path], environment(language, work))
    if result.returncode not in (0, 1):
        fail("%s %s: exit %d: %s" % (name, language, result.returncode, result.stderr.decode()))
    if not os.path.exists(path):
        fail("%s %s: no report written: %s" % (name, language, result.stderr.decode()))
    with open(path, encoding="utf-8") as f:
        return path, f.read()


def check_golden(sheet, golden, work, version):
    update = os.environ.get("MORVANE_UPDATE_GOLDEN") is not None
    failures = []
    for name, args in CASES + ZONE_CASES:
        for language in LANGUAGES:
            _, html = make_report(sheet, work, name, args, language)
            html = html.replace("morvane-sheet " + version, "morvane-sheet @VERSION@")
            if language != "en" and "风荷载" not in html:
                failures.append("%s %s: the report is not in Chinese" % (name, language))
            path = os.path.join(golden, "%s.%s.html" % (name, language))
            if update:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(html)
            with open(path, encoding="utf-8") as f:
                expected = f.read()
            if html != expected:
                lines = [(i + 1, a, b) for i, (a, b) in
                         enumerate(zip(html.splitlines(), expected.splitlines())) if a != b]
                first = lines[0] if lines else (0, "(length)", "(length)")
                failures.append("%s differs from the golden file at line %d:\n  got      %s\n"
                                "  expected %s" % (path, first[0], first[1], first[2]))
    if failures:
        fail("\n".join(failures))


def read_png(path):
    """Width, height, channels and the rows (bytearrays) of an 8-bit non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or interlace != 0 or colour not in (2, 6):
        fail("%s: unexpected PNG format (depth %d, colour %d)" % (path, depth, colour))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind != 0:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def count_colour(png, colour, tolerance=48):
    """How many pixels are near `colour`."""
    _, _, channels, rows = png
    r0, g0, b0 = colour
    count = 0
    for row in rows:
        for x in range(0, len(row), channels):
            if abs(row[x] - r0) <= tolerance and abs(row[x + 1] - g0) <= tolerance \
                    and abs(row[x + 2] - b0) <= tolerance:
                count += 1
    return count


def chromium(args, work, timeout=120):
    profile = tempfile.mkdtemp(prefix="chromium-", dir=work)
    try:
        command = ["chromium", "--headless", "--no-sandbox", "--disable-gpu",
                   "--disable-dev-shm-usage", "--no-first-run", "--hide-scrollbars",
                   "--user-data-dir=" + profile] + args
        return subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def check_browser(sheet, work):
    if shutil.which("chromium") is None:
        fail("chromium is not installed")
    pictures = os.path.join(work, "pictures")
    os.makedirs(pictures, exist_ok=True)
    failures = []
    for name, args in CASES:
        for language in LANGUAGES:
            path, html = make_report(sheet, work, name, args, language)
            document = run(sheet, table_arguments(args) + ["--json"], environment(language, work))
            rows = json.loads(document.stdout)["rows"]
            url = "file://" + path
            stem = os.path.join(pictures, "%s.%s" % (name, language))

            # The page as a picture: the plots are drawn (their blue points and lines).
            png = stem + ".screen.png"
            # The whole page at half scale, so that the picture stays small to read back.
            for _ in range(3):  # a picture cut short by a busy machine is taken again
                if os.path.exists(png):
                    os.remove(png)
                result = chromium(["--screenshot=" + png, "--window-size=1100,12000",
                                   "--force-device-scale-factor=0.5", url], work)
                if os.path.exists(png) and count_colour(read_png(png), (0x1F, 0x4E, 0x9C)) >= 50:
                    break
            if not os.path.exists(png):
                failures.append("%s: no screenshot: %s" % (stem, result.stderr[-2000:]))
            else:
                picture = read_png(png)
                blue = count_colour(picture, (0x1F, 0x4E, 0x9C))
                if blue < 50:
                    failures.append("%s: the plots look blank (%d plot-coloured pixels)" % (png, blue))
                red = count_colour(picture, (0xC0, 0x39, 0x2B))
                if red < 20:
                    failures.append("%s: the βgz series or the limit markers are missing" % png)

            # The DOM has every row of the table, each beginning with its height.
            for _ in range(3):  # a dump cut short by a busy machine is tried again
                dom = chromium(["--dump-dom", url], work).stdout
                if "</html>" in dom:
                    break
            table = dom[dom.find('<table class="rows">'):]
            body = table[table.find("<tbody>"):table.find("</tbody>")]
            found = body.count("<tr")
            if found != len(rows):
                failures.append("%s: the DOM has %d table rows, the sheet %d" % (path, found, len(rows)))
            for row in rows:
                z = row["values"]["z"]["text"]
                if '<td class="n">%s</td>' % z not in body:
                    failures.append("%s: no table row for z = %s in the DOM" % (path, z))

            # Printed to PDF, and the pages as pictures for a person to look at.
            pdf = stem + ".pdf"
            for _ in range(3):  # likewise a print cut short
                if os.path.exists(pdf):
                    os.remove(pdf)
                result = chromium(["--print-to-pdf=" + pdf, "--no-pdf-header-footer", url], work)
                if os.path.exists(pdf) and open(pdf, "rb").read(5) == b"%PDF-":
                    break
            if not os.path.exists(pdf) or open(pdf, "rb").read(5) != b"%PDF-":
                failures.append("%s: printing to PDF failed: %s" % (path, result.stderr[-2000:]))
                continue
            for old in os.listdir(pictures):
                if old.startswith(os.path.basename(stem) + ".page"):
                    os.remove(os.path.join(pictures, old))
            subprocess.run(["pdftoppm", "-png", "-r", "70", pdf, stem + ".page"], check=True)
            pages = [p for p in os.listdir(pictures) if p.startswith(os.path.basename(stem) + ".page")]
            if not pages:
                failures.append("%s: pdftoppm made no page pictures" % pdf)
            print("%s: %d rows, %d printed pages" % (path, len(rows), len(pages)))
    if failures:
        fail("\n".join(failures))


def pdf_pages(pdf):
    """The text of each page of a PDF, blanks removed (pdftotext splits words at will)."""
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], check=True,
                          capture_output=True).stdout.decode("utf-8")
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return ["".join(page.split()) for page in pages]


def check_pdf(sheet, work):
    """--pdf through the executable: every page numbered "Page x of N" / "第x页共N页" with the
    project's name, no browser header or footer, the sign-off table on the first page; a
    picture of the first page is kept in WORK_DIR/pictures. Without Chromium, or with one that
    prints nothing, the command fails with the reason and leaves the file as it was."""
    if shutil.which("chromium") is None:
        fail("chromium is not installed")
    pictures = os.path.join(work, "pictures")
    os.makedirs(pictures, exist_ok=True)
    failures = []
    project = "".join(PROJECT[PROJECT.index("--project") + 1].split())
    name, args = CASES[1]
    expected = {
        "en": {"page": "Page%dof%d", "sign": ["CalculatedbyLiMing", "CheckedbyWangFang", "Approvedby"],
               "names": ["--designer", "Li Ming", "--checker", "Wang Fang"]},
        "zh_CN": {"page": "第%d页共%d页", "sign": ["计算李明", "校核王芳", "审核"], "names": []},
    }
    # The program's temporary folder (page, Chromium's profile) goes under TMPDIR and is removed.
    temporary = os.path.join(work, "tmp")
    shutil.rmtree(temporary, ignore_errors=True)
    os.makedirs(temporary)
    for language in LANGUAGES:
        env = dict(environment(language, work), TMPDIR=temporary)
        pdf = os.path.join(work, "%s.%s.pdf" % (name, language))
        if os.path.exists(pdf):
            os.remove(pdf)
        result = run(sheet, args + expected[language]["names"] + ["--pdf", pdf], env)
        if result.returncode != 0 or not os.path.exists(pdf):
            failures.append("%s %s: exit %d, stderr %r" % (name, language, result.returncode,
                                                           result.stderr.decode()[-2000:]))
            continue
        with open(pdf, "rb") as f:
            if f.read(5) != b"%PDF-":
                failures.append("%s is no PDF" % pdf)
                continue
        pages = pdf_pages(pdf)
        if len(pages) < 2:
            failures.append("%s: %d pages; the case needs more than one" % (pdf, len(pages)))
        for number, page in enumerate(pages, 1):
            mark = expected[language]["page"] % (number, len(pages))
            for what, text in (("page number", mark), ("project name", project)):
                if text not in page:
                    failures.append("%s page %d: no %s %r in %r" % (pdf, number, what, text,
                                                                   page[:300]))
            # Chromium's own header and footer would print the file's address and the title.
            for browser in ("file://", "report.html", "morvane-pdf"):
                if browser in page:
                    failures.append("%s page %d: the browser's header or footer (%r)"
                                    % (pdf, number, browser))
        for sign in expected[language]["sign"]:
            if pages and sign not in pages[0]:
                failures.append("%s: no %r in the sign-off table of page 1: %r"
                                % (pdf, sign, pages[0][:600]))
        stem = os.path.join(pictures, "%s.%s.pdf-page" % (name, language))
        subprocess.run(["pdftoppm", "-png", "-r", "70", "-f", "1", "-l", "1", "-singlefile", pdf,
                        stem], check=True)
        print("%s: %d pages" % (pdf, len(pages)))
    if os.listdir(temporary):
        failures.append("left in TMPDIR: %r" % os.listdir(temporary))

    # Printed by a browser with its own header and footer on (the print dialog's default), the
    # report's margin boxes take their place: no file address, and still the page numbers.
    path, _ = make_report(sheet, work, name, args, "en")
    browser_pdf = os.path.join(work, "%s.browser-defaults.pdf" % name)
    if os.path.exists(browser_pdf):
        os.remove(browser_pdf)
    result = chromium(["--print-to-pdf=" + browser_pdf, "file://" + path], work)
    if not os.path.exists(browser_pdf):
        failures.append("%s: printing with the browser's defaults failed: %s"
                        % (path, result.stderr[-2000:]))
    else:
        pages = pdf_pages(browser_pdf)
        for number, page in enumerate(pages, 1):
            if "file://" in page or "Page%dof%d" % (number, len(pages)) not in page:
                failures.append("%s page %d: the browser's header or footer, or no page number: %r"
                                % (browser_pdf, number, page[:300]))

    # "--pdf -" writes the PDF to standard output instead of the table.
    # A relative TMPDIR cannot hold the page Chromium is given by its address: it is not used.
    result = run(sheet, args + ["--pdf", "-"], dict(environment("en", work), TMPDIR="relative"))
    if result.returncode != 0 or not result.stdout.startswith(b"%PDF-"):
        failures.append("--pdf -: exit %d, output %r" % (result.returncode, result.stdout[:40]))

    # Without Chromium on PATH, and with a Chromium that prints nothing: exit 1 with the reason,
    # the file as it was, nothing else in the folder.
    refusals = os.path.join(work, "refusals")
    shutil.rmtree(refusals, ignore_errors=True)
    empty = os.path.join(refusals, "bin-empty")
    broken = os.path.join(refusals, "bin-broken")
    out = os.path.join(refusals, "out")
    for folder in (empty, broken, out):
        os.makedirs(folder)
    with open(os.path.join(broken, "chromium"), "w") as f:
        f.write("#!/bin/sh\necho 'cannot open display' >&2\nexit 3\n")
    os.chmod(os.path.join(broken, "chromium"), 0o755)
    target = os.path.join(out, "report.pdf")
    cases = [
        (empty, "en", 'morvane-sheet: cannot write \'%s\': chromium was not found on PATH; a PDF is '
                      'printed by Chromium: install the package "chromium"' % target),
        (empty, "zh_CN", "请安装软件包“chromium”"),
        (broken, "en", "chromium printed no PDF (exit 3): 'cannot open display'"),
    ]
    for path, language, message in cases:
        with open(target, "wb") as f:
            f.write(b"old")
        env = dict(environment(language, work), PATH=path)
        result = subprocess.run([os.path.abspath(sheet)] + args + ["--pdf", target], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        err = result.stderr.decode("utf-8")
        with open(target, "rb") as f:
            kept = f.read()
        if result.returncode != 1 or message not in err or kept != b"old":
            failures.append("PATH=%s %s: exit %d, file %r, stderr %r; expected exit 1, the file "
                            "kept and %r" % (path, language, result.returncode, kept[:20], err,
                                             message))
        if os.listdir(out) != ["report.pdf"]:
            failures.append("PATH=%s: files left beside the report: %r" % (path, os.listdir(out)))
    if failures:
        fail("\n".join(failures))


# The printed reports whose pages are checked: a 2012 report of rows over height, the zone
# summary with its drawings in both languages, and a 2001 report over several pages.
PRINT_CASES = [
    ("a_side_edge_2012", CASES[1][1], "en"),
    ("c_zones_gable_2012", ZONE_CASES[0][1], "en"),
    ("c_zones_gable_2012", ZONE_CASES[0][1], "zh_CN"),
    ("c_wall_2001", CASES[0][1], "en"),
]
MM = 72 / 25.4  # PDF points in a millimetre
# The page's margins as the report's @page rule sets them: top, right, bottom, left.
PAGE_MARGINS = (18 * MM, 12 * MM, 16 * MM, 12 * MM)


def pdf_words(pdf):
    """Each page's size and its words in the order they were printed, with their boxes."""
    import html as markup
    import re
    text = subprocess.run(["pdftotext", "-raw", "-bbox", pdf, "-"], check=True,
                          capture_output=True).stdout.decode("utf-8")
    pages = []
    for page in re.finditer(r'<page width="([0-9.]+)" height="([0-9.]+)">(.*?)</page>', text, re.S):
        words = [(markup.unescape(m.group(5)), float(m.group(1)), float(m.group(2)),
                  float(m.group(3)), float(m.group(4)))
                 for m in re.finditer(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" '
                                      r'yMax="([0-9.]+)">(.*?)</word>', page.group(3))]
        pages.append((float(page.group(1)), float(page.group(2)), words))
    return pages


def html_table_rows(html):
    """The text of every row of every table of the report, its cells' blanks removed."""
    import html as markup
    import re
    rows = []
    for row in re.findall(r"<tr[^>]*>(.*?)</tr>", html, re.S):
        text = markup.unescape(re.sub(r"<[^>]+>", "", row))
        text = "".join(text.split())
        if text:
            rows.append(text)
    return rows


def drawing_groups(html):
    """The captions of the drawings of each wind direction, then their legend's title, blanks
    removed."""
    import html as markup
    import re
    groups = []
    for group in re.findall(r'<div class="drawings">(.*?)<figure class="legend">\n<svg[^>]*'
                            r'aria-label="([^"]*)"', html, re.S):
        captions = re.findall(r"<figcaption>(.*?)</figcaption>", group[0], re.S)
        groups.append(["".join(markup.unescape(c).split()) for c in captions + [group[1]]])
    return groups


def overlapping_words(words):
    """Pairs of words whose boxes overlap by more than a hair in both directions."""
    pairs = []
    for i, (a, ax0, ay0, ax1, ay1) in enumerate(words):
        for b, bx0, by0, bx1, by1 in words[i + 1:]:
            if min(ax1, bx1) - max(ax0, bx0) > 0.5 and min(ay1, by1) - max(ay0, by0) > 0.5:
                pairs.append((a, b))
    return pairs


def print_mismatches(pdf, html, zones):
    """Every table row whole on one page, every word of the body inside the content box, the
    drawings of a direction on one page."""
    pages = pdf_words(pdf)
    texts = ["".join("".join(w[0].split()) for w in words) for _, _, words in pages]
    failures = []
    top, right, bottom, left = PAGE_MARGINS
    for number, (width, height, words) in enumerate(pages, 1):
        for word, x0, y0, x1, y1 in words:
            if y0 < top or y1 > height - bottom:
                continue  # the page's own header and footer
            if x0 < left - 1 or x1 > width - right + 1:
                failures.append("%s page %d: %r at x = %.1f–%.1f pt leaves the content box "
                                "%.1f–%.1f pt" % (pdf, number, word, x0, x1, left, width - right))
    for row in html_table_rows(html):
        if not any(row in text for text in texts):
            # Split over two pages, or cut at the page's edge.
            failures.append("%s: the table row %r is on no page whole" % (pdf, row[:120]))
    groups = drawing_groups(html)
    if zones and not groups:
        failures.append("%s: no drawings found in the report" % pdf)
    if zones:
        # The labels of the drawings stand beside a strip too thin for them: on a page of
        # drawings no text is printed over another.
        captions = {c for group in groups for c in group}
        for number, (_, _, words) in enumerate(pages, 1):
            if not any(c in texts[number - 1] for c in captions):
                continue
            for a, b in overlapping_words(words):
                failures.append("%s page %d: %r is printed over %r" % (pdf, number, a, b))
    for captions in groups:
        # Captions repeat between the directions ("Windward wall, elevation"), then the legend:
        # one page must hold them all, in order.
        def holds_all(text):
            at = 0
            for caption in captions:
                at = text.find(caption, at)
                if at < 0:
                    return False
                at += len(caption)
            return True
        if not any(holds_all(text) for text in texts):
            where = sorted({i + 1 for i, text in enumerate(texts) for c in captions if c in text})
            failures.append("%s: the drawings %r are on no one page (found on pages %s)"
                            % (pdf, captions, where))
    return failures


def check_print(sheet, work):
    if shutil.which("chromium") is None:
        fail("chromium is not installed")
    pictures = os.path.join(work, "pictures")
    os.makedirs(pictures, exist_ok=True)
    failures = []
    for name, args, language in PRINT_CASES:
        env = environment(language, work)
        path, html = make_report(sheet, work, name, args, language)
        pdf = os.path.join(work, "%s.%s.pdf" % (name, language))
        if os.path.exists(pdf):
            os.remove(pdf)
        result = run(sheet, args + ["--pdf", pdf], env)
        # The 2001 case has a failing height: exit 1, and the report all the same.
        if result.returncode not in (0, 1) or not os.path.exists(pdf):
            failures.append("%s %s: exit %d, stderr %r" % (name, language, result.returncode,
                                                           result.stderr.decode()[-2000:]))
            continue
        failures += print_mismatches(pdf, html, "--zones" in args)
        stem = os.path.join(pictures, "%s.%s.page" % (name, language))
        for old in os.listdir(pictures):
            if old.startswith(os.path.basename(stem)):
                os.remove(os.path.join(pictures, old))
        subprocess.run(["pdftoppm", "-png", "-r", "60", pdf, stem], check=True)
        print("%s: %d pages, pictures %s-*.png" % (pdf, len(pdf_words(pdf)), stem))
    if failures:
        fail("\n".join(failures))


def split_csv(text):
    """RFC 4180 records."""
    records, record, field, quoted, i = [], [], "", False, 0
    while i < len(text):
        ch = text[i]
        if quoted:
            if ch == '"' and text[i + 1:i + 2] == '"':
                field += '"'
                i += 1
            elif ch == '"':
                quoted = False
            else:
                field += ch
        elif ch == '"':
            quoted = True
        elif ch == ",":
            record.append(field)
            field = ""
        elif ch == "\r" and text[i + 1:i + 2] == "\n":
            record.append(field)
            records.append(record)
            record, field = [], ""
            i += 1
        else:
            field += ch
        i += 1
    return records


def fifteen_digits(number, separator):
    """The text the program writes for a number in fixed notation: 15 significant digits."""
    text = "%.15g" % number
    if "e" in text:
        return None
    return text.replace(".", separator)


def table_arguments(args):
    """The arguments of a report case without its --detail, which only the report takes."""
    kept = list(args)
    if "--detail" in kept:
        at = kept.index("--detail")
        del kept[at:at + 2]
    return kept


def check_json(sheet, work):
    # --detail belongs to the report, so the table outputs run without it.
    cases = [(name, table_arguments(args), "en") for name, args in CASES] + [
        ("b_windward_2012_zh", ["--code", "2012", "-c", "B", "-w", "0.25", "-s", "windward",
                                "--curtain-wall", "-z", "5:60:5;-1"], "zh_CN"),
    ]
    failures = []
    for name, args, language in cases:
        env = environment(language, work)
        document = run(sheet, args + ["--json"], env)
        table = run(sheet, args + ["--csv"], env)
        try:
            doc = json.loads(document.stdout.decode("utf-8"))
        except ValueError as e:
            failures.append("%s: the JSON does not parse: %s" % (name, e))
            continue
        records = split_csv(table.stdout.decode("utf-8"))
        body = records[1:]
        keys = [c["key"] for c in doc["columns"]]
        if len(body) != len(doc["rows"]):
            failures.append("%s: %d JSON rows, %d CSV records" % (name, len(doc["rows"]), len(body)))
            continue
        for row, record in zip(doc["rows"], body):
            # The CSV has the columns in the JSON's order, then the category and the code.
            fields = dict(zip(keys, record))
            if record[len(keys):len(keys) + 2] != [doc["inputs"]["category"], doc["code"]["id"]]:
                failures.append("%s: CSV record %r lacks the category and the code" % (name, record))
            if row["error"] is not None:
                if set(row["error"]) != {"code", "message"} or not row["error"]["code"]:
                    failures.append("%s: error object %r" % (name, row["error"]))
                if row["error"]["message"] not in record:
                    failures.append("%s: error %r not in the CSV record %r"
                                    % (name, row["error"]["message"], record))
                continue
            for key in keys:
                value = row["values"][key]
                if fields.get(key) != value["text"]:
                    failures.append("%s: %s text %r, the table has %r"
                                    % (name, key, value["text"], fields.get(key)))
                if value["number"] is not None:
                    expected = fifteen_digits(value["number"], ".")
                    if expected is not None and expected != value["text"]:
                        failures.append("%s: %s number %r does not round to its text %r"
                                        % (name, key, value["number"], value["text"]))
                    if not math.isfinite(value["number"]):
                        failures.append("%s: %s number %r" % (name, key, value["number"]))
    for name, args in ZONE_CASES:
        failures += zone_summary_mismatches(sheet, work, name, args)
    if failures:
        fail("\n".join(failures))


def zone_summary_mismatches(sheet, work, name, args):
    """The zone summary's JSON entries and governing values against its CSV records."""
    env = environment("en", work)
    doc = json.loads(run(sheet, args + ["--json"], env).stdout.decode("utf-8"))
    records = split_csv(run(sheet, args + ["--csv"], env).stdout.decode("utf-8"))
    heading, body = records[0], records[1:]
    keys = [c["key"] for c in doc["columns"]]
    first_value = heading.index("z (m)")
    zones = [dict(zip(heading, r)) for r in body if r[0] == "zone"]
    governing = [r for r in body if r[0] == "governing"]
    entries = doc["summary"]["entries"]
    failures = []
    if len(zones) != len(entries):
        return ["%s: %d JSON entries, %d CSV zone records" % (name, len(entries), len(zones))]
    for entry, record, fields in zip(entries, zones, [r for r in body if r[0] == "zone"]):
        for field, key in (("direction", "direction"), ("zone", "zone"), ("case", "case"),
                           ("element", "element"), ("part", "part")):
            if record[field] != entry[key]:
                failures.append("%s: %s %r, the CSV has %r" % (name, key, entry[key], record[field]))
        values = dict(zip(keys, fields[first_value:first_value + len(keys)]))
        for key, value in entry["values"].items():
            if values.get(key) != value["text"]:
                failures.append("%s: entry %s %s %s: %s text %r, the CSV has %r"
                                % (name, entry["direction"], entry["zone"], entry["case"], key,
                                   value["text"], values.get(key)))
    expected = sum((g["pressure"] is not None) + (g["suction"] is not None)
                   for g in doc["summary"]["governing"])
    if len(governing) != expected:
        failures.append("%s: %d governing values in the JSON, %d CSV records"
                        % (name, expected, len(governing)))
    return failures


# Worked rows over the report's paths: the 2001 formulas; the 2012 formulas with the area
# reduction and the βgz minimum; a raised w0 and the curtain-wall minimum; a number for μsl
# with an area that is not reduced.
WORKED_CASES = [
    ("c_wall_2001", CASES[0][1]),
    ("a_side_edge_2012", CASES[1][1]),
    ("b_windward_curtain_2012", ["--code", "2012", "-c", "B", "-w", "0.25", "-s", "windward",
                                 "--curtain-wall", "-z", "5:60:5", "--detail", "20"]),
    ("d_number_area_2012", ["--code", "2012", "-c", "D", "-w", "0.6", "-s", "-1.3",
                            "--surface", "roof", "--area", "0.5", "-z", "80", "--internal", "none"]),
]

# The symbol a worked line opens with, and the key of the row's value it ends with. "wk" is the
# unrounded load where the line computes it and the rounded one where it only states it.
WORKED_KEYS = {"zc": "z_c", "μz": "mu_z", "μf": "mu_f", "βgz": "beta_gz", "μsl": "mu_sl_area",
               "μsl(1)": "mu_sl", "μsl(A)": "mu_sl_area", "μnet": "mu_net",
               "w0,used": "w0_used", "wd": "wd"}


def plain_lines(section):
    """The list items of a piece of the report as plain text: sub- and superscripts made
    "x_a" → "xa" and "x<sup>e</sup>" → "x^(e)"."""
    import re
    lines = []
    for item in re.findall(r"<li>(.*?)</li>", section, re.S):
        text = re.sub(r"<sup>(.*?)</sup>", r"^(\1)", item)
        text = re.sub(r"</?sub>", "", text)
        text = re.sub(r"<[^>]+>", "", text)
        lines.append(text.replace("&amp;", "&"))
    return lines


def worked_lines(html):
    """The worked row's height and its lines as plain text."""
    import re
    section = html[html.find('<section class="worked"'):]
    section = section[:section.find("</section>")]
    height = re.search(r"<h2>[^<]*z = ([^ <]+) m</h2>", section).group(1)
    return height, plain_lines(section)


def evaluated(expression):
    """The value of a worked line's arithmetic, or None where it still names symbols."""
    import re
    text = expression.replace("×", "*").replace("·", "*").replace("−", "-")
    text = text.replace("[", "(").replace("]", ")").replace("^", "**")
    text = re.sub(r"√\s*([0-9.]+)", r"sqrt(\1)", text)
    text = re.sub(r"\blg\s+([0-9.]+)", r"log10(\1)", text)
    if re.search(r"[^0-9.+\-*/(), ]", re.sub(r"\b(min|max|sqrt|log10)\(", "(", text)):
        return None
    return eval(text, {"__builtins__": {}},
                {"min": min, "max": max, "sqrt": math.sqrt, "log10": math.log10})


def top_level_parts(line):
    """The line split at each " = " outside brackets: "μsl(A = 5 m²) = x" has two parts."""
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(line):
        if ch in "([":
            depth += 1
        elif ch in ")]":
            depth -= 1
        if depth == 0 and line.startswith(" = ", i):
            parts.append(line[start:i])
            start = i + 3
    return parts + [line[start:]]


def decimals(text):
    return len(text.split(".")[1]) if "." in text else 0


def line_mismatches(name, lines, values):
    """Each line's arithmetic against its result, and each result against the row's value
    (`values`: the row's values as --json gives them). Returns the failures and how many
    numbers were checked."""
    failures, checked = [], 0
    for line in lines:
        parts = top_level_parts(line)
        if len(parts) < 2:
            continue  # words, or "from → to" with its clause
        symbol = parts[0].strip()
        result = parts[-1].split(" ")[0]
        value = float(result)
        # Operands are shown rounded to 4 decimals, so a recomputed result may differ in its
        # last digits: allow half a unit of the result's last decimal and 0.05 % besides.
        tolerance = 0.5 * 10 ** -decimals(result) + 5e-4 * abs(value) + 1e-12
        for middle in parts[1:-1]:
            computed = evaluated(middle.strip())
            if computed is not None and abs(computed - value) > tolerance:
                failures.append("%s: %r computes %r, not %s" % (name, line, computed, result))
            checked += computed is not None
        key = WORKED_KEYS.get("μsl(A)" if symbol.startswith("μsl(A") else symbol)
        if symbol == "wk":
            key = "wk_unrounded" if len(parts) > 2 else "wk"
        if key is not None:
            number = values[key]["number"]
            if abs(number - value) > 0.5 * 10 ** -decimals(result) + 1e-12:
                failures.append("%s: %r ends in %s, the row's %s is %r"
                                % (name, line, result, key, number))
            checked += 1
    return failures, checked


def worked_mismatches(name, html, rows):
    """Each line's arithmetic against its result, and each result against the row's value."""
    height, lines = worked_lines(html)
    row = next((r for r in rows if r["values"]["z"]["text"] == height), None)
    if row is None:
        return ["%s: no row of z = %s in the JSON" % (name, height)]
    failures, checked = line_mismatches(name, lines, row["values"])
    if checked < 5:
        failures.append("%s: only %d worked numbers could be checked in %r" % (name, checked, lines))
    return failures


# The zone report works through each governing value of the whole building: a panel and the
# members of two areas on a double-pitch roof with an opening, and a hill with a raised w0 and the
# curtain-wall minimum.
ZONE_WORKED_CASES = [
    ("gable_opening_members", ["-c", "B", "-w", "0.45", "--zones", "--building-height", "24",
                               "--width", "36", "--depth", "18", "--roof", "gable", "--slope",
                               "20", "--opening", "0.2", "--opening-at", "D1", "--member-area",
                               "2,30", "-z", "10"]),
    ("hill_curtain_wall", ["-c", "A", "-w", "0.25", "--zones", "--building-height", "12",
                           "--width", "20", "--depth", "10", "--hill", "slope", "--hill-height",
                           "30", "--hill-slope", "0.2", "--curtain-wall", "--member-area", "4"]),
]


def zone_worked_mismatches(name, html, doc):
    """Each worked governing value of the zone report, in the order of the whole building's
    governing lines of --json, line by line against its entry's values."""
    import re
    section = html[html.find('<section class="worked"'):]
    section = section[:section.find("</section>")]
    blocks = re.findall(r'<h3>(.*?)</h3>\s*<div class="worked-value">(.*?)</div>', section, re.S)
    summary = doc["summary"]
    expected = [line[sense] for line in summary["governing"] if line["part"] == "building"
                for sense in ("pressure", "suction") if line[sense] is not None]
    failures = []
    if len(blocks) != len(expected) or not blocks:
        return ["%s: %d worked values, %d governing values of the building"
                % (name, len(blocks), len(expected))]
    for (heading, body), value in zip(blocks, expected):
        entry = summary["entries"][value["entry"]]
        wk = "%.3f" % value["wk"]
        if "wk = %s kN/m²" % wk not in heading:
            failures.append("%s: %r is not the governing wk %s" % (name, heading, wk))
        found, checked = line_mismatches(name + " " + heading, plain_lines(body), entry["values"])
        failures += found
        if checked < 6:
            failures.append("%s: only %d numbers of %r could be checked" % (name, checked, heading))
    return failures


def check_worked(sheet, work):
    failures = []
    for name, args in WORKED_CASES:
        _, html = make_report(sheet, work, name, args, "en")
        document = run(sheet, table_arguments(args) + ["--json"], environment("en", work))
        failures += worked_mismatches(name, html, json.loads(document.stdout)["rows"])
    for name, args in ZONE_WORKED_CASES:
        _, html = make_report(sheet, work, name, args, "en")
        document = run(sheet, args + ["--json"], environment("en", work))
        failures += zone_worked_mismatches(name, html, json.loads(document.stdout))
    if failures:
        fail("\n".join(failures))


def check_languages(sheet, work):
    """The language follows the locale as in every GNU program; numbers keep LC_NUMERIC."""
    folder = zh_locale(work, ("zh_CN", "de_DE"))
    sheet_args = ["--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "10"]
    cases = [
        # environment, arguments, a text the output must have, one it must not have
        ({"LC_ALL": "zh_CN.UTF-8"}, ["--help"], "用法", "Usage"),
        ({"LANG": "zh_CN.UTF-8"}, ["--help"], "用法", "Usage"),
        ({"LC_MESSAGES": "zh_CN.UTF-8"}, ["--help"], "用法", "Usage"),
        ({"LC_ALL": "zh_CN.UTF-8", "LANGUAGE": "en"}, ["--help"], "Usage", "用法"),
        ({"LANG": "C", "LANGUAGE": "zh_CN"}, ["--help"], "Usage", "用法"),  # "C" ignores it
        ({"LC_ALL": "C.UTF-8"}, ["--help"], "Usage", "用法"),
        ({"LC_ALL": "zh_CN.UTF-8"}, sheet_args, "地面粗糙度类别", "Ground"),
        ({"LC_ALL": "zh_CN.UTF-8"}, ["-c", "X"] + sheet_args[2:], "未知的地面粗糙度类别", "unknown"),
        # Chinese messages, German numbers: the decimal separator follows LC_NUMERIC alone.
        ({"LANG": "zh_CN.UTF-8", "LC_NUMERIC": "de_DE.UTF-8"},
         ["--code", "2001", "-c", "C", "-w", "0,4", "-s", "wall", "-z", "10"], "0,620277504", "0.620277504"),
        ({"LANG": "de_DE.UTF-8", "LC_MESSAGES": "zh_CN.UTF-8"},
         ["--code", "2001", "-c", "C", "-w", "0,4", "-s", "wall", "-z", "10"], "基本风压 w0：", "Basic"),
        # The core's error messages stay as they are in every language.
        ({"LC_ALL": "zh_CN.UTF-8"}, ["--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "0"],
         "Floating point division by zero", "Floating point division by zero\n\n\n"),
    ]
    failures = []
    # Chinese headings are double width: every line of the table has the same width on a
    # terminal, counted by East Asian width as terminals draw it.
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env.update({"LOCPATH": folder, "LC_ALL": "zh_CN.UTF-8"})
    text = run(sheet, ["--code", "2012", "-c", "B", "-w", "0.5", "-s", "windward",
                       "-z", "5:50:15"], env).stdout.decode("utf-8")
    table = text.split("\n\n")[1].split("\n")
    widths = {sum(2 if unicodedata.east_asian_width(ch) in "WF" else 1 for ch in line)
              for line in table}
    if len(widths) != 1 or "依据" not in table[0]:
        failures.append("the Chinese table is not aligned by display width:\n" + "\n".join(table))
    for variables, args, present, absent in cases:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
        env["LOCPATH"] = folder
        env.update(variables)
        result = run(sheet, args, env)
        text = result.stdout.decode("utf-8") + result.stderr.decode("utf-8")
        if present not in text or absent in text:
            failures.append("%r %s: expected %r and not %r in:\n%s"
                            % (variables, " ".join(args), present, absent, text[:600]))
    if failures:
        fail("\n".join(failures))


def check_write_rules(sheet, work, env, base, failures):
    """What the report writer promises, seen from the shell: a report into an open output
    stream lands in it, between what came before and the table; links another user planted in
    a sticky folder are not followed; loops are errors; names up to 255 bytes work; a pipe
    without a reader and a terminated run leave nothing waiting and nothing behind; names in
    messages cannot reorder the terminal; an unusable SOURCE_DATE_EPOCH is reported once."""
    html = run(sheet, base + ["--html", "-"], env).stdout
    table = run(sheet, base, env).stdout
    rules = os.path.join(work, "rules")
    shutil.rmtree(rules, ignore_errors=True)
    os.makedirs(rules)

    # --html /dev/stdout or /dev/stderr into a file the shell opened with >> or >.
    log = os.path.join(rules, "log.txt")
    for target, append in (("/dev/stdout", True), ("/dev/stdout", False),
                           ("/dev/stderr", True), ("/dev/stderr", False)):
        with open(log, "wb") as f:
            f.write(b"LOG\n")
        with open(log, "ab" if append else "wb") as sink:
            if target == "/dev/stdout":
                result = run(sheet, base + ["--html", target], env, stdout=sink)
                expected = html + table
            else:
                result = subprocess.run([sheet] + base + ["--html", target], env=env,
                                        stdout=subprocess.PIPE, stderr=sink, timeout=120)
                expected = html
        with open(log, "rb") as f:
            written = f.read()
        if append:
            expected = b"LOG\n" + expected
        if result.returncode != 0 or written != expected:
            failures.append("--html %s %s: exit %d, the file holds %d bytes, expected %d"
                            % (target, ">>" if append else ">", result.returncode,
                               len(written), len(expected)))

    def refused(args, message, what):
        try:
            result = subprocess.run([sheet] + base + args, env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, timeout=10)
        except subprocess.TimeoutExpired:
            failures.append("%s: still running after 10 s" % what)
            return
        err = result.stderr.decode("utf-8", "replace")
        if result.returncode != 1 or err != message:
            failures.append("%s: exit %d, stderr %r; expected exit 1 and %r"
                            % (what, result.returncode, err, message))

    # A link planted by another user in a sticky world-writable folder (root alone can plant
    # one of another user here).
    if os.geteuid() == 0:
        sticky = os.path.join(rules, "sticky")
        os.makedirs(sticky)
        os.chmod(sticky, 0o1777)
        victim = os.path.join(rules, "victim")
        with open(victim, "w") as f:
            f.write("victim")
        planted = os.path.join(sticky, "report.html")
        os.symlink(victim, planted)
        os.lchown(planted, 54321, 54321)
        refused(["--html", planted],
                "morvane-sheet: cannot write '%s': '%s' is another user's link in a sticky "
                "world-writable folder; it is not followed\n" % (planted, planted),
                "planted link")
        with open(victim) as f:
            if f.read() != "victim":
                failures.append("the planted link's target was changed")
    else:
        print("note: not root; the planted link of another user is not checked")

    loop = os.path.join(rules, "loop.html")
    os.symlink("loop.html", loop)
    refused(["--html", loop],
            "morvane-sheet: cannot write '%s': Too many levels of symbolic links\n" % loop,
            "link loop")
    if not os.path.islink(loop):
        failures.append("the link loop was replaced")

    for length in (248, 255):
        name = os.path.join(rules, "r" * length)
        result = run(sheet, base + ["--html", name], env)
        if result.returncode != 0 or not os.path.isfile(name):
            failures.append("a name of %d bytes: exit %d, %r"
                            % (length, result.returncode, result.stderr.decode()))

    pipe = os.path.join(rules, "pipe")
    os.mkfifo(pipe)
    started = time.monotonic()
    refused(["--html", pipe],
            "morvane-sheet: cannot write '%s': the named pipe has no reader\n" % pipe,
            "pipe without a reader")
    if time.monotonic() - started > 1.5:
        failures.append("a pipe without a reader took %.1f s" % (time.monotonic() - started))

    refused(["--html", "/nonexist/\u202eLMTH.exe"],
            "morvane-sheet: cannot write $'/nonexist/\\342\\200\\256LMTH.exe': "
            "No such file or directory\n", "right-to-left override in the name")

    bad_epoch = dict(env, SOURCE_DATE_EPOCH="1e9")
    result = run(sheet, base + ["--html", "-"], bad_epoch)
    warning = ("morvane-sheet: SOURCE_DATE_EPOCH='1e9' is not a number of seconds since 1970 "
               "up to the year 9999; the report is dated today\n")
    if result.returncode != 0 or result.stderr.decode() != warning:
        failures.append("SOURCE_DATE_EPOCH=1e9: exit %d, stderr %r; expected exit 0 and %r"
                        % (result.returncode, result.stderr.decode(), warning))

    # SIGTERM at different moments of a large report (10,000 rows, some 4 MB).
    big = os.path.join(rules, "big.html")
    for delay in (0.05, 0.15, 0.3, 0.45):
        with open(big, "w") as f:
            f.write("old")
        process = subprocess.Popen([sheet] + base[:-1] + ["1:10000:1", "--html", big], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(delay)
        process.terminate()
        process.wait(timeout=120)
        names = sorted(os.listdir(rules))
        extra = [n for n in names if n.startswith(".")]
        with open(big, "rb") as f:
            head = f.read(15)
        if extra or head not in (b"old", b"<!DOCTYPE html>"):
            failures.append("SIGTERM after %.2f s: left %r, the report begins %r"
                            % (delay, extra, head))


def check_writes(sheet, work):
    env = environment("en", work)
    failures = []
    base = ["--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "10"]
    cases = [
        # arguments, where standard output goes, the message expected on standard error
        (base + ["--html", os.path.join(work, "no-such-folder", "r.html")], None,
         "morvane-sheet: cannot write '%s': No such file or directory\n"
         % os.path.join(work, "no-such-folder", "r.html")),
        (base + ["--html", work], None, "morvane-sheet: cannot write '%s': Is a directory\n" % work),
        (base, "/dev/full", "morvane-sheet: write error: No space left on device\n"),
        (base + ["--json"], "/dev/full", "morvane-sheet: write error: No space left on device\n"),
        (base + ["--html", "-"], "/dev/full", "morvane-sheet: write error: No space left on device\n"),
        (["--help"], "/dev/full", "morvane-sheet: write error: No space left on device\n"),
        (["--version"], "/dev/full", "morvane-sheet: write error: No space left on device\n"),
    ]
    for args, out, message in cases:
        if out is None:
            result = run(sheet, args, env)
        else:
            with open(out, "w") as sink:
                result = run(sheet, args, env, stdout=sink)
        err = result.stderr.decode("utf-8", "replace")
        if result.returncode != 1 or err != message:
            failures.append("%s > %s: exit %d, stderr %r; expected exit 1 and %r"
                            % (" ".join(args), out, result.returncode, err, message))
    check_write_rules(sheet, work, env, base, failures)
    parent = os.path.dirname(os.path.abspath(work))
    leftovers = [n for n in os.listdir(work) if n.startswith(".") and
                 (".html." in n or n.startswith(".morvane-sheet."))]
    leftovers += [n for n in os.listdir(parent) if n.startswith("." + os.path.basename(work) + ".")]
    if leftovers:
        failures.append("temporary files left: %r" % leftovers)
    if failures:
        fail("\n".join(failures))


def main():
    what, sheet = sys.argv[1], sys.argv[2]
    if what == "golden":
        golden, work, version = sys.argv[3], sys.argv[4], sys.argv[5]
        os.makedirs(work, exist_ok=True)
        check_golden(sheet, golden, work, version)
    else:
        work = sys.argv[3]
        os.makedirs(work, exist_ok=True)
        checks = {"browser": check_browser, "json": check_json, "writes": check_writes,
                  "languages": check_languages, "pdf": check_pdf, "worked": check_worked,
                  "print": check_print}
        checks[what](sheet, work)
    print("ok")


if __name__ == "__main__":
    main()
