# SPDX-License-Identifier: GPL-2.0-or-later
"""A private D-Bus session with the accessibility (AT-SPI) bus, beside an XSession.

Qt publishes its widgets on the AT-SPI bus when it finds one on the session bus; screen readers
and these tests read the widget tree from there. Everything started here ends with the session.
"""

import os
import subprocess
import time

from xsession import Skip, _end_with_parent, end_all

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibilityBus:
    def __init__(self, session):
        self.session = session
        self._processes = []

    def __enter__(self):
        if not os.path.exists(BUS_LAUNCHER):
            raise Skip("not installed: at-spi2-core")
        try:
            import pyatspi  # noqa: F401
        except ImportError as error:
            raise Skip("not installed: python3-pyatspi (%s)" % error)
        daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=self.session.env,
            preexec_fn=_end_with_parent)
        self._processes.append(daemon)
        address = daemon.stdout.readline().strip()
        if not address:
            self.close()
            raise RuntimeError("the D-Bus session bus did not start")
        self.session.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # Qt publishes its widgets when the bus is there; this makes it do so without asking
        # the desktop's settings, which a bare session has none of.
        self.session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=self.session.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    preexec_fn=_end_with_parent)
        self._processes.insert(0, launcher)
        # pyatspi connects through this process's environment, on first import.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = self.session.display
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        end_all(self._processes)
        self._processes = []


def application(name, timeout=20):
    """The accessible application called `name`, once it is on the bus."""
    import pyatspi
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    raise RuntimeError("no accessible application %r" % name)


def find_all(root, predicate, limit=20000):
    """Every accessible below `root` (depth first, in reading order) for which predicate holds."""
    found, stack, seen = [], [root], 0
    while stack and seen < limit:
        node = stack.pop()
        seen += 1
        try:
            if predicate(node):
                found.append(node)
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:  # a widget that went away while we walked
            continue
        stack.extend(reversed([c for c in children if c is not None]))
    return found


def table_rows(table_node):
    """The texts of an accessible table: its column headings, then its rows."""
    table = table_node.queryTable()
    headings = []
    for column in range(table.nColumns):
        header = table.getColumnHeader(column)
        headings.append(header.name if header is not None else table.getColumnDescription(column))
    rows = []
    for row in range(table.nRows):
        cells = []
        for column in range(table.nColumns):
            cell = table.getAccessibleAt(row, column)
            cells.append(cell.name if cell is not None else "")
        rows.append(cells)
    return headings, rows
