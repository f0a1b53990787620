#!/usr/bin/env python3
"""The benchmark workloads W1-W4, generated from fixed seeds: the one home
of their statements.  compare.py imports this module; the C++ benchmarks
read the semicalc texts it writes (run it as a program to write them).

    bench/workloads.py DIR    writes DIR/w1.sc, DIR/w2.sc, DIR/w3.sc, DIR/w4.sc, DIR/w4x4.sc
"""
import os
import random
import sys


def w1_lines(seed=1, count=200_000):
    """W1: v<k> = (v<k> * 0.5 + <a>.25) / 1.5 - <b>, with k = i mod 1000."""
    r = random.Random(seed)
    for i in range(count):
        k, a, b = i % 1000, r.randint(1, 999), r.randint(1, 99)
        yield f"v{k}", f"(v{k} * 0.5 + {a}.25) / 1.5 - {b}"


W1_NAMES = [f"v{k}" for k in range(1000)]


def w2_lines(seed=2, count=200_000):
    """W2: expression statements with calls and nesting, as semicalc and
    Python write them."""
    r = random.Random(seed)
    for _ in range(count):
        a, b, c, d = (r.randint(1, 999) for _ in range(4))
        yield (f"sqrt({a}) * (floor({b}.5) - abs(-{c})) / ({d} + 1)",
               f"math.sqrt({a}) * (math.floor({b}.5) - abs(-{c})) / ({d} + 1)")


def w3_lines(count=100_000):
    """W3: distinct variables, x<i> = <i> * 2."""
    for i in range(count):
        yield f"x{i}", f"{i} * 2"


W3_NAMES = [f"x{i}" for i in range(100_000)]

# W4: W3's statements over 256 k distinct variables, and W4x4 over four
# times as many, about 10^6: how the variable table grows.
W4_COUNT = 256 * 1024


def write_assignments(folder, name, lines, repeat, names):
    """The semicalc text, the bc program and the Python script of a workload
    of assignments, its lines `repeat` times over."""
    lines = list(lines)
    paths = {t: os.path.join(folder, f"{name}.{t}") for t in ("sc", "bc", "py")}
    with open(paths["sc"], "w") as sc, open(paths["bc"], "w") as bc, open(paths["py"], "w") as py:
        bc.write("scale=6\n")
        py.write(" = ".join(names) + " = 0\n")
        for _ in range(repeat):
            for var, rhs in lines:
                sc.write(f"{var} = {rhs};\n")
                bc.write(f"({var} = {rhs})\n")
                py.write(f"print({var} := {rhs})\n")
    return paths


def write_distinct(folder, name, count):
    """The semicalc text of `count` distinct variables, W3's statements."""
    path = os.path.join(folder, f"{name}.sc")
    with open(path, "w") as sc:
        for var, rhs in w3_lines(count):
            sc.write(f"{var} = {rhs};\n")
    return {"sc": path}


def write_expressions(folder, name, lines):
    paths = {t: os.path.join(folder, f"{name}.{t}") for t in ("sc", "py")}
    with open(paths["sc"], "w") as sc, open(paths["py"], "w") as py:
        py.write("import math\n")
        for semicalc, python in lines:
            sc.write(f"{semicalc};\n")
            py.write(f"print({python})\n")
    return paths


def write_all(folder, repeats=(1,)):
    """Every workload's files in `folder`: W1 once for each of `repeats`
    (as w1x<n>, and w1 for the single one), W2 and W3."""
    os.makedirs(folder, exist_ok=True)
    w1 = list(w1_lines())
    sets = {n: write_assignments(folder, f"w1x{n}", w1, n, W1_NAMES) for n in repeats}
    if 1 in sets:
        for kind, path in sets[1].items():
            alias = os.path.join(folder, f"w1.{kind}")
            if os.path.lexists(alias):
                os.remove(alias)
            os.symlink(os.path.basename(path), alias)
    w2 = write_expressions(folder, "w2", w2_lines())
    w3 = write_assignments(folder, "w3", w3_lines(), 1, W3_NAMES)
    w4 = {count: write_distinct(folder, name, count)
          for name, count in (("w4", W4_COUNT), ("w4x4", 4 * W4_COUNT))}
    return sets, w2, w3, w4


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_all(sys.argv[1])
