#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Gives the cut-down window face a family name of its own.

    name_face.py <subset.ttf> <output.ttf> <source family> <new family>

The cut-down face must not carry the family name of the desktop's full face: Qt would go on
resolving that name to the desktop's file and never use the small one. Every family, full and
unique name of the face (in every language of its name table) becomes <new family>; the
copyright, licence and version records stay. Ends with an error when the subset was not cut
from <source family> (a wrong face number of the collection).
"""

import sys

from fontTools.ttLib import TTFont

FAMILY, UNIQUE, FULL, POSTSCRIPT = 1, 3, 4, 6


def main(source, output, expected, family):
    face = TTFont(source, recalcTimestamp=False)  # the same file from every build
    names = face["name"]
    found = names.getDebugName(FAMILY)
    if found != expected:
        sys.exit("name_face.py: %s is a subset of '%s', not of '%s'" % (source, found, expected))
    for record in names.names:
        if record.nameID in (FAMILY, UNIQUE, FULL):
            record.string = family
        elif record.nameID == POSTSCRIPT:
            record.string = family.replace(" ", "")
    face.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
