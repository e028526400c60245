#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Start-up benchmark: the programs against a bare Qt Widgets window with one button.

The classic window (--program) and, when given, the design window (--design) run under the same
Xvfb with openbox as the bare window, interleaved, each started by startup_watch, which
measures from outside on the X server: the time from spawning the process to the moment the
window manager makes its window the active one, and the process's peak resident memory (VmHWM)
and CPU time at that moment; then the process is asked to end and must end with exit code 0.
No program carries a hook for this. Reports medians and the ratios
against the targets: the classic window at most 1.15 times the bare window in start-up time and
peak memory, the design window at most 1.5 times in start-up time without a file and 1.6 times
with a project file (a building with a dominant opening, member areas and 24 heights, written
by the benchmark); their memory is shown beside it. The CPU time is shown as a figure that other
load on the machine disturbs less.
Exit code 1 when a target is missed.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from xsession import Skip, XSession, exit_on_sigterm  # noqa: E402

TARGET = 1.15
DESIGN_TARGET = 1.5
DESIGN_FILE_TARGET = 1.6

# A tall building as a designer saves it: every zone, four directions, an opening, member areas.
PROJECT = """{
  "format": "morvane-project",
  "schema_version": 2,
  "inputs": {
    "category": "C",
    "w0": "0.55",
    "zones": "true",
    "building-height": "120",
    "width": "60",
    "depth": "40",
    "roof": "flat",
    "opening": "0.3",
    "opening-at": "B1",
    "member-area": "2;6;15",
    "project": "Start-up benchmark"
  },
  "heights": [%s]
}
""" % ", ".join('"%d"' % z for z in range(5, 121, 5))


def measure(x, watch, program, must_exit_cleanly):
    result = subprocess.run([watch] + program, env=x.env, capture_output=True, timeout=90)
    for line in result.stdout.decode().splitlines():
        parts = line.split()
        if len(parts) == 5 and parts[0] == "startup" and result.returncode == 0:
            if must_exit_cleanly and parts[4] != "exit:0":
                raise RuntimeError("%s ended with %s after SIGTERM" % (program, parts[4]))
            return float(parts[1]), int(parts[2]), float(parts[3])
    raise RuntimeError("%s: no active window measured: %s" % (
        program, result.stderr.decode(errors="replace")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--watch", required=True)
    parser.add_argument("--program", required=True)
    parser.add_argument("--design", help="the design window, measured beside the others")
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--warmup", type=int, default=2)
    args = parser.parse_args()

    # In the order each round starts them. The design window is an ordinary Qt program, which
    # ends on SIGTERM as Qt leaves it to; only the classic window must end with exit code 0.
    programs = [("bare", [args.bare], False), ("program", [args.program], True)]
    folder = tempfile.TemporaryDirectory(prefix="morvane-startup-")
    if args.design:
        project = os.path.join(folder.name, "tall.morvane")
        with open(project, "w", encoding="utf-8") as f:
            f.write(PROJECT)
        programs.append(("design", [args.design], False))
        programs.append(("file", [args.design, project], False))

    exit_on_sigterm()
    results = {name: [] for name, _, _ in programs}
    try:
        with XSession() as x:
            for i in range(args.warmup + args.runs):
                for name, path, must_exit_cleanly in programs:
                    sample = measure(x, args.watch, path, must_exit_cleanly)
                    if i >= args.warmup:
                        results[name].append(sample)
    except Skip as skip:
        print("SKIP:", skip)
        return 77

    print("runs: %d each (after %d warm-up runs), interleaved" % (args.runs, args.warmup))
    print("%-8s %12s %15s %12s %15s %10s" % ("", "start-up ms", "min..max", "peak RSS kB",
                                           "min..max", "CPU ms"))
    medians = {}
    for name, _, _ in programs:
        times = [s[0] for s in results[name]]
        memory = [s[1] for s in results[name]]
        cpu = [s[2] for s in results[name]]
        medians[name] = (statistics.median(times), statistics.median(memory),
                         statistics.median(cpu))
        print("%-8s %12.1f %15s %12d %15s %10.1f" % (
            name, medians[name][0], "%.1f..%.1f" % (min(times), max(times)), medians[name][1],
            "%d..%d" % (min(memory), max(memory)), medians[name][2]))

    def ratios(name):
        return [medians[name][i] / medians["bare"][i] for i in range(3)]

    program = ratios("program")
    all_met = program[0] <= TARGET and program[1] <= TARGET
    print("ratio    start-up %.3f, peak memory %.3f (targets <= %.2f): %s; CPU time %.3f" % (
        program[0], program[1], TARGET, "met" if all_met else "MISSED", program[2]))
    if args.design:
        for name, target in (("design", DESIGN_TARGET), ("file", DESIGN_FILE_TARGET)):
            design = ratios(name)
            met = design[0] <= target
            all_met = all_met and met
            print("%-8s start-up %.3f (target <= %.2f): %s; peak memory %.3f, CPU time %.3f" % (
                name, design[0], target, "met" if met else "MISSED", design[1], design[2]))
    folder.cleanup()
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
