#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The machine-read outputs of morvane-sheet, through the built executable.

  check_formats.py excel  SHEET WORK_DIR          --excel read back as Excel would, against --csv
  check_formats.py schema SHEET SCHEMA WORK_DIR   --json of every golden case against the schema

The schema check needs Debian's python3-jsonschema.
"""
import csv
import io
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "report"))
import check_report  # noqa: E402  (the report's cases, locales and runner)

SHEET_GOLDEN_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")

# The cases of golden_test.cpp by the name of their golden file, without their format option.
FLOORS = ["--code", "2001", "-c", "C", "-w", "0.4", "-s", "wall", "-z", "10:100:10"]
SHEET_CASES = [
    ("c_wall_floors", FLOORS),
    ("b_wall_examples_and_failures",
     ["--code", "2001", "-c", "b", "-w", "0.4", "-s", "wall", "-z", "10;50;1;0;-1"]),
    ("d_roof_examples_and_failure",
     ["--code", "2001", "-c", "D", "-w", "0.35", "-s", "roof", "-z", "100,0"]),
    ("a_corner_examples_and_failure",
     ["--code=2001", "--category=a", "--w0=0.55", "--shape=corner", "--height=20;0;1e20"]),
    ("d_custom_small_heights", ["--code=2001", "-cd", "-w0.4", "-s1.2", "-z0.01", "-z", "5:5:1"]),
    ("b_windward_floors_2012",
     ["--code", "2012", "--category", "B", "--w0", "0.5", "--shape", "windward", "--height",
      "10:100:10"]),
    ("a_roof_corner_minimums_2012",
     ["--code", "2012", "-c", "A", "-w", "0.25", "-s", "roof-ra", "--hd", "0.75", "--area", "5",
      "--curtain-wall", "-z", "0;3;10;400"]),
    ("c_side_edge_area_2012",
     ["--code=2012", "-c", "C", "-w", "0.45", "-s", "side-edge", "--area", "2", "--internal",
      "none", "--terrain", "1.2", "-z", "5,15,50,-2"]),
    ("d_projection_2012", ["--code", "2012", "-c", "D", "-w", "0.5", "-s", "projection",
                           "-z", "20,60"]),
    ("c_zones_flat_2012",
     ["-c", "C", "-w", "0.45", "--zones", "--building-height", "60", "--width", "40", "--depth",
      "30", "--member-area", "6", "-z", "10,60"]),
]
# Read with a German LC_NUMERIC: "," is the decimal separator.
COMMA_CASES = [
    ("c_wall_comma_separator", ["--code", "2001", "-c", "C", "-w", "0,4", "-s", "wall",
                                "-z", "10;50;0"]),
]
# Inputs no golden case gives: a hill, a dominant opening, a mono roof, γw and a number μsi.
MORE_CASES = [
    ("hill_opening_2012", ["-c", "B", "-w", "0.5", "-s", "leeward", "--hill", "peak",
                           "--hill-height", "50", "--hill-slope", "0.25", "--opening", "0.5",
                           "--opening-at", "D1", "--opening-from", "2", "--wind-on", "B1",
                           "--building-height", "40", "--width", "30", "--depth", "20",
                           "--facade-names", "A,1,F,8", "--gamma", "1.4", "-z", "10;20:40:10"]),
    ("mono_roof_internal_2012", ["-c", "D", "-w", "0.4", "-s", "roof-rb", "--roof", "mono",
                                 "--slope", "15", "--internal", "-0.2", "-z", "12"]),
    ("gable_roof_pressure_2012", ["-c", "D", "-w", "0.4", "-s", "roof-rb", "--roof", "gable",
                                  "--slope", "30", "--sign", "pressure", "-z", "12"]),
    ("zones_gable_no_member_area_2012", ["-c", "B", "-w", "0.5", "--zones", "--building-height",
                                         "24", "--width", "40", "--depth", "18", "--roof", "gable",
                                         "--slope", "20"]),
]


def english(work):
    return check_report.environment("en", work)


def comma_environment(work):
    env = english(work)
    env["LOCPATH"] = check_report.zh_locale(work, ("de_DE",))
    env["LC_NUMERIC"] = "de_DE.UTF-8"
    del env["LC_ALL"]
    env["LANG"] = "C.UTF-8"
    return env


def output(sheet, args, env):
    result = check_report.run(sheet, args, env)
    if result.returncode not in (0, 1) or result.stderr:
        check_report.fail("%s: exit %d: %s" % (" ".join(args), result.returncode,
                                               result.stderr.decode()))
    return result.stdout


def text_notes(text):
    """The notes below the text layout's tables, one a line."""
    lines = text.split("\n")
    start = max((i for i, line in enumerate(lines) if line in ("Notes:", "注：")), default=None)
    if start is None:
        return []
    return [line[2:] for line in lines[start + 1:] if line.startswith("  ")]


def excel_mismatches(name, rows, plain_rows, document, text):
    """--excel against --csv: the user's headings, the same records without their notes column,
    then an empty record, the heading of the notes and each note of the text layout once."""
    failures = []
    records = len(plain_rows) - 1
    if len(rows) < 2 or records < 1:
        return ["%s: --excel reads back as %r" % (name, rows[:2])]
    headings = [c["heading"] for c in document["columns"]]
    if document.get("summary"):
        value_headings = rows[0][14:14 + len(headings)]
    else:
        value_headings = rows[0][:len(headings)]
    if value_headings != headings:
        failures.append("%s: --excel headings %r, expected the user's %r"
                        % (name, value_headings, headings))
    if len(rows[0]) != len(plain_rows[0]) - 1 or "notes" in rows[0]:
        failures.append("%s: --excel headings %r keep a notes column" % (name, rows[0]))
    if rows[1:1 + records] != [r[:-1] for r in plain_rows[1:]]:
        failures.append("%s: --excel records %r, --csv %r"
                        % (name, rows[1:3], plain_rows[1:3]))
    notes = text_notes(text)
    tail = rows[1 + records:]
    expected_tail = [[], [("Notes:" if "Notes:" in text.split("\n") else "注：")]] + \
        [[note] for note in notes] if notes else []
    if tail != expected_tail:
        failures.append("%s: --excel ends with %r, expected the notes once %r"
                        % (name, tail, expected_tail))
    return failures


def check_excel(sheet, work):
    cases = [
        ("one preset, a failing row", SHEET_CASES[2][1]),
        ("2012 with minimums and notes", SHEET_CASES[6][1]),
        ("the zone summary", SHEET_CASES[9][1]),
    ]
    failures = []
    for language in check_report.LANGUAGES:
        env = check_report.environment(language, work)
        for name, args in cases:
            name = "%s (%s)" % (name, language)
            plain = output(sheet, args + ["--csv"], env)
            excel = output(sheet, args + ["--excel"], env)
            if excel[:3] != b"\xef\xbb\xbf":
                failures.append("%s: starts with %r, not the byte-order mark" % (name, excel[:3]))
            if plain.startswith(b"\xef\xbb\xbf"):
                failures.append("%s: --csv has a byte-order mark" % name)
            lines = excel.split(b"\n")
            if lines[-1] != b"" or any(not line.endswith(b"\r") for line in lines[:-1]):
                failures.append("%s: a line of --excel does not end with CRLF" % name)
            # As Excel and Python's csv module read it: UTF-8, the mark taken as the encoding's.
            rows = list(csv.reader(io.StringIO(excel.decode("utf-8-sig"), newline="")))
            plain_rows = list(csv.reader(io.StringIO(plain.decode("utf-8"), newline="")))
            failures += excel_mismatches(name, rows, plain_rows,
                                         json.loads(output(sheet, args + ["--json"], env)),
                                         output(sheet, args, env).decode("utf-8"))
            if output(sheet, args + ["--csv", "--excel"], env) != excel:
                failures.append("%s: --csv --excel differs from --excel" % name)
    if failures:
        check_report.fail("\n".join(failures))


def input_number_mismatches(name, document, env):
    """Each input's number is its text as read: a reader may take either."""
    separator = "," if env.get("LC_NUMERIC", "").startswith("de_DE") else "."
    failures = []
    for key, value in document["inputs"].items():
        if not isinstance(value, dict) or value.get("number") is None:
            continue
        if key == "shape" and value["name"] is not None:
            continue  # a preset's name, its number from the code's table
        if float(value["text"].replace(separator, ".")) != value["number"]:
            failures.append("%s: input %s: number %r, text %r"
                            % (name, key, value["number"], value["text"]))
    for height in document["inputs"]["heights"]:
        if ":" not in height["text"]:
            items = height["text"].split(";" if separator == "," or ";" in height["text"]
                                         else ",")
            if [float(i.replace(separator, ".")) for i in items] != height["numbers"]:
                failures.append("%s: heights %r" % (name, height))
    return failures


def check_schema(sheet, schema_path, work):
    try:
        import jsonschema
    except ImportError:
        check_report.fail("python3-jsonschema is not installed (scripts/install-deps.sh test)")
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)

    # Every golden sheet has its case here, so that a new one is validated too.
    named = {name for name, _ in SHEET_CASES + COMMA_CASES}
    for file in os.listdir(SHEET_GOLDEN_DIR):
        if os.path.splitext(file)[0] not in named:
            check_report.fail("golden/%s has no case in check_formats.py" % file)

    en = english(work)
    runs = [(name, args, en) for name, args in SHEET_CASES + MORE_CASES]
    runs += [(name, args, comma_environment(work)) for name, args in COMMA_CASES]
    for name, args in check_report.CASES + check_report.ZONE_CASES:
        args = check_report.table_arguments(args)
        for language in check_report.LANGUAGES:
            runs.append(("%s.%s" % (name, language), args,
                         check_report.environment(language, work)))
    failures = []
    documents = []
    for name, args, env in runs:
        document = json.loads(output(sheet, args + ["--json"], env).decode("utf-8"))
        documents.append((name, document))
        for error in validator.iter_errors(document):
            failures.append("%s: %s at /%s" % (name, error.message,
                                                "/".join(str(p) for p in error.absolute_path)))
        failures += input_number_mismatches(name, document, env)
    if failures:
        check_report.fail("\n".join(failures[:40]))

    # The schema catches what a reader would trip over: each of these breaks a valid document.
    def broken(name, change):
        document = json.loads(json.dumps(dict(documents)[name]))
        change(document)
        return document

    def drop(key):
        return lambda d: d.pop(key)

    def set_at(path, value):
        def change(d):
            for key in path[:-1]:
                d = d[key]
            d[path[-1]] = value
        return change

    zones = "c_zones_flat_2012"
    bad = [
        ("no schema_version", broken("c_wall_floors", drop("schema_version"))),
        ("another schema_version", broken("c_wall_floors", set_at(["schema_version"], 1))),
        ("area as a bare string", broken("a_roof_corner_minimums_2012",
                                         set_at(["inputs", "area"], "5"))),
        ("a number as text", broken("c_wall_floors",
                                    set_at(["inputs", "w0", "number"], "0.4"))),
        ("a height without its numbers", broken("c_wall_floors",
                                                set_at(["inputs", "heights", 0], "10:100:10"))),
        ("an unknown column", broken("c_wall_floors",
                                     set_at(["rows", 0, "values", "mu_x"],
                                            {"number": 1, "text": "1"}))),
        ("an unknown error code", broken("b_wall_examples_and_failures",
                                         set_at(["rows", 3, "error", "code"], "oops"))),
        ("a 2012 input missing", broken("d_projection_2012", lambda d: d["inputs"].pop("gamma"))),
        ("a 2012 input in a 2001 sheet", broken("c_wall_floors",
                                                set_at(["inputs", "gamma"],
                                                       {"number": 1.5, "text": "1.5"}))),
        ("zones without their summary", broken(zones, drop("summary"))),
        ("a shape with zones", broken(zones, set_at(["inputs", "shape"],
                                                    {"name": None, "number": 0, "text": "0"}))),
        ("an unknown zone", broken(zones, set_at(["summary", "entries", 0, "zone"], "Sx"))),
        ("an unknown façade", broken(zones, set_at(["summary", "entries", 0, "facade"], "B3"))),
        ("two directions only", broken(zones, lambda d: d["summary"]["directions"].pop())),
        ("a governing value without its height",
         broken(zones, lambda d: d["summary"]["governing"][0]["pressure"].pop("z"))),
    ]
    passed = [name for name, document in bad if validator.is_valid(document)]
    if passed:
        check_report.fail("the schema accepts documents with " + ", ".join(passed))


def main():
    if len(sys.argv) < 4:
        check_report.fail(__doc__)
    command, sheet = sys.argv[1], sys.argv[2]
    if command == "excel":
        work = sys.argv[3]
        os.makedirs(work, exist_ok=True)
        check_excel(sheet, work)
    elif command == "schema" and len(sys.argv) == 5:
        work = sys.argv[4]
        os.makedirs(work, exist_ok=True)
        check_schema(sheet, sys.argv[3], work)
    else:
        check_report.fail(__doc__)
    print("OK")


if __name__ == "__main__":
    main()
