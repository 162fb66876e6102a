#!/usr/bin/env python3
"""Times a directory scan against the same comparisons run one probe at a time.

Usage: run_scan_bench.py BUILD_DIRECTORY [--work DIRECTORY] [--files N,...]
                         [--common FRACTION]

For each N (default 10000 and 20000) it makes two directories of N small
files each, FRACTION of the names (default 0.9) on both sides, and times

    marblisk /esc= /prm=P 'OLD/*.c' 'NEW/*.c' OUT

(headless, the PRTSTAT format, a plain-text report), which compares the
pairs in common; for the first N it also times the same comparisons as that
many separate runs of

    marblisk-probe /prm=P OLD/NAME NEW/NAME

started one after another without a shell. It checks that the report lists
exactly the pairs in common, and prints the wall times with the ratios
scan / probes (target: at most 1.5) and scan(2N) / scan(N) (target: at most
2.2), and the same for the processor time (user and system) the runs took,
which other work on the machine does not change. The directories are left to stand a few seconds before the scan, as a
user's directories do, since a scan reads a directory that changed moments
ago again at each pair.
"""

import argparse
import os
import resource
import shutil
import subprocess
import sys
import time

SETTLE_SECONDS = 3.0


def make_sides(root, files, common_fraction):
    """Two directories of files files each; the first common names are on both."""
    old = os.path.join(root, "old")
    new = os.path.join(root, "new")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(old)
    os.makedirs(new)
    common = int(files * common_fraction)
    only = files - common
    names = []
    for i in range(files + only):
        name = f"f{i:06d}.c"
        text = f"int value{i} = {i};\nint twice{i} = {2 * i};\n/* file {i} */\n"
        if i < files:
            with open(os.path.join(old, name), "w") as out:
                out.write(text)
        if i < common or i >= files:
            with open(os.path.join(new, name), "w") as out:
                out.write(text.replace("twice", "double") + "int added;\n")
        if i < common:
            names.append(name)
    return old, new, names


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def spawn_all(argvs):
    """Wall and processor seconds of running each argument vector to its end,
    one at a time."""
    cpu = children_cpu()
    start = time.perf_counter()
    devnull = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 1)]
    for argv in argvs:
        pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{' '.join(argv)} failed")
    os.close(devnull)
    return time.perf_counter() - start, children_cpu() - cpu


def time_scan(program, prm, old, new, out, expected):
    if os.path.exists(out):
        os.remove(out)
    environment = dict(os.environ, MARBLISK_BACKEND="headless")
    environment.pop("MARBLISK_SCRIPT", None)
    cpu = children_cpu()
    start = time.perf_counter()
    done = subprocess.run([program, "/esc=", "/prm=" + prm, old + "/*.c", new + "/*.c", out],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=environment)
    seconds = time.perf_counter() - start
    cpu = children_cpu() - cpu
    if done.returncode != 0:
        sys.exit(f"the scan ended with status {done.returncode}: {done.stderr}")
    with open(out) as report:
        listed = [line.split()[-1] for line in report if line.startswith("        ") and "Files" not in line]
    if listed != [name[:-2] for name in expected]:
        sys.exit(f"the report lists {len(listed)} pairs, not the {len(expected)} in common")
    return seconds, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--work", default="/tmp/marblisk-scan-bench")
    parser.add_argument("--files", default="10000,20000")
    parser.add_argument("--common", type=float, default=0.9)
    options = parser.parse_args()

    program = os.path.join(options.build, "src", "app", "marblisk")
    probe = os.path.join(options.build, "tools", "probe", "marblisk-probe")
    maker = os.path.join(options.build, "tools", "probe", "marblisk-probe-prm")
    for tool in (program, probe, maker):
        if not os.access(tool, os.X_OK):
            sys.exit(f"missing {tool}: build the project first")
    os.makedirs(options.work, exist_ok=True)
    prm = os.path.join(options.work, "scan.prm")
    if os.path.exists(prm):
        os.remove(prm)
    subprocess.run([maker, prm, "PGM", "PRTSTAT", "--printer", "OTHER", "--codes", "NO"], check=True)

    print(f"{'files':>7} {'pairs':>7} {'':>6} {'scan s':>8} {'probes s':>9} {'scan/probes':>12} {'scan/first':>11}")
    first = None
    for files in [int(n) for n in options.files.split(",")]:
        old, new, names = make_sides(os.path.join(options.work, f"sides-{files}"), files, options.common)
        time.sleep(SETTLE_SECONDS)
        scan = time_scan(program, prm, old, new, os.path.join(options.work, "out.lst"), names)
        probes = None
        if first is None:
            probes = spawn_all([[probe, "/prm=" + prm, os.path.join(old, n), os.path.join(new, n)] for n in names])
            first = scan
        for kind, at in (("wall", 0), ("cpu", 1)):
            probes_text = f"{probes[at]:9.2f}" if probes else ""
            ratio_text = f"{scan[at] / probes[at]:12.2f}" if probes else ""
            print(f"{files:7d} {len(names):7d} {kind:>6} {scan[at]:8.2f} {probes_text:>9} {ratio_text:>12} "
                  f"{scan[at] / first[at]:11.2f}", flush=True)


if __name__ == "__main__":
    main()
