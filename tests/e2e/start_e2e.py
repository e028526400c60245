#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""How the real program starts, seen from outside.

  --x11: under Xvfb with openbox. Qt's own command-line options (-reverse, -qwindowtitle,
  -style, -platform, ...) and Qt's scaling and style variables change nothing: the main window
  has its caption, size, place and pixels as in a plain start. The task bar's text, the icon
  name (_NET_WM_ICON_NAME and WM_ICON_NAME), is the application title. A variable of the
  program's own name (MORVANE_STARTUP_PROBE) is not read: the program runs on.
  Exit code 77 when the X tools are not installed.

  --no-display: with no usable display (DISPLAY unset, or naming no server) the program writes
  one line on stderr and ends with exit status 1, never Qt's abort.
"""

import argparse
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, exit_on_sigterm, require  # noqa: E402
from xwindows import (CAPTION, Failure, active_window, end, find_window, geometry,  # noqa: E402
                      pixels, prop, run_script, wait_for)
import form1_layout  # noqa: E402  (xwindows puts tests/data on the path)

MAIN_SIZE = form1_layout.CLIENT_SIZE
MAIN_OUTER = form1_layout.OUTER_TOP_LEFT
TITLE = "morvane"

QT_OPTIONS = ["-reverse", "-qwindowtitle", "X", "-style", "fusion", "-platform", "offscreen",
              "-stylesheet", "/nonexistent.qss", "-widgetcount", "-qwindowgeometry", "100x100+0+0",
              "-title", "X"]
QT_VARIABLES = {"QT_SCALE_FACTOR": "2", "QT_SCREEN_SCALE_FACTORS": "2",
                "QT_ENABLE_HIGHDPI_SCALING": "1", "QT_FONT_DPI": "192",
                "QT_STYLE_OVERRIDE": "fusion"}


def start_and_read(x, program, what, args=(), env_extra=None):
    """Starts the program, waits for its active main window and reads it from the server."""
    env = dict(x.env, **(env_extra or {}))
    process = x.start([program] + list(args), env=env, stdout=subprocess.PIPE,
                      stderr=subprocess.PIPE)
    try:
        main = find_window(x, "^" + CAPTION + "$", process.pid, what + ": the main window")
    except Failure:
        if process.poll() is not None:
            raise Failure("%s: the program ended with exit code %d: %s" % (
                what, process.returncode, process.stderr.read().decode(errors="replace")))
        raise
    wait_for(what + ": the main window to be active", lambda: active_window(x) == main)
    time.sleep(0.4)  # painted
    seen = {"geometry": geometry(x, main), "name": prop(x, main, "_NET_WM_NAME"),
            "icon": prop(x, main, "_NET_WM_ICON_NAME"), "wm_icon": prop(x, main, "WM_ICON_NAME"),
            "pixels": pixels(x, main)}
    return process, seen


def finish(process, what):
    end(process, what)
    out = process.stdout.read()
    if out:
        raise Failure("%s: the program wrote on stdout: %r" % (what, out[:200]))


def run_x11(program):
    with XSession() as x:
        process, plain = start_and_read(x, program, "plain start")
        finish(process, "plain start")
        if plain["geometry"]["size"] != MAIN_SIZE or plain["geometry"]["outer"] != MAIN_OUTER:
            raise Failure("plain start: main window %s" % plain["geometry"])
        if plain["name"] != '_NET_WM_NAME(UTF8_STRING) = "%s"' % CAPTION:
            raise Failure("plain start: caption " + plain["name"])
        # The task bar shows the application title, never the caption.
        if plain["icon"] != '_NET_WM_ICON_NAME(UTF8_STRING) = "%s"' % TITLE:
            raise Failure("icon name: " + plain["icon"])
        if plain["wm_icon"] != 'WM_ICON_NAME(STRING) = "%s"' % TITLE:
            raise Failure("ICCCM icon name: " + plain["wm_icon"])
        print("plain start: caption, icon name %r, %dx%d at (%d, %d)" % (
            (TITLE,) + plain["geometry"]["size"] + plain["geometry"]["outer"]))

        cases = [
            ("Qt's options " + " ".join(QT_OPTIONS), QT_OPTIONS, None),
            ("Qt's scaling and style variables", (), QT_VARIABLES),
            ("MORVANE_STARTUP_PROBE set", (), {"MORVANE_STARTUP_PROBE": ""}),
        ]
        for what, args, env in cases:
            process, seen = start_and_read(x, program, what, args, env)
            time.sleep(0.5)
            if process.poll() is not None:
                raise Failure("%s: the program ended by itself (exit code %d)" % (
                    what, process.returncode))
            finish(process, what)
            for key in ("geometry", "name", "icon", "wm_icon"):
                if seen[key] != plain[key]:
                    raise Failure("%s: %s %r, plain start %r" % (what, key, seen[key], plain[key]))
            if seen["pixels"] != plain["pixels"]:
                raise Failure("%s: the window looks different from a plain start" % what)
            print("%s: no change" % what)


def run_no_display(program):
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM")}
    cases = [
        ("DISPLAY unset", {}, "morvane: cannot open the display"),
        ("DISPLAY naming no server", {"DISPLAY": ":9999"},
         'morvane: cannot open the display ":9999"'),
        ("DISPLAY malformed", {"DISPLAY": "no-such-host-\x1b[31m:0"},
         "morvane: cannot open the display"),
    ]
    for what, extra, expected in cases:
        env = dict(base, QT_QPA_PLATFORM="xcb", **extra)
        result = subprocess.run([program], env=env, capture_output=True, timeout=30)
        lines = result.stderr.decode(errors="replace").splitlines()
        if result.returncode != 1:
            raise Failure("%s: exit status %d, expected 1; stderr %r" % (
                what, result.returncode, lines))
        if len(lines) != 1 or not lines[0].startswith(expected):
            raise Failure("%s: stderr %r, expected one line beginning %r" % (what, lines, expected))
        if any(ord(c) < 0x20 for c in lines[0]):
            raise Failure("%s: control characters on stderr: %r" % (what, lines[0]))
        if result.stdout:
            raise Failure("%s: stdout %r" % (what, result.stdout[:200]))
        print("%s: exit status 1, %r" % (what, lines[0]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--x11", action="store_true")
    mode.add_argument("--no-display", action="store_true")
    args = parser.parse_args()
    exit_on_sigterm()

    def body():
        if args.x11:
            require("xwininfo", "import")
            run_x11(args.program)
        else:
            run_no_display(args.program)

    return run_script(body, "passed")

if __name__ == "__main__":
    sys.exit(main())
