# SPDX-License-Identifier: GPL-2.0-or-later
"""Reading windows from the X server for the end-to-end checks: waiting, finding a program's
windows, their geometry as the server has it, properties and pixels."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data"))
import form1_layout  # noqa: E402
from xsession import Skip  # noqa: E402

CAPTION = form1_layout.CAPTION


class Failure(Exception):
    pass


def wait_for(what, predicate, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


def visible_windows(x, name_regex, pid):
    out = x.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                name_regex, check=False)
    return [int(w) for w in out.split()]


def find_window(x, name_regex, pid, what, timeout=10.0):
    return wait_for(what, lambda: (visible_windows(x, name_regex, pid) or [None])[0], timeout)


def active_window(x):
    out = x.run("xdotool", "getactivewindow", check=False).strip()
    return int(out) if out.isdigit() else None


def raw_geometry(x, wid):
    """xwininfo's corners and size of the window: "Absolute upper-left X", "Width", ..."""
    info = x.run("xwininfo", "-id", str(wid))
    return {key: int(num) for key, num in
            re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Relative upper-left X|"
                       r"Relative upper-left Y|Width|Height):\s*(-?\d+)", info, re.M)}


def geometry(x, wid):
    """Client size and the outer (frame) top-left corner on the screen, from the X server."""
    value = raw_geometry(x, wid)
    return {"size": (value["Width"], value["Height"]),
            "outer": (value["Absolute upper-left X"] - value["Relative upper-left X"],
                      value["Absolute upper-left Y"] - value["Relative upper-left Y"])}


def prop(x, wid, name):
    return x.run("xprop", "-id", str(wid), name, check=False).strip()


def pixels(x, wid):
    """The window's client pixels as raw RGB bytes."""
    return subprocess.run(["import", "-window", str(wid), "rgb:-"], env=x.env,
                          capture_output=True, check=True, timeout=20).stdout


def set_dpi(x, dpi):
    """Sets Xft.dpi in the server's resource database, as xrdb does, for programs started next."""
    x.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
          "Xft.dpi:\t%d\n" % dpi)


def end(process, what, timeout=10.0):
    """Asks the program to end as a desktop does at log-off; it must end with exit code 0."""
    if process.poll() is None:
        process.terminate()
    wait_exit(process, what, timeout)


def wait_exit(process, what, timeout=10.0):
    """Waits for the program to end; it must end with exit code 0."""
    try:
        code = process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(what + ": the program did not end")
    if code != 0:
        raise Failure("%s: exit code %d, expected 0" % (what, code))


def run_script(body, passed):
    """Runs one end-to-end script's checks: exit code 0 and `passed` printed when they hold, 1 on
    a failure, 77 (skipped) when a tool or the X server is missing."""
    try:
        body()
    except Skip as skip:
        print("SKIP:", skip)
        return 77
    except Failure as failure:
        print("FAIL:", failure)
        return 1
    print(passed)
    return 0
