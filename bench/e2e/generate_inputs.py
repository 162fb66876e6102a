#!/usr/bin/env python3
"""Writes the deterministic input pairs of the end-to-end benchmark.

Usage: generate_inputs.py DIRECTORY [--scale FACTOR]

Pairs (old and new file each), all source-like text from a fixed seed:
  changed-0.1   1,000,000 lines, 0.1% of the lines changed
  changed-1     1,000,000 lines, 1% of the lines changed
  changed-10    1,000,000 lines, 10% of the lines changed
  moved-block     200,000 lines, a block of 10,000 lines moved
  unrelated       100,000 lines each, generated independently
--scale multiplies every line count (0.01 gives a quick run).
"""

import argparse
import os
import random

IDENTIFIERS = ["count", "index", "buffer", "length", "result", "value", "node", "next", "first",
               "last", "total", "offset", "stream", "record", "table", "entry", "flags", "size"]
TYPES = ["int", "long", "char*", "unsigned", "double", "size_t", "bool"]
CALLS = ["update", "compute", "release", "append", "lookup", "insert", "check", "reset"]


def source_line(rng):
    """One line of C-like source: statements, declarations, braces, comments."""
    indent = "    " * rng.randint(0, 3)
    kind = rng.random()
    a, b = rng.choice(IDENTIFIERS), rng.choice(IDENTIFIERS)
    n = rng.randint(0, 999)
    if kind < 0.08:
        return ""
    if kind < 0.16:
        return indent + "}"
    if kind < 0.30:
        return f"{indent}{rng.choice(TYPES)} {a}{n} = {b} + {rng.randint(0, 99)};"
    if kind < 0.45:
        return f"{indent}{a}[{b}] = {rng.choice(CALLS)}({b}, {n});"
    if kind < 0.55:
        return f"{indent}if ({a} < {b} && {a}{n} != 0) {{"
    if kind < 0.62:
        return f"{indent}for ({a} = 0; {a} < {b}; {a}++) {{"
    if kind < 0.70:
        return f"{indent}/* {rng.choice(CALLS)} the {a} of {b} */"
    if kind < 0.80:
        return f"{indent}return {a}->{b} * {n};"
    return f"{indent}{rng.choice(CALLS)}(&{a}, {b}{n}, sizeof {b});"


def changed(line, rng):
    """The line with one small edit, as a programmer would make it."""
    words = line.split(" ")
    if len(line.strip()) == 0 or len(words) < 2:
        return line + " /* added */"
    k = rng.randrange(len(words))
    words[k] = words[k] + "x" if rng.random() < 0.5 else rng.choice(IDENTIFIERS)
    return " ".join(words)


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        for line in lines:
            f.write(line)
            f.write("\n")


def lines_of(count, rng):
    return [source_line(rng) for _ in range(count)]


def make_changed(count, fraction, rng):
    old = lines_of(count, rng)
    new = list(old)
    for k in rng.sample(range(count), int(count * fraction)):
        new[k] = changed(new[k], rng)
    return old, new


def make_moved(count, block, rng):
    old = lines_of(count, rng)
    start = count // 4
    moved = old[start:start + block]
    rest = old[:start] + old[start + block:]
    at = (3 * len(rest)) // 4
    return old, rest[:at] + moved + rest[at:]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("directory")
    parser.add_argument("--scale", type=float, default=1.0)
    options = parser.parse_args()
    os.makedirs(options.directory, exist_ok=True)

    def scaled(n):
        return max(10, int(n * options.scale))

    pairs = {
        "changed-0.1": lambda rng: make_changed(scaled(1_000_000), 0.001, rng),
        "changed-1": lambda rng: make_changed(scaled(1_000_000), 0.01, rng),
        "changed-10": lambda rng: make_changed(scaled(1_000_000), 0.10, rng),
        "moved-block": lambda rng: make_moved(scaled(200_000), scaled(10_000), rng),
        "unrelated": lambda rng: (lines_of(scaled(100_000), rng), lines_of(scaled(100_000), rng)),
    }
    for seed, (name, make) in enumerate(pairs.items()):
        rng = random.Random(1000 + seed)
        old, new = make(rng)
        write_lines(os.path.join(options.directory, name + ".old"), old)
        write_lines(os.path.join(options.directory, name + ".new"), new)
        print(f"{name}: {len(old)} / {len(new)} lines")


if __name__ == "__main__":
    main()
