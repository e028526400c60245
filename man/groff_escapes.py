#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Copies a manual page, writing every character outside ASCII as a groff escape (\\[u03BC]),
so that the page shows the same symbols whatever encoding man assumes for its source.

    groff_escapes.py INPUT OUTPUT
"""

import sys


def escape(text):
    return "".join(c if ord(c) < 128 else "\\[u%04X]" % ord(c) for c in text)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[0], encoding="utf-8") as f:
        text = f.read()
    with open(argv[1], "w", encoding="ascii", newline="\n") as f:
        f.write(escape(text))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
