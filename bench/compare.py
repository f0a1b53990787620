#!/usr/bin/env python3
"""semicalc-cli against GNU bc and Python on the same statements.

Generates the workloads from a fixed seed, runs the tools side by side in
alternating order, and prints a table of medians, throughput (MB/s of
statement text), ratios and peak memory; writes it as Markdown with a plot
of time against input size (SVG) beside it.

    bench/compare.py [--runs N] [--out DIR] [--cli PATH] [--window-bench PATH]
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MB = 1e6


# --- workloads -------------------------------------------------------------

def w1_lines(seed=1, count=200_000):
    r = random.Random(seed)
    for i in range(count):
        k, a, b = i % 1000, r.randint(1, 999), r.randint(1, 99)
        yield f"v{k}", f"(v{k} * 0.5 + {a}.25) / 1.5 - {b}"


def w2_lines(seed=2, count=200_000):
    r = random.Random(seed)
    for _ in range(count):
        a, b, c, d = (r.randint(1, 999) for _ in range(4))
        yield (f"sqrt({a}) * (floor({b}.5) - abs(-{c})) / ({d} + 1)",
               f"math.sqrt({a}) * (math.floor({b}.5) - abs(-{c})) / ({d} + 1)")


def w3_lines(count=100_000):
    for i in range(count):
        yield f"x{i}", f"{i} * 2"


def write_assignments(folder, name, lines, repeat, names):
    """The semicalc text, the bc program and the Python script of one
    workload of assignments."""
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


def write_expressions(folder, name, lines):
    paths = {t: os.path.join(folder, f"{name}.{t}") for t in ("sc", "py")}
    with open(paths["sc"], "w") as sc, open(paths["py"], "w") as py:
        py.write("import math\n")
        for semicalc, python in lines:
            sc.write(f"{semicalc};\n")
            py.write(f"print({python})\n")
    return paths


# --- running ---------------------------------------------------------------

def command(tool, path, cli):
    return {"semicalc-cli": [cli, path], "bc -q": ["bc", "-q", path],
            "python3": [sys.executable, path]}[tool]


def run_once(argv, out_path):
    """Wall time in seconds and peak resident memory in bytes."""
    timed = ["/usr/bin/time", "-f", "%M", "-o", out_path + ".rss"] + argv
    with open(out_path, "wb") as out:
        start = time.perf_counter()
        subprocess.run(timed, stdout=out, stderr=subprocess.DEVNULL, check=False)
        elapsed = time.perf_counter() - start
    with open(out_path + ".rss") as rss:
        peak = int(rss.read().split()[-1]) * 1024
    return elapsed, peak


def measure(workloads, cli, runs, folder):
    """Each workload's tools run in turn, `runs` rounds, alternating."""
    results = []
    for name, paths, tools, size, workload_runs in workloads:
        times = {tool: [] for tool in tools}
        peaks = {tool: 0 for tool in tools}
        for round_ in range(workload_runs):
            order = tools if round_ % 2 == 0 else list(reversed(tools))
            for tool in order:
                path = paths["sc" if tool == "semicalc-cli" else tool.split()[0][:2]]
                elapsed, peak = run_once(command(tool, path, cli), os.path.join(folder, "out"))
                times[tool].append(elapsed)
                peaks[tool] = max(peaks[tool], peak)
        for tool in tools:
            results.append({"workload": name, "tool": tool, "size": size,
                            "median": statistics.median(times[tool]), "peak": peaks[tool]})
        print(f"  {name}: " + ", ".join(
            f"{tool} {statistics.median(times[tool]) * 1000:.0f} ms" for tool in tools),
            flush=True)
    return results


def window_time(window_bench, text_path):
    env = dict(os.environ, SEMICALC_BENCH_TEXT=text_path)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    result_path = text_path + ".window.txt"
    with open(os.devnull, "wb") as devnull:
        subprocess.run([window_bench, "evaluate", "-o", result_path + ",txt"], stdout=devnull,
                       stderr=devnull, env=env, check=False)
    with open(result_path) as result:
        for line in result:
            if "msecs per iteration" in line:
                return float(line.split()[0]) / 1000
    return None


# --- reporting -------------------------------------------------------------

def table(results):
    base = {r["workload"]: r["median"] for r in results if r["tool"] == "semicalc-cli"}
    rows = ["| workload | MB | tool | median s | MB/s | × semicalc-cli time | peak MB |",
            "| --- | ---: | --- | ---: | ---: | ---: | ---: |"]
    for r in results:
        rows.append(f"| {r['workload']} | {r['size'] / MB:.1f} | {r['tool']} | {r['median']:.3f} "
                    f"| {r['size'] / MB / r['median']:.1f} "
                    f"| {r['median'] / base[r['workload']]:.1f} | {r['peak'] / MB:.0f} |")
    return "\n".join(rows)


def svg_plot(series, path):
    """Time against input size, log-log, one line per tool."""
    import math
    width, height, margin = 560, 360, 60
    points = [p for line in series.values() for p in line]
    xs = [math.log10(x) for x, _ in points]
    ys = [math.log10(y) for _, y in points]
    x0, x1 = min(xs) - 0.1, max(xs) + 0.1
    y0, y1 = math.floor(min(ys)), math.ceil(max(ys))

    def px(x):
        return margin + (math.log10(x) - x0) / (x1 - x0) * (width - 2 * margin)

    def py(y):
        return height - margin - (math.log10(y) - y0) / (y1 - y0) * (height - 2 * margin)

    colours = {"semicalc-cli": "#2f5d8a", "bc -q": "#c0392b", "python3": "#e6a100"}
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="sans-serif" font-size="12">',
             f'<rect width="{width}" height="{height}" fill="white"/>',
             f'<text x="{width / 2}" y="20" text-anchor="middle">W1 repeated: time against input '
             f'size (log-log)</text>']
    for e in range(y0, y1 + 1):
        y = py(10 ** e)
        parts.append(f'<line x1="{margin}" x2="{width - margin}" y1="{y:.1f}" y2="{y:.1f}" '
                     f'stroke="#ddd"/><text x="{margin - 6}" y="{y + 4:.1f}" '
                     f'text-anchor="end">{10.0 ** e:g} s</text>')
    for x, _ in series["semicalc-cli"]:
        parts.append(f'<text x="{px(x):.1f}" y="{height - margin + 18}" text-anchor="middle">'
                     f'{x / MB:.0f} MB</text>')
    for i, (tool, line) in enumerate(series.items()):
        colour = colours.get(tool, "black")
        coords = " ".join(f"{px(x):.1f},{py(y):.1f}" for x, y in line)
        parts.append(f'<polyline points="{coords}" fill="none" stroke="{colour}" '
                     f'stroke-width="2"/>')
        for x, y in line:
            parts.append(f'<circle cx="{px(x):.1f}" cy="{py(y):.1f}" r="3" fill="{colour}"/>')
        parts.append(f'<text x="{width - margin - 110}" y="{margin + 16 * i}" '
                     f'fill="{colour}">{tool}</text>')
    parts.append("</svg>")
    with open(path, "w") as out:
        out.write("\n".join(parts) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5, help="rounds per workload (default 5)")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--cli", default=os.path.join(ROOT, "build", "release", "cli",
                                                      "semicalc-cli"))
    parser.add_argument("--window-bench", default=os.path.join(ROOT, "build", "release",
                                                               "bench", "window_bench"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    cli = os.path.abspath(args.cli)

    print("generating workloads", flush=True)
    w1_names = [f"v{k}" for k in range(1000)]
    w1 = list(w1_lines())
    sets = {f"W1x{n}": write_assignments(args.out, f"w1x{n}", w1, n, w1_names)
            for n in (1, 4, 16)}
    w2 = write_expressions(args.out, "w2", w2_lines())
    w3 = write_assignments(args.out, "w3", list(w3_lines()), 1, [f"x{i}" for i in range(100_000)])

    def size(paths):
        return os.path.getsize(paths["sc"])

    everyone = ["semicalc-cli", "bc -q", "python3"]
    slow_runs = max(1, min(args.runs, 3))
    workloads = [
        ("W1", sets["W1x1"], everyone, size(sets["W1x1"]), args.runs),
        ("W2", w2, ["semicalc-cli", "python3"], size(w2), args.runs),
        ("W3", w3, everyone, size(w3), args.runs),
        # Python compiles the whole script first, over 1 GB per W1: not at x16.
        ("W1x4", sets["W1x4"], everyone, size(sets["W1x4"]), slow_runs),
        ("W1x16", sets["W1x16"], ["semicalc-cli", "bc -q"], size(sets["W1x16"]), slow_runs),
    ]
    print("running", flush=True)
    results = measure(workloads, cli, args.runs, args.out)

    def find(workload, tool):
        return next(r for r in results if r["workload"] == workload and r["tool"] == tool)

    w1_cli = find("W1", "semicalc-cli")
    x16 = find("W1x16", "semicalc-cli")
    per_byte_1 = find("W1", "semicalc-cli")["median"] / w1_cli["size"]
    per_byte_16 = x16["median"] / x16["size"]
    checks = [
        ("W1: bc -q time / semicalc-cli time (target >= 8)",
         f"{find('W1', 'bc -q')['median'] / w1_cli['median']:.1f}"),
        ("W1: python3 time / semicalc-cli time (target >= 20)",
         f"{find('W1', 'python3')['median'] / w1_cli['median']:.1f}"),
        ("W1x16: semicalc-cli MB/s (target >= 70)", f"{x16['size'] / MB / x16['median']:.1f}"),
        ("W1x16 cost per byte / W1 cost per byte (target <= 1.15)",
         f"{per_byte_16 / per_byte_1:.2f}"),
        ("W1x16: peak MB / (2.5 x input + 20 MB) (target <= 1)",
         f"{x16['peak'] / (2.5 * x16['size'] + 20 * MB):.2f}"),
    ]
    if os.path.exists(args.window_bench):
        window = window_time(args.window_bench, sets["W1x1"]["sc"])
        if window is not None:
            checks.append(("W1: window time / semicalc-cli time (target <= 3)",
                           f"{window / w1_cli['median']:.2f} ({window * 1000:.0f} ms)"))

    report = ["# semicalc-cli against bc and Python", "",
              f"Medians of {args.runs} alternating runs ({slow_runs} for W1x4 and W1x16), "
              "output to a file; peak memory from /usr/bin/time.", "", table(results), "",
              "| target | measured |", "| --- | ---: |"]
    report += [f"| {name} | {value} |" for name, value in checks]
    report += ["", "![time against input size](scaling.svg)", ""]
    markdown = "\n".join(report)
    with open(os.path.join(args.out, "results.md"), "w") as out:
        out.write(markdown)

    series = {}
    for tool in everyone:
        line = [(r["size"], r["median"]) for r in results
                if r["tool"] == tool and r["workload"].startswith("W1")]
        if line:
            series[tool] = sorted(line)
    svg_plot(series, os.path.join(args.out, "scaling.svg"))
    print()
    print(markdown)
    print(f"written: {os.path.join(args.out, 'results.md')}, "
          f"{os.path.join(args.out, 'scaling.svg')}")


if __name__ == "__main__":
    main()
