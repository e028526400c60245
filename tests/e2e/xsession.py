# SPDX-License-Identifier: GPL-2.0-or-later
"""A private X server with a window manager, for tests and benchmarks that need a real desktop.

Xvfb picks a free display number itself (-displayfd); openbox manages the windows so that focus,
activation and Alt+F4 behave as on a desktop. Everything started here is ended on exit, on every
path, including a failing test and Ctrl+C.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

_PR_SET_PDEATHSIG = 1


def _end_with_parent():
    """In a child before exec: receive SIGTERM when the test process dies, however it dies."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass


def exit_on_sigterm():
    """Turns SIGTERM (a test driver's time-out) into SystemExit, so that cleanups run."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))


def end_all(processes):
    """Ends each process in turn: asked first, killed if it has not ended within 5 s."""
    for process in processes:
        if process.poll() is None:
            process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Skip(Exception):
    """A tool that the run needs is not installed."""


def require(*tools):
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        raise Skip("not installed: " + " ".join(missing))


class XSession:
    def __init__(self, width=1024, height=768):
        self.size = (width, height)
        self.display = None
        self.env = None
        self._processes = []
        self._home = None

    def __enter__(self):
        require("Xvfb", "openbox", "xdotool", "xprop")
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start(self):
        read_fd, write_fd = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % self.size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_end_with_parent)
        self._processes.append(server)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 15
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

        self._home = tempfile.mkdtemp(prefix="morvane-x-")
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env.update({"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb",
                         "XDG_CONFIG_HOME": self._home, "XDG_RUNTIME_DIR": self._home})
        os.chmod(self._home, 0o700)

        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              preexec_fn=_end_with_parent)
        self._processes.insert(0, wm)
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            if "window id" in probe.stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("openbox did not start")

    def start(self, argv, **kwargs):
        """Starts a program on this display; it is ended with the session if still running."""
        process = subprocess.Popen(argv, env=kwargs.pop("env", self.env),
                                   preexec_fn=_end_with_parent, **kwargs)
        self._processes.insert(0, process)
        return process

    def run(self, *argv, check=True):
        return subprocess.run(list(argv), env=self.env, capture_output=True, text=True,
                              check=check, timeout=20).stdout

    def close(self):
        # Programs first, then the window manager, then the X server, each to its end.
        end_all(self._processes)
        self._processes = []
        if self._home:
            shutil.rmtree(self._home, ignore_errors=True)
            self._home = None
