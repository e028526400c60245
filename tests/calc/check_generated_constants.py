#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Runs calc/gen_constants.py into a temporary folder and compares what it writes with the
committed .inc files byte for byte. Usage: check_generated_constants.py CALC_FOLDER"""
import difflib
import subprocess
import sys
import tempfile
from pathlib import Path

FILES = ("category_constants.inc", "pow10_table.inc")


def main() -> int:
    calc = Path(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="morvane-gen-") as temp:
        subprocess.run([sys.executable, str(calc / "gen_constants.py"), temp], check=True)
        stale = []
        for name in FILES:
            committed = (calc / name).read_bytes()
            generated = (Path(temp) / name).read_bytes()
            if committed != generated:
                stale.append(name)
                diff = difflib.unified_diff(
                    committed.decode("utf-8", "replace").splitlines(keepends=True),
                    generated.decode("utf-8", "replace").splitlines(keepends=True),
                    f"calc/{name} (committed)", f"{name} (generated)")
                sys.stdout.writelines(diff)
    if stale:
        print(f"\n{', '.join(stale)}: not what the generator writes; run "
              "calc/gen_constants.py and commit the result, or fix the generator.")
        return 1
    print(f"{', '.join(FILES)} are what gen_constants.py writes.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
