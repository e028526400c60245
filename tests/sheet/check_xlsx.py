#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""--xlsx read back with openpyxl (Debian's python3-openpyxl), cell by cell against --json.

  check_xlsx.py SHEET PO_FILE WORK_DIR

Every number of the workbook is the JSON's number in its column's format, texts are texts, the
headings are frozen and in the user's language (English, and Chinese as po/zh_CN.po has them),
the same inputs give the same bytes, and a workbook that cannot be written leaves nothing.
"""
import json
import os
import subprocess
import sys

import openpyxl
import polib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "report"))
import check_report  # noqa: E402  (locales and the runner)

fail = check_report.fail

PLAIN_FAILED = ["--code", "2001", "-c", "b", "-w", "0.4", "-s", "wall", "-z", "10;50;1;0;-1"]
PLAIN_2012 = ["--code", "2012", "-c", "A", "-w", "0.25", "-s", "roof-ra", "--hd", "0.75",
              "--area", "5", "--curtain-wall", "-z", "0;3;10;400;2.50"]
ZONES = ["-c", "C", "-w", "0.45", "--zones", "--building-height", "60", "--width", "40",
         "--depth", "30", "--member-area", "6,2.5", "-z", "10,30.5"]

# The number format of each column's values: coefficients to 4 decimals, loads to 3, what was
# typed (heights, w0, μsi) with the decimals of its text.
FIXED = {"eta": "0.0000", "mu_z": "0.0000", "mu_f": "0.0000", "beta_gz": "0.0000",
         "mu_sl": "0.0000", "mu_sl_area": "0.0000", "mu_net": "0.0000",
         "wk_unrounded": "0.0000", "wk": "0.000", "wd": "0.000"}


def typed_format(text):
    if "e" in text.lower():
        return "General"
    if "." not in text:
        return "0"
    return "0." + "0" * len(text.split(".", 1)[1])


def expected_format(key, text):
    return FIXED.get(key) or typed_format(text)


def workbook(sheet, work, name, args, language):
    path = os.path.join(work, "%s.%s.xlsx" % (name, language))
    if os.path.exists(path):
        os.remove(path)
    env = check_report.environment(language, work)
    result = check_report.run(sheet, args + ["--report-date", "2024-03-01", "--xlsx", path], env)
    if result.returncode not in (0, 1) or not os.path.exists(path):
        fail("%s: --xlsx exited %d: %s" % (name, result.returncode, result.stderr.decode()))
    return path, openpyxl.load_workbook(path)


def json_of(sheet, work, args):
    result = check_report.run(sheet, args + ["--json"], check_report.environment("en", work))
    return json.loads(result.stdout)


def rows_of(ws):
    return [list(row) for row in ws.iter_rows()]


def same_number(cell, number):
    # libxlsxwriter writes a number with 16 significant digits (Excel keeps 15): the double of
    # the JSON at that precision, exactly.
    return isinstance(cell, (int, float)) and not isinstance(cell, bool) and \
        cell == float("%.16g" % number)


def check_value(where, cell, key, value):
    if value["number"] is not None:
        if not same_number(cell.value, value["number"]):
            fail("%s %s: %r, expected the number %r" % (where, key, cell.value, value["number"]))
        wanted = expected_format(key, value["text"])
        if cell.number_format != wanted:
            fail("%s %s: format %r, expected %r" % (where, key, cell.number_format, wanted))
    elif (cell.value or "") != value["text"]:
        fail("%s %s: %r, expected the text %r" % (where, key, cell.value, value["text"]))


def check_frozen(book, names):
    if book.sheetnames != names:
        fail("worksheets %s, expected %s" % (book.sheetnames, names))
    for ws in book:
        if ws.freeze_panes != "A2":
            fail("%s: frozen at %s, expected below the headings" % (ws.title, ws.freeze_panes))
        for cell in rows_of(ws)[0]:
            if not cell.font.b:
                fail("%s: heading %r not bold" % (ws.title, cell.value))
        for letter, dimension in ws.column_dimensions.items():
            longest = max(len(c.value) if isinstance(c.value, str) else 0 for c in ws[letter])
            if dimension.width < min(longest, 78):
                fail("%s: column %s of width %s, its text %d long" %
                     (ws.title, letter, dimension.width, longest))


def check_inputs(book, data):
    rows = rows_of(book.worksheets[0])[1:]
    if len(rows) < 4 or not all(isinstance(r[1].value, str) for r in rows):
        fail("inputs: expected label and value texts, got %r" % [[c.value for c in r] for r in rows])
    if rows[-1][1].value != data["program"]["name"] + " " + data["program"]["version"]:
        fail("inputs: last line %r, expected the program" % rows[-1][1].value)


def check_plain(sheet, work):
    for name, args in [("plain_failed", PLAIN_FAILED), ("plain_2012", PLAIN_2012)]:
        data = json_of(sheet, work, args)
        _, book = workbook(sheet, work, name, args, "en")
        check_frozen(book, ["Inputs", "Heights", "Notes"])
        check_inputs(book, data)
        rows = rows_of(book["Heights"])
        headings = [c["heading"] for c in data["columns"]]
        if [c.value for c in rows[0]] != headings:
            fail("%s: headings %r, expected %r" % (name, [c.value for c in rows[0]], headings))
        if len(rows) - 1 != len(data["rows"]):
            fail("%s: %d rows, expected %d" % (name, len(rows) - 1, len(data["rows"])))
        for r, (cells, row) in enumerate(zip(rows[1:], data["rows"])):
            where = "%s row %d" % (name, r + 1)
            if row["error"]:
                check_value(where, cells[0], "z", row["values"]["z"])
                if cells[1].value != row["error"]["message"]:
                    fail("%s: %r, expected the error %r" % (where, cells[1].value, row["error"]))
                if any(c.value is not None for c in cells[2:]):
                    fail("%s: a failed row has values" % where)
                continue
            for column, cell in zip(data["columns"], cells):
                check_value(where, cell, column["key"], row["values"][column["key"]])
        notes = [r[0].value for r in rows_of(book["Notes"])[1:]]
        text = check_report.run(sheet, args, check_report.environment("en", work)).stdout.decode()
        for note in notes:
            if note not in text:
                fail("%s: note %r is not among the text layout's notes" % (name, note))
        if name == "plain_failed" and any(r["error"] for r in data["rows"]) is False:
            fail("plain_failed: the case lost its failed rows")


def check_zones(sheet, work):
    data = json_of(sheet, work, ZONES)
    summary = data["summary"]
    path, book = workbook(sheet, work, "zones", ZONES, "en")
    check_frozen(book, ["Inputs", "Governing", "Zones", "Heights", "Notes"])
    check_inputs(book, data)
    keys = [c["key"] for c in data["columns"]]
    rows = rows_of(book["Zones"])
    if [c.value for c in rows[0]][9:] != [c["heading"] for c in data["columns"]]:
        fail("zones: value headings %r" % [c.value for c in rows[0]])
    if len(rows) - 1 != len(summary["entries"]):
        fail("zones: %d rows, expected %d entries" % (len(rows) - 1, len(summary["entries"])))
    for i, (cells, entry) in enumerate(zip(rows[1:], summary["entries"])):
        where = "zones entry %d" % i
        if entry["rectangles"]:
            x0, y0, x1, y1 = entry["rectangles"][0]
            if not (same_number(cells[3].value, x1 - x0) and same_number(cells[4].value, y1 - y0)):
                fail("%s: size %r × %r, expected %r" % (where, cells[3].value, cells[4].value,
                                                          entry["size"]))
        area = cells[8].value
        if (entry["element"] == "member") != isinstance(area, (int, float)) or (
                area is not None and not same_number(area, entry["area"])):
            fail("%s: member area %r, expected %r" % (where, area, entry["area"]))
        for key, cell in zip(keys, cells[9:]):
            if key in entry["values"]:
                check_value(where, cell, key, entry["values"][key])
        if entry["error"] and cells[10].value != entry["error"]["message"]:
            fail("%s: %r, expected the error" % (where, cells[10].value))
    governing = rows_of(book["Governing"])[1:]
    lines = [(g, g[s]) for g in summary["governing"] for s in ("pressure", "suction")]
    if len(governing) != len(lines):
        fail("governing: %d lines, expected %d" % (len(governing), len(lines)))
    for cells, (g, value) in zip(governing, lines):
        got = [cells[3].value, cells[4].value, cells[9].value]
        wanted = [value["wk"], value["wd"], value["z"]] if value else ["—", "—", None]
        if got != wanted or (value and [cells[3].number_format, cells[4].number_format]
                             != ["0.000", "0.000"]):
            fail("governing %s %s: %r, expected %r" % (g["part"], g["element"], got, wanted))
    heights = rows_of(book["Heights"])[1:]
    zs = [c[0].value for c in heights]
    wall = {e["values"]["z"]["number"]: e for e in summary["entries"] if e["part"] == "facade"}
    if zs != sorted(wall):
        fail("heights: %r, expected every wall height once %r" % (zs, sorted(wall)))
    for cells in heights:
        entry = wall[cells[0].value]
        for key, cell in zip(["z", "z_c", "eta", "mu_z", "beta_gz", "beta_gz_rule", "w0_used"],
                             cells):
            check_value("heights z=%r" % cells[0].value, cell, key, entry["values"][key])
    notes = [r[0].value for r in rows_of(book["Notes"])[1:]]
    text = check_report.run(sheet, ZONES, check_report.environment("en", work)).stdout.decode()
    if not notes or any(note not in text for note in notes):
        fail("zones: notes %r are not the text layout's" % notes)
    # The same inputs on the same date: the same bytes.
    again, _ = workbook(sheet, work, "zones_again", ZONES, "en")
    if open(path, "rb").read() != open(again, "rb").read():
        fail("zones: two runs of the same inputs differ")


def check_chinese(sheet, po_file, work):
    catalogue = {e.msgid: e.msgstr for e in polib.pofile(po_file)
                 if e.msgstr and not e.obsolete and "fuzzy" not in e.flags}
    for name, args in [("zones", ZONES), ("plain_2012", PLAIN_2012)]:
        _, english = workbook(sheet, work, name, args, "en")
        _, chinese = workbook(sheet, work, name, args, "zh_CN")
        for en_ws, zh_ws in zip(english, chinese):
            if catalogue.get(en_ws.title) != zh_ws.title:
                fail("%s: worksheet %r in Chinese is %r" % (name, en_ws.title, zh_ws.title))
            en = [c.value for c in rows_of(en_ws)[0]]
            zh = [c.value for c in rows_of(zh_ws)[0]]
            wanted = [catalogue.get(h, h) for h in en]
            if zh != wanted:
                fail("%s %s: Chinese headings %r, expected %r" % (name, zh_ws.title, zh, wanted))
            if not any(h != catalogue.get(h, h) for h in en) and en_ws.title != "Heights":
                fail("%s %s: no heading is translated" % (name, en_ws.title))


def check_refused(sheet, work):
    env = check_report.environment("en", work)
    missing = os.path.join(work, "no such folder", "out.xlsx")
    result = check_report.run(sheet, PLAIN_2012 + ["--xlsx", missing], env)
    if result.returncode != 1 or b"cannot write" not in result.stderr or os.path.exists(
            os.path.dirname(missing)):
        fail("a workbook into a missing folder: exit %d, %r" % (result.returncode, result.stderr))
    # The table still goes to standard output.
    if b"z (m)" not in result.stdout:
        fail("a failed workbook lost the table on standard output")
    result = check_report.run(sheet, PLAIN_2012 + ["--xlsx", "-"], env)
    if result.returncode != 2 or b"standard output" not in result.stderr or result.stdout:
        fail("--xlsx -: exit %d, %r" % (result.returncode, result.stderr))
    # No temporary file where TMPDIR points: the folder and the reason, nothing written.
    target = os.path.join(work, "no_tmp.xlsx")
    result = check_report.run(sheet, PLAIN_2012 + ["--xlsx", target],
                              dict(env, TMPDIR=os.path.join(work, "no such tmp")))
    if result.returncode != 1 or b"no such tmp" not in result.stderr or os.path.exists(target):
        fail("no temporary folder: exit %d, %r" % (result.returncode, result.stderr))
    before = set(os.listdir(work))
    readonly = os.path.join(work, "readonly")
    os.makedirs(readonly, exist_ok=True)
    os.chmod(readonly, 0o555)
    try:
        if os.access(readonly, os.W_OK):
            return  # root writes anywhere
        result = check_report.run(sheet, PLAIN_2012 + ["--xlsx", os.path.join(readonly, "a.xlsx")],
                                  env)
        if result.returncode != 1 or os.listdir(readonly):
            fail("a read-only folder: exit %d, left %r" % (result.returncode, os.listdir(readonly)))
    finally:
        os.chmod(readonly, 0o755)
    if set(os.listdir(work)) - before - {"readonly"}:
        fail("files left behind: %r" % (set(os.listdir(work)) - before))


def check_loaded_when_written(sheet, work):
    """libxlsxwriter (and the libraries it needs) is loaded by a run that writes a workbook, not
    by every run: the dynamic loader's log names each library it loads."""
    def loaded(args):
        env = dict(check_report.environment("en", work), LD_DEBUG="libs")
        result = check_report.run(sheet, PLAIN_2012 + args, env)
        if result.returncode not in (0, 1):  # 1: a row below ground failed
            fail("%r: exit %d, %r" % (args, result.returncode, result.stderr[-400:]))
        return b"libxlsxwriter" in result.stderr, b"libcrypto" in result.stderr
    if loaded(["--json"]) != (False, False):
        fail("a run that writes no workbook loaded libxlsxwriter or libcrypto")
    if loaded(["--xlsx", os.path.join(work, "loaded.xlsx")])[0] is not True:
        fail("the run that writes a workbook did not load libxlsxwriter (LD_DEBUG=libs)")


def main():
    sheet, po_file, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    check_plain(sheet, work)
    check_zones(sheet, work)
    check_chinese(sheet, po_file, work)
    check_refused(sheet, work)
    check_loaded_when_written(sheet, work)
    print("ok")


if __name__ == "__main__":
    main()
