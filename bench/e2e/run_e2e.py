#!/usr/bin/env python3
"""Times the engine probe against diff on the generated input pairs.

Usage: run_e2e.py BUILD_DIRECTORY [--inputs DIRECTORY] [--scale FACTOR]
                  [--types LINE,WORD,PGM] [--pairs NAME,...]

Generates the inputs (generate_inputs.py) when they are missing, then for each
pair and each comparison type runs
    marblisk-probe /prm=<type>.prm OLD NEW
and
    diff OLD NEW
under /usr/bin/time -v, with their output thrown away, and prints the wall
times, the ratio probe / diff and both peak memories. Targets: LINE at most
1 x diff on changed-1, WORD and PGM at most 3 x; memory a few tens of MB
whatever the file size.
"""

import argparse
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PAIRS = ["changed-0.1", "changed-1", "changed-10", "moved-block", "unrelated"]


def timed(argv):
    """Wall seconds and peak resident kilobytes of one run; no shell."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v"] + argv, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, check=False)
    seconds = time.perf_counter() - start
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    status = re.search(r"Exit status: (\d+)", done.stderr)
    return seconds, int(found.group(1)) if found else -1, int(status.group(1)) if status else -1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--inputs", default="/tmp/marblisk-e2e")
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--types", default="LINE,WORD,PGM")
    parser.add_argument("--pairs", default=",".join(PAIRS))
    options = parser.parse_args()

    probe = os.path.join(options.build, "tools", "probe", "marblisk-probe")
    maker = os.path.join(options.build, "tools", "probe", "marblisk-probe-prm")
    for tool in (probe, maker):
        if not os.access(tool, os.X_OK):
            sys.exit(f"missing {tool}: build the project first")

    pairs = options.pairs.split(",")
    if not all(os.path.exists(os.path.join(options.inputs, p + ".old")) for p in pairs):
        subprocess.run([sys.executable, os.path.join(HERE, "generate_inputs.py"), options.inputs,
                        "--scale", str(options.scale)], check=True)

    print(f"{'pair':<12} {'type':<5} {'probe s':>8} {'diff s':>8} {'ratio':>6} {'probe MB':>9} {'diff MB':>8}")
    for pair in pairs:
        old = os.path.join(options.inputs, pair + ".old")
        new = os.path.join(options.inputs, pair + ".new")
        diff_seconds, diff_kb, _ = timed(["diff", old, new])
        for kind in options.types.split(","):
            prm = os.path.join(options.inputs, kind.lower() + ".prm")
            subprocess.run([maker, prm, kind], check=True)
            seconds, kb, status = timed([probe, "/prm=" + prm, old, new])
            flag = "" if status == 0 else f"  (exit {status})"
            print(f"{pair:<12} {kind:<5} {seconds:8.2f} {diff_seconds:8.2f} {seconds / diff_seconds:6.2f} "
                  f"{kb / 1024:9.1f} {diff_kb / 1024:8.1f}{flag}", flush=True)


if __name__ == "__main__":
    main()
