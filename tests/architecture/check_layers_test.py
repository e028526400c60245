#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The layering check on small trees: each case changes one thing of a tree that passes and
names the fault the check must report (or none). A check that resolves no include, or reads no
row, passes every tree; these cases catch that."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).with_name("check_layers.py")

TABLE = "calc\t-\nsheet/model\tcalc\nsheet/cli\tsheet/model calc\nui/shell\tQt\n"
PAGE = """# Map

| folder | may include | what it holds |
|---|---|---|
| `calc/` | — | the core |
| `sheet/model/` | `calc/` | rows \\| columns |
| `sheet/cli/` | `sheet/model/` `calc/` | the command line |
| `ui/shell/` | `Qt` | the shell |

| to change | touch |
|---|---|
| `calc/` | `sheet/model/` |
"""
# A tree that passes: includes from the root and beside the file, a header of the same name in
# two folders, a Qt header where Qt is allowed, and includes that name no file of the tree.
TREE = {
    "docs/layers.tsv": TABLE,
    "docs/ARCHITECTURE.md": PAGE,
    "calc/fpu.h": '#include <cmath>\n#include "extended.h"\n',
    "calc/extended.h": "",
    "calc/fpu.cpp": '#include "fpu.h"\n#include "generated_table.inc"\n',
    "sheet/model/inputs.h": '#include "calc/fpu.h"\n',
    "sheet/cli/inputs.h": "",
    "sheet/cli/run.cpp": '#include "inputs.h"\n#include "sheet/model/inputs.h"\n'
                         '#include "calc/fpu.h"\n',
    "ui/shell/shell.cpp": "#include <QWidget>\n#include <QtCore/QString>\n#include <qpa/x.h>\n"
                          '#include "ui_shell.h"\n#include <quadmath.h>\n',
    "tests/calc/fpu_test.cpp": '#include "ui/shell/shell.cpp"\n#include <QTest>\n',
    "build/CMakeCache.txt": "",
    "build/calc/generated.cpp": '#include "sheet/model/inputs.h"\n',
    ".cache/x.cpp": '#include "sheet/model/inputs.h"\n',
    "po/CMakeLists.txt": "",
}

# (what changes, {path: text, or None to remove it}, the fault reported, or None for a pass)
CASES = [
    ("the tree as it is", {}, None),
    ("calc includes sheet from the root",
     {"calc/fpu.cpp": '#include "fpu.h"\n\n#include "sheet/model/inputs.h"\n'},
     'calc/fpu.cpp:3: includes "sheet/model/inputs.h": calc/ may not include sheet/model/ '
     "(docs/layers.tsv lets calc/ include nothing but itself)"),
    ("calc includes sheet through ..",
     {"calc/fpu.cpp": '#include "../sheet/model/inputs.h"\n'},
     "calc/fpu.cpp:1: includes \"../sheet/model/inputs.h\": calc/ may not include sheet/model/"),
    ("calc includes sheet in angle brackets",
     {"calc/fpu.cpp": "#  include <sheet/model/inputs.h>\n"},
     "calc/fpu.cpp:1: includes <sheet/model/inputs.h>: calc/ may not include sheet/model/"),
    ("a back arrow inside the sheet",
     {"sheet/model/inputs.h": '#include "sheet/cli/inputs.h"\n'},
     'sheet/model/inputs.h:1: includes "sheet/cli/inputs.h": sheet/model/ may not include '
     "sheet/cli/ (docs/layers.tsv lets sheet/model/ include calc/)"),
    ("Qt in the sheet", {"sheet/cli/run.cpp": "#include <QString>\n"},
     "sheet/cli/run.cpp:1: includes <QString>: sheet/cli/ may not include Qt"),
    ("code includes a test", {"calc/fpu.cpp": '#include "tests/calc/fpu_test.cpp"\n'},
     "calc/fpu.cpp:1: includes \"tests/calc/fpu_test.cpp\": calc/ may not include tests/calc/"),
    ("a new folder without a row", {"sheet/zones/zones.cpp": '#include "calc/fpu.h"\n'},
     "sheet/zones/: a folder of sources that docs/layers.tsv does not name"),
    ("a row without its folder", {"ui/shell/shell.cpp": None},
     "docs/layers.tsv:4: ui/shell/ is no folder of sources"),
    ("a row allowing a folder that has no row",
     {"docs/layers.tsv": TABLE.replace("sheet/model\tcalc", "sheet/model\tcalc sheet/text")},
     "docs/layers.tsv:2: sheet/model/ may include sheet/text/, which has no row"),
    ("a row without its tab", {"docs/layers.tsv": TABLE.replace("calc\t-", "calc -")},
     "docs/layers.tsv:1: expected two fields separated by a tab"),
    ("the page allows more than the table",
     {"docs/ARCHITECTURE.md": PAGE.replace("| `calc/` | — |", "| `calc/` | `Qt` |")},
     "docs/ARCHITECTURE.md:5: calc/ may include Qt by the page, nothing but itself by "
     "docs/layers.tsv"),
    ("the page misses a row",
     {"docs/ARCHITECTURE.md": PAGE.replace("| `ui/shell/` | `Qt` | the shell |\n", "")},
     "docs/ARCHITECTURE.md: no row for ui/shell/, which docs/layers.tsv names"),
    ("the page has no table", {"docs/ARCHITECTURE.md": "# Map\n"},
     'docs/ARCHITECTURE.md: no table headed "| folder | may include |"'),
]


def make_tree(root, changes):
    files = dict(TREE)
    files.update(changes)
    for path, text in files.items():
        if text is not None:
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text, encoding="utf-8")


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, changes, fault in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as temp:
                make_tree(Path(temp), changes)
                result = subprocess.run([sys.executable, str(CHECK), temp], capture_output=True,
                                        text=True, check=False)
                if fault is None:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertIn(fault, result.stdout)

    def test_graph_lists_each_arrow_once_with_its_includes(self):
        with tempfile.TemporaryDirectory() as temp:
            make_tree(Path(temp), {})
            result = subprocess.run([sys.executable, str(CHECK), temp, "--graph"],
                                    capture_output=True, text=True, check=True)
        self.assertEqual(result.stdout.splitlines(), [
            "sheet/cli/ -> calc/\t1",
            "sheet/cli/ -> sheet/model/\t1",
            "sheet/model/ -> calc/\t1",
            "ui/shell/ -> Qt\t3",
        ])


if __name__ == "__main__":
    unittest.main()
