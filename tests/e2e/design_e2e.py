#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The design window's real binary under Xvfb with openbox and the accessibility bus.

On a 1366×768 screen: starts with a project file and fits the screen, changes w0 with the
keyboard only, reads the Zones table over AT-SPI and compares it with morvane-sheet --input on
the same file and w0; by keyboard goes into the Zones table (F6), out of it (Tab), to the Heights
tab (Ctrl+Page Down) and back to the field (F6), keeping a screenshot; exports the report as
PDF through the Export menu and its file dialog and checks its first page (project name, page
number; a picture kept in the output folder), then asks to quit with unsaved changes and cancels.
Exit code 77 when a tool is missing.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility_bus import AccessibilityBus, application, find_all, table_rows  # noqa: E402
from xsession import XSession, exit_on_sigterm, require  # noqa: E402
from xwindows import (Failure, active_window, find_window, geometry, run_script,  # noqa: E402
                      wait_for)

SCREEN = (1366, 768)
PROJECT_NAME = "Riverside Tower 滨江塔楼"
TITLE = "Morvane Design"
W0_FIELD = "Basic wind pressure w0"
ZONES_TABLE = "Governing values over the four wind directions"
HEIGHTS_TABLE = "Values over height"
NEW_W0 = "0.75"


def project_file(folder):
    path = os.path.join(folder, "tower.morvane")
    inputs = {"code": "2012", "category": "B", "w0": "0.55", "curtain-wall": "true",
              "zones": "true", "building-height": "60", "width": "40", "depth": "20",
              "project": PROJECT_NAME, "designer": "Li Ming", "report-date": "2026-12-16"}
    document = {"format": "morvane-project", "schema_version": 1, "inputs": inputs,
                "heights": ["10;30;60"]}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, indent=2)
        f.write("\n")
    return path


def key(x, *keys):
    x.run("xdotool", "key", "--clearmodifiers", *keys)


def screenshot(x, path):
    x.run("import", "-window", "root", path)
    print("screenshot:", path)


def focused(node):
    import pyatspi
    try:
        return node.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def showing(node):
    import pyatspi
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def focused_lists(app):
    return find_all(app, lambda n: n.getRoleName() == "combo box" and focused(n))


def by_role_and_name(app, role, name=None):
    return find_all(app, lambda n: n.getRoleName() == role and (name is None or n.name == name))


def zones_table(app):
    """The Zones table: the accessible table whose headings include wk."""
    for node in by_role_and_name(app, "table"):
        headings, rows = table_rows(node)
        if any(h.startswith("wk") for h in headings) and rows:
            return headings, rows
    raise Failure("no Zones table with a wk column over AT-SPI")


def sheet_governing_rows(sheet, path, w0):
    """The governing table of the zone summary as morvane-sheet prints it in Markdown."""
    out = subprocess.run([sheet, "--input", path, "--w0", w0, "--markdown"], capture_output=True,
                         text=True, check=True, env=dict(os.environ, LC_ALL="C.UTF-8"),
                         timeout=60).stdout
    return [[c.strip() for c in line.strip().strip("|").split("|")]
            for line in out.splitlines() if line.startswith("|")]


def numbers(cells):
    values = []
    for cell in cells:
        try:
            values.append(float(cell))
        except ValueError:
            pass
    return values


def run(x, program, sheet, out_dir, work):
    path = project_file(work)
    env = dict(x.env, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    env.pop("LANGUAGE", None)
    log = open(os.path.join(out_dir, "morvane-design.log"), "w")
    process = x.start([program, path], env=env, stdout=log, stderr=subprocess.STDOUT)
    main = find_window(x, re.escape(TITLE), process.pid, "the design window", timeout=30)
    wait_for("the design window to be active", lambda: active_window(x) == main, timeout=20)
    app = application("morvane-design")
    fields = by_role_and_name(app, "text", W0_FIELD)
    if not fields:
        raise Failure("no field named %r over AT-SPI" % W0_FIELD)
    w0 = fields[0]

    # Keyboard only: Tab until the w0 field has the focus, then replace its text.
    for _ in range(80):
        if focused(w0):
            break
        key(x, "Tab")
        time.sleep(0.05)
    else:
        raise Failure("Tab never reached the w0 field")
    key(x, "ctrl+a")
    x.run("xdotool", "type", "--delay", "30", NEW_W0)
    wait_for("w0 to read " + NEW_W0,
             lambda: w0.queryText().getText(0, -1) == NEW_W0, timeout=10)
    time.sleep(0.5)  # recalculated and painted
    screenshot(x, os.path.join(out_dir, "design_window.png"))

    headings, rows = zones_table(app)
    wk = [i for i, h in enumerate(headings) if h.startswith("wk")]
    # The window shows the report's precision (wk to 0.001), the sheet its full texts.
    expected = {round(value, 3) for row in sheet_governing_rows(sheet, path, NEW_W0)
                for value in numbers(row)}
    shown = [row[i] for row in rows for i in wk if numbers([row[i]])]
    if not shown:
        raise Failure("the Zones table shows no wk: %r" % rows[:3])
    missing = [cell for cell in shown if round(float(cell), 3) not in expected]
    if missing:
        raise Failure("wk in the window but not in morvane-sheet --input with w0 %s: %r"
                      % (NEW_W0, missing[:5]))
    print("zones table: %d rows, %d wk values as morvane-sheet gives them" % (len(rows), len(shown)))

    keyboard_through_the_results(x, app, main, out_dir)

    # Export the report as PDF: the Export menu by its mnemonic, then the file dialog.
    pdf = os.path.join(work, "tower.pdf")
    key(x, "alt+x")
    time.sleep(0.3)
    key(x, "p")
    wait_for("the file dialog", lambda: find_dialogs(x, process.pid, main), timeout=15)
    time.sleep(0.5)  # its file name field has the focus
    key(x, "ctrl+a")
    x.run("xdotool", "type", "--delay", "10", pdf)
    key(x, "Return")
    wait_for("the PDF", lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, timeout=90)
    first_page = subprocess.run(["pdftotext", "-f", "1", "-l", "1", pdf, "-"],
                                capture_output=True, text=True, check=True).stdout
    plain = re.sub(r"\s+", "", first_page)
    if re.sub(r"\s+", "", PROJECT_NAME) not in plain:
        raise Failure("the PDF's first page lacks the project name")
    if not re.search(r"Page1of\d+", plain):
        raise Failure("the PDF's first page lacks its page number")
    subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", pdf,
                    os.path.join(out_dir, "design_report_page")], check=True)
    print("pdf: first page has the project name and its page number")

    # Quit with unsaved changes: the question appears; Escape cancels and the window stays.
    wait_for("the main window active again", lambda: active_window(x) == main, timeout=10)
    key(x, "ctrl+q")
    wait_for("the unsaved-changes question",
             lambda: find_dialogs(x, process.pid, main), timeout=10)
    screenshot(x, os.path.join(out_dir, "design_unsaved_question.png"))
    key(x, "Escape")
    wait_for("the question to close", lambda: not find_dialogs(x, process.pid, main), timeout=10)
    time.sleep(0.5)
    if process.poll() is not None:
        raise Failure("the program ended although quitting was cancelled")
    print("quit with unsaved changes: asked, cancelled, still running")
    process.terminate()
    process.wait(timeout=10)


def keyboard_through_the_results(x, app, main, out_dir):
    """F6 from the w0 field into the Zones table, Tab out of it to the first field, Ctrl+Page
    Down to Heights, F6 into its table and back to the field."""
    size = geometry(x, main)["size"]
    if size[0] > SCREEN[0] or size[1] > SCREEN[1]:
        raise Failure("the window (%dx%d) does not fit the %dx%d screen" % (size + SCREEN))
    zones = by_role_and_name(app, "table", ZONES_TABLE)
    heights = by_role_and_name(app, "table", HEIGHTS_TABLE)
    if not zones or not heights:
        raise Failure("no Zones or Heights table over AT-SPI")
    key(x, "F6")
    wait_for("F6 to reach the Zones table", lambda: focused(zones[0]), timeout=10)
    key(x, "Down")
    key(x, "Tab")
    # Round the end of the window's Tab order: the first field, a list named by its item.
    wait_for("Tab to leave the Zones table for the first field",
             lambda: not focused(zones[0]) and focused_lists(app), timeout=10)
    field = focused_lists(app)[0]
    key(x, "ctrl+Next")
    try:
        wait_for("Ctrl+Page Down to show the Heights tab",
                 lambda: showing(heights[0]) and not showing(zones[0]), timeout=10)
    finally:
        screenshot(x, os.path.join(out_dir, "design_heights_by_keyboard.png"))
    # F6 from the field into the table shown, and back to the field.
    key(x, "F6")
    wait_for("F6 to reach the Heights table", lambda: focused(heights[0]), timeout=10)
    key(x, "F6")
    wait_for("F6 to go back to the field", lambda: focused(field), timeout=10)
    key(x, "ctrl+Prior")
    wait_for("Ctrl+Page Up to show the Zones tab", lambda: showing(zones[0]), timeout=10)
    print("keyboard: into the Zones table and out by Tab, to Heights and back to the field")


def find_dialogs(x, pid, main):
    out = x.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".",
                check=False)
    return [int(w) for w in out.split() if int(w) != main]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--sheet", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    exit_on_sigterm()

    def body():
        require("import", "pdftotext", "pdftoppm", "chromium", "dbus-daemon")
        with XSession(*SCREEN) as x, AccessibilityBus(x), tempfile.TemporaryDirectory() as work:
            run(x, args.program, args.sheet, args.out, work)

    return run_script(body, "design e2e checks hold")


if __name__ == "__main__":
    sys.exit(main())
