#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""End-to-end run of the real program under a real X server with a window manager.

Run 1: the main window appears with its caption and client size, Enter calculates, the about
button shows the About window, Alt+F4 hides it, minimising the main window takes the About window
along and restoring brings it back, and Alt+F4 on the main window with the About window open ends
the program with exit code 0. Run 2: an emptied height field brings up the simple message dialog
(caption = application title, modal, centred on the screen); Enter closes it and the main window
is active again; Alt+F4 ends the program with exit code 0. Run 3: a termination request (what a
desktop sends at log-off) ends the program with exit code 0.
Screenshots go to the output folder. Exit code 77 when the X tools are not installed.

The caption, the client size and the buttons pressed come from the hand-written expected layout
(tests/data/form1_layout.tsv), which the layout test checks the window against as well.
"""

import argparse
import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data"))
import form1_layout  # noqa: E402
from xsession import XSession, exit_on_sigterm, require  # noqa: E402
from xwindows import (Failure, active_window, find_window, prop, raw_geometry,  # noqa: E402
                      run_script, visible_windows, wait_exit, wait_for)

CLIENT_SIZE = form1_layout.CLIENT_SIZE
CAPTION = form1_layout.CAPTION
ABOUT_BUTTON = form1_layout.centre("Button3")  # "关    于", in window coordinates
CALCULATE_BUTTON = form1_layout.centre("Button1")  # "计    算"


def screenshot(x, path):
    x.run("import", "-window", "root", path)
    print("screenshot:", path)


def activate(x, wid):
    x.run("xdotool", "windowactivate", "--sync", str(wid), check=False)
    wait_for("window %d to be active" % wid, lambda: active_window(x) == wid)


def start_program(x, program, out_dir, tag):
    log = open(os.path.join(out_dir, "morvane-%s.log" % tag), "w")
    process = x.start([program], stdout=log, stderr=subprocess.STDOUT)
    main = find_window(x, "^" + CAPTION + "$", process.pid, "the main window")
    return process, main


def check_main_window(x, main):
    name = prop(x, main, "_NET_WM_NAME")
    if name != '_NET_WM_NAME(UTF8_STRING) = "%s"' % CAPTION:
        raise Failure("main window caption: " + name)
    wm_class = prop(x, main, "WM_CLASS")
    if '"morvane"' not in wm_class:
        raise Failure("application title not in WM_CLASS: " + wm_class)
    geo = raw_geometry(x, main)
    size = (geo["Width"], geo["Height"])
    if size != CLIENT_SIZE:
        raise Failure("client size %dx%d, expected %dx%d" % (size + CLIENT_SIZE))
    frame = (geo["Absolute upper-left X"] - geo["Relative upper-left X"],
             geo["Absolute upper-left Y"] - geo["Relative upper-left Y"])
    print("main window: client %dx%d, frame corner at (%d, %d)" % (size + frame))


def run_full(x, program, out_dir):
    process, main = start_program(x, program, out_dir, "full")
    check_main_window(x, main)
    wait_for("the main window to be active", lambda: active_window(x) == main)

    x.run("xdotool", "key", "--clearmodifiers", "Return")
    time.sleep(0.5)
    screenshot(x, os.path.join(out_dir, "main_window.png"))

    # The about button shows the About window; Alt+F4 hides it and the program goes on.
    x.run("xdotool", "mousemove", "--window", str(main), str(ABOUT_BUTTON[0]),
          str(ABOUT_BUTTON[1]), "click", "1")
    about = find_window(x, "^About$", process.pid, "the About window")
    wait_for("the About window to be active", lambda: active_window(x) == about)
    time.sleep(0.3)
    screenshot(x, os.path.join(out_dir, "about_window.png"))
    x.run("xdotool", "key", "--clearmodifiers", "alt+F4")
    wait_for("the About window to hide", lambda: not visible_windows(x, "^About$", process.pid))
    if process.poll() is not None:
        raise Failure("closing the About window ended the program")
    wait_for("the main window to be active again", lambda: active_window(x) == main)

    # Shown again; minimising the main window (as its minimise box does: it is active) hides
    # both, restoring brings both back with the main window active.
    x.run("xdotool", "mousemove", "--window", str(main), str(ABOUT_BUTTON[0]),
          str(ABOUT_BUTTON[1]), "click", "1")
    find_window(x, "^About$", process.pid, "the About window again")
    activate(x, main)
    x.run("xdotool", "windowminimize", "--sync", str(main))
    wait_for("the About window to go with the minimised main window",
             lambda: not visible_windows(x, "^About$", process.pid))
    x.run("xdotool", "windowactivate", str(main), check=False)
    find_window(x, "^About$", process.pid, "the About window after restore")
    time.sleep(0.3)
    if active_window(x) != main:
        raise Failure("after restore the About window took the activation from the main window")

    # Alt+F4 on the main window ends the program although the About window is shown.
    activate(x, main)
    x.run("xdotool", "key", "--clearmodifiers", "alt+F4")
    wait_exit(process, "Alt+F4 with the About window open")
    print("run 1: calculate, About window, minimise/restore, Alt+F4: exit code 0")


def run_message_then_close(x, program, out_dir):
    process, main = start_program(x, program, out_dir, "message")
    wait_for("the main window to be active", lambda: active_window(x) == main)

    # Tab from the calculate button to the height field (which selects its text), empty it and
    # click the calculate button: the field's check answers in the simple message dialog.
    x.run("xdotool", "key", "--clearmodifiers", "--delay", "30", "Tab", "Tab", "Tab", "Tab",
          "Tab", "BackSpace")
    x.run("xdotool", "mousemove", "--window", str(main), str(CALCULATE_BUTTON[0]),
          str(CALCULATE_BUTTON[1]), "click", "1")
    dialog = find_window(x, "^morvane$", process.pid, "the message dialog")
    wait_for("the message dialog to be active", lambda: active_window(x) == dialog)
    if "_NET_WM_STATE_MODAL" not in prop(x, dialog, "_NET_WM_STATE"):
        raise Failure("the message dialog is not modal")
    geo = raw_geometry(x, dialog)
    extents = [int(v) for v in re.findall(r"\d+", prop(x, dialog, "_NET_FRAME_EXTENTS"))]
    left, right, top, bottom = extents if len(extents) == 4 else (0, 0, 0, 0)
    centre = (geo["Absolute upper-left X"] - left + (left + geo["Width"] + right) / 2,
              geo["Absolute upper-left Y"] - top + (top + geo["Height"] + bottom) / 2)
    screen = (x.size[0] / 2, x.size[1] / 2)
    if abs(centre[0] - screen[0]) > 2 or abs(centre[1] - screen[1]) > 2:
        raise Failure("message dialog centred at (%.1f, %.1f), screen centre (%.1f, %.1f)"
                      % (centre + screen))
    time.sleep(0.3)
    screenshot(x, os.path.join(out_dir, "message_dialog.png"))
    x.run("xdotool", "key", "--clearmodifiers", "Return")
    wait_for("the message dialog to close",
             lambda: not visible_windows(x, "^morvane$", process.pid))
    wait_for("the main window to be active again", lambda: active_window(x) == main)

    x.run("xdotool", "key", "--clearmodifiers", "alt+F4")
    wait_exit(process, "Alt+F4 after the message")
    print("run 2: message dialog (caption morvane, modal, centred, Enter closes it), "
          "Alt+F4: exit code 0")


def run_terminate(x, program, out_dir):
    process, main = start_program(x, program, out_dir, "term")
    wait_for("the main window to be active", lambda: active_window(x) == main)
    process.terminate()
    wait_exit(process, "termination request")
    print("run 3: SIGTERM: exit code 0")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    exit_on_sigterm()
    started = time.monotonic()

    def body():
        require("import", "xwininfo")
        with XSession() as x:
            run_full(x, args.program, args.out)
            run_message_then_close(x, args.program, args.out)
            run_terminate(x, args.program, args.out)

    code = run_script(body, "e2e checks hold")
    if code == 0:
        print("e2e passed in %.1f s" % (time.monotonic() - started))
    return code

if __name__ == "__main__":
    sys.exit(main())
