# SPDX-License-Identifier: GPL-2.0-or-later
"""The expected layout of the main window, read from form1_layout.tsv beside this file, for the
scripts that drive the real program: its caption, its client size and where its controls lie.
The same table is what the layout test checks the window against."""

import csv
import os
import sys

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "form1_layout.tsv")


def read(path=TABLE):
    """A dict from control name to its row (column name -> text); "Form1" is the window."""
    try:
        with open(path, encoding="utf-8", newline="") as table:
            lines = [line for line in table if line.strip() and not line.startswith("#")]
    except OSError as error:
        sys.exit("cannot read the expected layout: %s" % error)
    return {row["name"]: row for row in csv.DictReader(lines, delimiter="\t")}


LAYOUT = read()
CAPTION = LAYOUT["Form1"]["caption"]
CLIENT_SIZE = (int(LAYOUT["Form1"]["width"]), int(LAYOUT["Form1"]["height"]))
OUTER_TOP_LEFT = (int(LAYOUT["Form1"]["left"]), int(LAYOUT["Form1"]["top"]))


def centre(name):
    """The centre of a control of the window itself (not inside the group box), in window
    coordinates."""
    row = LAYOUT[name]
    if row["parent"] != "Form1":
        sys.exit("%s: %s is not a control of the window itself" % (TABLE, name))
    return (int(row["left"]) + int(row["width"]) // 2, int(row["top"]) + int(row["height"]) // 2)
