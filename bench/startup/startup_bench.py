#!/usr/bin/python3
"""Start-up benchmark: the program against a bare Qt Widgets window with one button.

Both run under the same Xvfb with openbox, interleaved, with MORVANE_STARTUP_PROBE set: each
prints the CLOCK_MONOTONIC time at which its window was shown and activated, and its peak
resident memory (VmHWM) at that moment, then ends. Start-up time is that moment minus the time
just before the process was spawned. Reports medians and the ratios against the targets
(at most 1.15 times the bare window in both). Exit code 1 when a target is missed.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from xsession import Skip, XSession  # noqa: E402

TARGET = 1.15


def measure(x, program):
    env = dict(x.env, MORVANE_STARTUP_PROBE="1")
    started = time.monotonic_ns()
    process = x.start([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out, _ = process.communicate(timeout=60)
    for line in out.decode().splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "startup-probe":
            if process.returncode != 0:
                raise RuntimeError("%s ended with exit code %d" % (program, process.returncode))
            return (int(parts[1]) - started) / 1e6, int(parts[2])
    raise RuntimeError("%s printed no probe line" % program)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--warmup", type=int, default=2)
    args = parser.parse_args()

    results = {"program": [], "bare": []}
    try:
        with XSession() as x:
            for i in range(args.warmup + args.runs):
                for name, path in (("bare", args.bare), ("program", args.program)):
                    sample = measure(x, path)
                    if i >= args.warmup:
                        results[name].append(sample)
    except Skip as skip:
        print("SKIP:", skip)
        return 77

    print("runs: %d each (after %d warm-up runs), interleaved" % (args.runs, args.warmup))
    print("%-10s %14s %14s %14s %14s" % ("", "start-up ms", "min..max ms", "peak RSS kB",
                                         "min..max kB"))
    medians = {}
    for name in ("bare", "program"):
        times = [t for t, _ in results[name]]
        memory = [m for _, m in results[name]]
        medians[name] = (statistics.median(times), statistics.median(memory))
        print("%-10s %14.1f %14s %14d %14s" % (
            name, medians[name][0], "%.1f..%.1f" % (min(times), max(times)), medians[name][1],
            "%d..%d" % (min(memory), max(memory))))
    time_ratio = medians["program"][0] / medians["bare"][0]
    memory_ratio = medians["program"][1] / medians["bare"][1]
    met = time_ratio <= TARGET and memory_ratio <= TARGET
    print("ratio      start-up %.3f, peak memory %.3f (target <= %.2f): %s" % (
        time_ratio, memory_ratio, TARGET, "met" if met else "MISSED"))
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
