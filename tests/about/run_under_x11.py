#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Runs a Qt Test executable under a private X server with openbox as window manager.

Where the window system matters (the frame is known only after the window is mapped, the
taskbar and stacking hints), the offscreen platform cannot tell; this runs the same suite on
the xcb platform. Exit code 77 when Xvfb, openbox or xprop is missing.
    run_under_x11.py TEST_EXECUTABLE [test function ...]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import xsession  # noqa: E402  (the project's X session helper)


def main(argv):
    try:
        with xsession.XSession(1024, 768) as session:
            return subprocess.run(argv, env=session.env, timeout=300).returncode
    except xsession.Skip as skip:
        print("SKIP: %s" % skip)
        return 77


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
