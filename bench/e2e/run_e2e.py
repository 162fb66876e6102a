#!/usr/bin/env python3
"""Times the engine probe against diff on the generated input pairs.

Usage: run_e2e.py BUILD_DIRECTORY [--inputs DIRECTORY] [--scale FACTOR]
                  [--types LINE,WORD,PGM] [--pairs NAME,...] [--runs N]
                  [--baseline BUILD_DIRECTORY] [--display]

Generates the inputs (generate_inputs.py) when they are missing, then for each
pair and each comparison type runs
    marblisk-probe /prm=<type>.prm OLD NEW
and
    diff OLD NEW
alternately, --runs times each (5 unless told), under /usr/bin/time -v with
their output thrown away, and prints the median wall times, the median of the
paired ratios probe / diff and both peak memories. Pairing each probe run with
the diff run next to it keeps the ratio meaningful on a busy machine.

With --baseline, the probe of that build runs in the same rounds (probe,
baseline probe, diff), so the two builds are compared under the same load.

With --display, the whole program also runs headless on each pair in the LINE
type until its first results screen is shown, and the processor seconds of
the comparison (ONE) and of the display preparation (TWO) that its exit
statistics give are printed as medians (for the baseline build too).

Targets, on the changed-1 pair (1,000,000 lines, 1% changed): LINE at most
0.5 x diff's wall time, WORD and PGM at most 1.0 x; peak memory under 32 MB
whatever the file size; display preparation at most half of what it took
before the speed work.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PAIRS = ["changed-0.1", "changed-1", "changed-10", "moved-block", "unrelated"]


def timed(argv, env=None):
    """Wall seconds, peak resident kilobytes, exit status and standard output
    of one run; no shell."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v"] + argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, errors="replace", check=False, env=env)
    seconds = time.perf_counter() - start
    found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    status = re.search(r"Exit status: (\d+)", done.stderr)
    return (seconds, int(found.group(1)) if found else -1, int(status.group(1)) if status else -1, done.stdout)


def probe_tools(build):
    probe = os.path.join(build, "tools", "probe", "marblisk-probe")
    maker = os.path.join(build, "tools", "probe", "marblisk-probe-prm")
    program = os.path.join(build, "src", "app", "marblisk")
    for tool in (probe, maker):
        if not os.access(tool, os.X_OK):
            sys.exit(f"missing {tool}: build the project first")
    return probe, maker, program


def display_seconds(program, prm, old, new, work):
    """Processor seconds of the comparison and of the display preparation of
    one headless run of the program that shows the first results screen."""
    script = os.path.join(work, "script")
    with open(script, "w", encoding="ascii") as f:
        f.write("key esc\nkey esc\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith("MARBLISK_") and k not in ("DISPLAY",)}
    env["MARBLISK_BACKEND"] = "headless"
    env["MARBLISK_SCRIPT"] = script
    _, _, status, out = timed([program, "/prm=" + prm, old, new], env)
    found = re.search(r"([\d.]+) TOT\s+([\d.]+) ONE\s+([\d.]+) TWO", out)
    if status != 0 or not found:
        return None
    return float(found.group(2)), float(found.group(3))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--inputs", default="/tmp/marblisk-e2e")
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--types", default="LINE,WORD,PGM")
    parser.add_argument("--pairs", default=",".join(PAIRS))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--baseline")
    parser.add_argument("--display", action="store_true")
    options = parser.parse_args()

    builds = [("probe", options.build)] + ([("base", options.baseline)] if options.baseline else [])
    tools = {label: probe_tools(path) for label, path in builds}

    pairs = options.pairs.split(",")
    if not all(os.path.exists(os.path.join(options.inputs, p + ".old")) for p in pairs):
        subprocess.run([sys.executable, os.path.join(HERE, "generate_inputs.py"), options.inputs,
                        "--scale", str(options.scale)], check=True)

    work = tempfile.mkdtemp(prefix="marblisk-e2e-")
    print(f"{'pair':<12} {'type':<5} {'build':<6} {'probe s':>8} {'diff s':>8} {'ratio':>6} {'probe MB':>9} "
          f"{'diff MB':>8}")
    for pair in pairs:
        old = os.path.join(options.inputs, pair + ".old")
        new = os.path.join(options.inputs, pair + ".new")
        for kind in options.types.split(","):
            prms = {}
            for label, (_, maker, _) in tools.items():
                prms[label] = os.path.join(work, f"{label}-{kind.lower()}.prm")
                subprocess.run([maker, prms[label], kind], check=True)
            runs = {label: [] for label in tools}
            diffs = []
            for _ in range(options.runs):
                for label, (probe, _, _) in tools.items():
                    runs[label].append(timed([probe, "/prm=" + prms[label], old, new]))
                diffs.append(timed(["diff", old, new]))
            diff_seconds = statistics.median(d[0] for d in diffs)
            diff_kb = max(d[1] for d in diffs)
            for label, results in runs.items():
                ratios = [r[0] / d[0] for r, d in zip(results, diffs)]
                failed = [r[2] for r in results if r[2] != 0]
                flag = f"  (exit {failed[0]})" if failed else ""
                print(f"{pair:<12} {kind:<5} {label:<6} {statistics.median(r[0] for r in results):8.3f} "
                      f"{diff_seconds:8.3f} {statistics.median(ratios):6.2f} "
                      f"{max(r[1] for r in results) / 1024:9.1f} {diff_kb / 1024:8.1f}{flag}", flush=True)
        if options.display:
            times = {label: [] for label in tools}
            for _ in range(options.runs):
                for label, (_, maker, program) in tools.items():
                    prm = os.path.join(work, f"{label}-display.prm")
                    subprocess.run([maker, prm, "LINE"], check=True)
                    found = display_seconds(program, prm, old, new, work)
                    if found:
                        times[label].append(found)
            for label, found in times.items():
                if not found:
                    print(f"{pair:<12} LINE  {label:<6} display run failed", flush=True)
                    continue
                print(f"{pair:<12} LINE  {label:<6} comparison {statistics.median(t[0] for t in found):.3f} s "
                      f"display preparation {statistics.median(t[1] for t in found):.3f} s (processor)",
                      flush=True)


if __name__ == "__main__":
    main()
