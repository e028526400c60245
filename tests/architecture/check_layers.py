#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks the includes between the folders of the sources against the table of allowed
dependencies, docs/layers.tsv, and that docs/ARCHITECTURE.md shows that table as it is.

    check_layers.py SOURCE_DIR            the check; exit status 1 with one line per fault
    check_layers.py SOURCE_DIR --graph    the arrows the includes draw today, one per line

A folder of sources is a folder that holds C++ files (.h .hpp .cpp .cc .c .inc) directly; the
whole tree is searched but for tests/ (tests may include anything), hidden folders and build
trees (a folder with a CMakeCache.txt). Every folder of sources has its row in the table, and
every row names one. A folder may include itself and the folders of its row; "Qt" in a row
allows the Qt headers (<QWidget>, <QtCore/...>, <qpa/...>).

An include is resolved as the compiler resolves it: "name" first beside the including file, then
from the root of the tree (the one include folder of every target); <name> from the root only.
One that resolves to no file of the tree (the C++ library, Qt, a generated header in the build
tree) is not a dependency between folders and is left alone.
"""

import os
import re
import sys
from pathlib import Path

TABLE = Path("docs/layers.tsv")
PAGE = Path("docs/ARCHITECTURE.md")
QT = "Qt"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
NOT_CHECKED = "tests"

QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9_]*(/.*)?|qpa/.*|private/q.*)$")


class Table:
    """docs/layers.tsv: per folder, the folders (and Qt) it may include besides itself."""

    def __init__(self, allowed, lines):
        self.allowed = allowed  # folder -> set of folders (and QT)
        self.lines = lines  # folder -> its line in the file


def read_table(path):
    """Rows "folder<TAB>may include"; the second field lists folders separated by blanks, or "-"
    for none. Blank lines and lines starting with # are comments. Returns (Table, faults)."""
    allowed, lines, faults = {}, {}, []
    for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not text.strip() or text.lstrip().startswith("#"):
            continue
        fields = text.split("\t")
        if len(fields) != 2:
            faults.append(f"{TABLE}:{number}: expected two fields separated by a tab: folder, "
                          f"what it may include (or -); found {text!r}")
            continue
        folder = fields[0].strip().rstrip("/")
        names = fields[1].split()
        if names == ["-"]:
            names = []
        if folder in allowed:
            faults.append(f"{TABLE}:{number}: {folder}/ has a row already, on line {lines[folder]}")
            continue
        allowed[folder] = {name.rstrip("/") for name in names}
        lines[folder] = number
    return Table(allowed, lines), faults


def source_folders(root):
    """{folder: [files]} for every folder of sources, relative to `root`, "/" as separator."""
    folders = {}
    for here, subfolders, files in os.walk(root):
        relative = Path(here).relative_to(root).as_posix()
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith(".")
            and not (relative == "." and name == NOT_CHECKED)
            and not (Path(here) / name / "CMakeCache.txt").exists())
        sources = sorted(name for name in files if name.endswith(SOURCE_SUFFIXES))
        if sources:
            folders[relative] = sources
    return folders


def resolve(root, folder, name, quoted):
    """The file of the tree that an include names, relative to `root`, or None."""
    candidates = [Path(folder) / name] if quoted else []
    candidates.append(Path(name))
    for candidate in candidates:
        relative = Path(os.path.normpath(candidate))
        if relative.is_absolute() or relative.parts[:1] == ("..",):
            continue
        if (root / relative).is_file():
            return relative.as_posix()
    return None


def includes(root, folder, file_name):
    """(line number, text as written, folder it reaches) for each include of a file of the tree
    or of Qt."""
    path = root / folder / file_name
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        quoted = QUOTED_INCLUDE.match(line)
        angle = None if quoted else ANGLE_INCLUDE.match(line)
        if not quoted and not angle:
            continue
        name = (quoted or angle).group(1).strip()
        target = resolve(root, folder, name, quoted is not None)
        written = f'"{name}"' if quoted else f"<{name}>"
        if target is not None:
            yield number, written, Path(target).parent.as_posix()
        elif angle and QT_HEADER.match(name):
            yield number, written, QT


def shown(folder):
    return QT if folder == QT else f"{folder}/"


def listed(folders):
    return ", ".join(shown(f) for f in sorted(folders)) if folders else "nothing but itself"


def check_includes(root, folders, table):
    faults = []
    for folder, files in folders.items():
        allowed = table.allowed.get(folder)
        if allowed is None:
            continue  # reported once as a folder without a row
        for file_name in files:
            for number, written, target in includes(root, folder, file_name):
                if target == folder or target in allowed:
                    continue
                faults.append(f"{folder}/{file_name}:{number}: includes {written}: {folder}/ may "
                              f"not include {shown(target)} ({TABLE} lets {folder}/ include "
                              f"{listed(allowed)})")
    return faults


def check_rows(folders, table):
    faults = []
    for folder in sorted(set(folders) - set(table.allowed)):
        faults.append(f"{folder}/: a folder of sources that {TABLE} does not name; give it a row "
                      f"with what it may include, and its row on {PAGE}")
    for folder, line in table.lines.items():
        if folder not in folders:
            faults.append(f"{TABLE}:{line}: {folder}/ is no folder of sources (no C++ file in it)")
        for name in sorted(table.allowed[folder] - set(table.allowed) - {QT}):
            faults.append(f"{TABLE}:{line}: {folder}/ may include {name}/, which has no row")
    return faults


def page_rows(page_text):
    """{folder: (line, set of what it may include)} from the page's table whose heading starts
    "| folder | may include |"."""
    rows, in_table = {}, False
    for number, line in enumerate(page_text.splitlines(), 1):
        cells = [cell.strip() for cell in re.split(r"(?<!\\)\|", line.strip().strip("|"))]
        if not line.lstrip().startswith("|"):
            if in_table:
                break
            continue
        if not in_table:
            in_table = cells[0] == "folder" and len(cells) > 1 and cells[1] == "may include"
            continue
        if set(cells[0]) <= set("-: "):
            continue  # the line under the heading
        folder = cells[0].strip("`").rstrip("/")
        names = {name.rstrip("/") for name in re.findall(r"`([^`]+)`", cells[1])}
        rows[folder] = (number, names)
    return rows


def check_page(page_text, table):
    rows = page_rows(page_text)
    if not rows:
        return [f"{PAGE}: no table headed \"| folder | may include |\"; the page shows "
                f"{TABLE} there"]
    faults = []
    for folder in table.allowed:
        if folder not in rows:
            faults.append(f"{PAGE}: no row for {folder}/, which {TABLE} names")
        elif rows[folder][1] != table.allowed[folder]:
            faults.append(f"{PAGE}:{rows[folder][0]}: {folder}/ may include "
                          f"{listed(rows[folder][1])} by the page, {listed(table.allowed[folder])} "
                          f"by {TABLE}")
    for folder, (line, _) in rows.items():
        if folder not in table.allowed:
            faults.append(f"{PAGE}:{line}: a row for {folder}/, which {TABLE} does not name")
    return faults


def graph(root, folders):
    """Each arrow the includes draw, with how many includes draw it."""
    arrows = {}
    for folder, files in folders.items():
        for file_name in files:
            for _, _, target in includes(root, folder, file_name):
                if target != folder:
                    arrows[(folder, target)] = arrows.get((folder, target), 0) + 1
    return arrows


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] != "--graph"):
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(argv[1]).resolve()
    folders = source_folders(root)
    if len(argv) == 3:
        for (source, target), count in sorted(graph(root, folders).items()):
            print(f"{shown(source)} -> {shown(target)}\t{count}")
        return 0

    table, faults = read_table(root / TABLE)
    faults += check_rows(folders, table)
    faults += check_includes(root, folders, table)
    faults += check_page((root / PAGE).read_text(encoding="utf-8"), table)
    for fault in faults:
        print(fault)
    if faults:
        print(f"\nThe includes and the map differ. An arrow that should not be there is fixed in "
              f"the code; one that belongs to the design is added to {TABLE}, to its row on {PAGE} "
              f"and to the page's drawing.")
        return 1
    unused = {(source, target) for source, targets in table.allowed.items() for target in targets}
    unused -= set(graph(root, folders))
    for source, target in sorted(unused):
        print(f"note: {shown(source)} may include {shown(target)} but does not")
    print(f"{len(folders)} folders of sources, every include within {TABLE}.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
