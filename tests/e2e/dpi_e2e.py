#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The windows at other display resolutions, read from the X server.

For Xft.dpi 96, 120 and 144 the real program is started under Xvfb with openbox. The main window
is never scaled: its client area stays 442 x 408 with the outer corner at (281, 185). The About
window scales itself once, by the ratio of its font's new line height to 13 px, which follows the
resolution: about 1.25 and 1.5 times its 96-dpi client size (323 x 267), both sides alike.
Qt's own coordinates stay the same either way, so only the server can tell.
Exit code 77 when the X tools are not installed.
"""

import argparse
import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, exit_on_sigterm, require  # noqa: E402
from xwindows import (CAPTION, Failure, active_window, end, find_window, geometry,  # noqa: E402
                      run_script, set_dpi, wait_for)
import form1_layout  # noqa: E402  (xwindows puts tests/data on the path)

MAIN_SIZE = form1_layout.CLIENT_SIZE
MAIN_OUTER = form1_layout.OUTER_TOP_LEFT
ABOUT_SIZE = (323, 267)
ABOUT_BUTTON = form1_layout.centre("Button3")  # "关    于", in window coordinates

# Resolution, expected About scale and the tolerance of the scale on each side.
CASES = [(96, 1.0, 0.0), (120, 1.25, 0.05), (144, 1.5, 0.08)]


def check(x, program, dpi, scale, tolerance):
    set_dpi(x, dpi)
    process = x.start([program])
    main = find_window(x, "^" + CAPTION + "$", process.pid, "the main window")
    wait_for("the main window to be active", lambda: active_window(x) == main)
    geo = geometry(x, main)
    if geo["size"] != MAIN_SIZE or geo["outer"] != MAIN_OUTER:
        raise Failure("%d dpi: main window %dx%d at (%d, %d), expected %dx%d at (%d, %d)" % (
            (dpi,) + geo["size"] + geo["outer"] + MAIN_SIZE + MAIN_OUTER))

    x.run("xdotool", "mousemove", "--window", str(main), str(ABOUT_BUTTON[0]),
          str(ABOUT_BUTTON[1]), "click", "1")
    about = find_window(x, "^About$", process.pid, "the About window")
    wait_for("the About window to be active", lambda: active_window(x) == about)
    time.sleep(0.2)
    size = geometry(x, about)["size"]
    ratios = (size[0] / ABOUT_SIZE[0], size[1] / ABOUT_SIZE[1])
    print("%3d dpi: main window %dx%d at (%d, %d); About window %dx%d (x %.3f, x %.3f)" % (
        (dpi,) + geo["size"] + geo["outer"] + size + ratios))
    if dpi == 96 and size != ABOUT_SIZE:
        raise Failure("96 dpi: About window %dx%d, expected %dx%d" % (size + ABOUT_SIZE))
    for ratio in ratios:
        if abs(ratio - scale) > tolerance + 1e-9:
            raise Failure("%d dpi: About window scaled x %.3f, x %.3f; expected about x %.2f" % (
                dpi, ratios[0], ratios[1], scale))
    # Both sides by the one factor (a pixel of rounding apart).
    if abs(size[0] - ratios[1] * ABOUT_SIZE[0]) > 2:
        raise Failure("%d dpi: the About window's sides scaled differently" % dpi)
    end(process, "%d dpi" % dpi)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    exit_on_sigterm()

    def body():
        require("xwininfo")
        with XSession() as x:
            for dpi, scale, tolerance in CASES:
                check(x, args.program, dpi, scale, tolerance)

    return run_script(body, "dpi e2e passed")

if __name__ == "__main__":
    sys.exit(main())
