#!/usr/bin/env python3
"""semicalc-cli against GNU bc, Python and semicalc-cli of a base revision
on the same statements.

Generates the workloads (bench/workloads.py), builds semicalc-cli of the
base revision into the output folder, runs the tools side by side in
alternating order, and prints a table of medians, throughput (MB/s of
statement text), ratios and peak memory, and a table of the targets, each
marked met or missed; writes them as Markdown with a plot of time against
input size (SVG) beside it.

    bench/compare.py [--runs N] [--out DIR] [--cli PATH] [--base REVISION]
                     [--head-base REVISION] [--window-bench PATH] [--micro-bench PATH]
                     [--no-callgrind]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tarfile
import tempfile
import time

import cli_limits
import workloads

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MB = 1e6
BASE_TOOL = "semicalc-cli (base)"


# --- running ---------------------------------------------------------------

def command(tool, path, clis):
    if tool in clis:
        return [clis[tool], path]
    return {"bc -q": ["bc", "-q", path], "python3": [sys.executable, path]}[tool]


def text_of(tool, paths):
    """The workload file a tool reads."""
    if tool.startswith("semicalc"):
        return paths["sc"]
    return paths[tool.split()[0][:2]]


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


def measure(loads, clis, folder):
    """Each workload's tools run in turn, the order reversed every other
    round, each tool for its number of rounds."""
    results = []
    for name, paths, rounds, size in loads:
        tools = list(rounds)
        times = {tool: [] for tool in tools}
        peaks = {tool: 0 for tool in tools}
        for round_ in range(max(rounds.values())):
            order = tools if round_ % 2 == 0 else list(reversed(tools))
            for tool in (tool for tool in order if round_ < rounds[tool]):
                elapsed, peak = run_once(command(tool, text_of(tool, paths), clis),
                                         os.path.join(folder, "out"))
                times[tool].append(elapsed)
                peaks[tool] = max(peaks[tool], peak)
        shown = ["semicalc-cli", "bc -q", "python3", BASE_TOOL]
        for tool in sorted(tools, key=shown.index):
            results.append({"workload": name, "tool": tool, "size": size,
                            "median": statistics.median(times[tool]), "peak": peaks[tool]})
        print(f"  {name}: " + ", ".join(
            f"{tool} {statistics.median(times[tool]) * 1000:.0f} ms" for tool in tools),
            flush=True)
    return results


def window_time(window_bench, text_path):
    """One press of Evaluate in the window with the text in its statement
    view and the cursor at its end, as a paste leaves it, until the window
    is back in its event loop."""
    env = dict(os.environ, SEMICALC_BENCH_TEXT=text_path)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    result_path = text_path + ".window.txt"
    with open(os.devnull, "wb") as devnull:
        subprocess.run([window_bench, "evaluate:pasted", "-o", result_path + ",txt"], stdout=devnull,
                       stderr=devnull, env=env, check=False)
    with open(result_path) as result:
        for line in result:
            if "msecs per iteration" in line:
                return float(line.split()[0]) / 1000
    return None


WINDOW_ROUNDS = 5


def window_against_cli(window_bench, cli, text_path, folder, rounds=WINDOW_ROUNDS):
    """The window and semicalc-cli on the same text, side by side: each
    round runs both, the order reversed every other round.  Medians, or
    None where the window benchmark gave no time."""
    times = {"window": [], "cli": []}
    for round_ in range(rounds):
        for kind in ("window", "cli") if round_ % 2 == 0 else ("cli", "window"):
            if kind == "window":
                elapsed = window_time(window_bench, text_path)
                if elapsed is None:
                    return None
            else:
                elapsed = run_once([cli, text_path], os.path.join(folder, "out"))[0]
            times[kind].append(elapsed)
    return statistics.median(times["window"]), statistics.median(times["cli"])


# --- reporting -------------------------------------------------------------

def table(results):
    base = {r["workload"]: r["median"] for r in results if r["tool"] == "semicalc-cli"}
    rows = ["| workload | MB | tool | median s | MB/s | × semicalc-cli time | peak MB |",
            "| --- | ---: | --- | ---: | ---: | ---: | ---: |"]
    for r in results:
        rows.append(f"| {r['workload']} | {r['size'] / MB:.1f} | {r['tool']} | {r['median']:.3f} "
                    f"| {r['size'] / MB / r['median']:.1f} "
                    f"| {r['median'] / base[r['workload']]:.2f} | {r['peak'] / MB:.1f} |")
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

    colours = {"semicalc-cli": "#2f5d8a", "bc -q": "#c0392b", "python3": "#e6a100",
               BASE_TOOL: "#7f8c8d"}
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


def build_base(revision, folder):
    """semicalc-cli of `revision`, built once into `folder` from the
    repository's own history (git archive), without the window or tests."""
    binary = os.path.join(folder, "build", "cli", "semicalc-cli")
    if os.path.exists(binary):
        return binary
    source = os.path.join(folder, "src")
    shutil.rmtree(source, ignore_errors=True)
    os.makedirs(source)
    archive = subprocess.run(["git", "-C", ROOT, "archive", "--format=tar", revision],
                             check=True, capture_output=True).stdout
    with tempfile.TemporaryFile() as tar_file:
        tar_file.write(archive)
        tar_file.seek(0)
        with tarfile.open(fileobj=tar_file) as tar:
            tar.extractall(source)
    build = os.path.join(folder, "build")
    subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DSEMICALC_WINDOW=OFF", "-DSEMICALC_TESTS=OFF", "-DSEMICALC_BENCH=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "semicalc-cli", "-j", "6"], check=True,
                   stdout=subprocess.DEVNULL)
    return binary


def pipe_peak(cli, output_bytes):
    """Peak memory of semicalc-cli on an endless input, `yes 'a = a + 1;'`,
    until `head` has taken `output_bytes` of its output."""
    with tempfile.NamedTemporaryFile("r") as rss:
        subprocess.run(["sh", "-c", f"yes 'a = a + 1;' | /usr/bin/time -f %M -o '{rss.name}' "
                        f"'{cli}' | head -c {output_bytes} >/dev/null"], check=False)
        # time notes the signal that ended the program before the figure.
        figures = [word for word in rss.read().split() if word.isdigit()]
    return int(figures[-1]) * 1024 if figures else None


def scanner_rate(micro_bench, repetitions=9):
    """The scanner micro-benchmark's bytes per second: the median and the
    best of its repetitions.  On a shared machine the best is the nearest
    to what a quiet one would give."""
    if not os.path.exists(micro_bench):
        return None
    result = subprocess.run([micro_bench, "--benchmark_filter=BM_Scanner$",
                             "--benchmark_format=json",
                             f"--benchmark_repetitions={repetitions}"],
                            capture_output=True, text=True, check=False)
    try:
        rows = json.loads(result.stdout)["benchmarks"]
    except (ValueError, KeyError):
        return None
    rates = [r["bytes_per_second"] for r in rows if r.get("run_type") == "iteration"]
    return (statistics.median(rates), max(rates)) if rates else None


def instructions_per_statement(cli, folder, statements=20_000):
    """Instructions semicalc-cli spends per W1 statement (callgrind): the
    count on `statements` statements less that on one, divided."""
    if shutil.which("valgrind") is None:
        return None
    with open(os.path.join(folder, "w1.sc")) as w1:
        lines = [next(w1) for _ in range(statements)]

    def count(text):
        path = os.path.join(folder, "callgrind.sc")
        with open(path, "w") as out:
            out.write(text)
        log = os.path.join(folder, "callgrind.out")
        result = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={log}",
                                 cli, path], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                text=True, check=False)
        os.remove(log)
        for line in result.stderr.splitlines():
            if "Collected :" in line:
                return int(line.split()[-1])
        return None

    many, one = count("".join(lines)), count(lines[0])
    if many is None or one is None:
        return None
    return (many - one) / (statements - 1)


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=9,
                        help="rounds per workload; Python and W1x4, W1x16 run at most 3 (default 9)")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "bench"))
    release = os.path.join(ROOT, "build", "release")
    parser.add_argument("--cli", default=os.path.join(release, "cli", "semicalc-cli"))
    # The base is the tree whose figures the reading path was reworked to
    # beat: its semicalc-cli reads each source whole and scans it byte by
    # byte.
    parser.add_argument("--base", default="bcbb982",
                        help="revision whose semicalc-cli is the base (default bcbb982)")
    # The tree before the head of a text without ';' was bounded and the
    # history appended a line at a time: the memory and history targets
    # are measured against its semicalc-cli.
    parser.add_argument("--head-base", default="3e8b741",
                        help="revision for the memory and history targets (default 3e8b741)")
    parser.add_argument("--window-bench", default=os.path.join(release, "bench", "window_bench"))
    parser.add_argument("--micro-bench", default=os.path.join(release, "bench", "micro_bench"))
    parser.add_argument("--no-callgrind", action="store_true",
                        help="skip the instruction counts (callgrind takes a minute)")
    return parser.parse_args()


def generate(folder):
    """The workloads' files and the list of measured runs."""
    print("generating workloads", flush=True)
    return workloads.write_all(folder, repeats=(1, 4, 16))


def plan(sets, w2, w3, w4, runs):
    """(name, files, {tool: rounds} in running order, size) for each
    workload.  semicalc-cli runs between bc and the base, the two it is
    timed against, so that each ratio compares runs made moments apart on
    a machine whose load drifts; Python, seconds a run and far behind,
    runs fewer rounds."""
    def size(paths):
        return os.path.getsize(paths["sc"])

    slow_runs = max(1, min(runs, 3))

    def rounds(tools, fast):
        return {tool: (slow_runs if tool == "python3" else fast) for tool in tools}

    everyone = ["bc -q", "semicalc-cli", BASE_TOOL, "python3"]
    return [
        ("W1", sets[1], rounds(everyone, runs), size(sets[1])),
        ("W2", w2, rounds(["semicalc-cli", "python3"], runs), size(w2)),
        ("W3", w3, rounds(everyone, runs), size(w3)),
        # Python compiles the whole script first, over 1 GB per W1: not at x16.
        ("W1x4", sets[4], rounds(["bc -q", "semicalc-cli", "python3"], slow_runs),
         size(sets[4])),
        ("W1x16", sets[16], rounds(["bc -q", "semicalc-cli", BASE_TOOL], slow_runs),
         size(sets[16])),
        # Only semicalc-cli and its base: the growth of the variable table.
        ("W4", w4[workloads.W4_COUNT], rounds(["semicalc-cli", BASE_TOOL], runs),
         size(w4[workloads.W4_COUNT])),
        ("W4x4", w4[4 * workloads.W4_COUNT], rounds(["semicalc-cli", BASE_TOOL], runs),
         size(w4[4 * workloads.W4_COUNT])),
    ], slow_runs


target = cli_limits.row


def check_targets(results, args, clis, folder, w1_path):
    """Every target: what was measured, and whether it is met."""
    def find(workload, tool):
        return next(r for r in results if r["workload"] == workload and r["tool"] == tool)

    w1, x16 = find("W1", "semicalc-cli"), find("W1x16", "semicalc-cli")
    per_byte = (x16["median"] / x16["size"]) / (w1["median"] / w1["size"])
    bc = find("W1", "bc -q")["median"] / w1["median"]
    python = find("W1", "python3")["median"] / w1["median"]
    base_w1 = find("W1", BASE_TOOL)["median"] / w1["median"]
    base_w3 = find("W3", BASE_TOOL)["median"] / find("W3", "semicalc-cli")["median"]
    rate = x16["size"] / MB / x16["median"]
    growth = {tool: find("W4x4", tool)["median"] / find("W4", tool)["median"]
              for tool in ("semicalc-cli", BASE_TOOL)}
    checks = [
        target("W1: bc -q time / semicalc-cli time >= 12", bc, bc >= 12, f"{bc:.1f}"),
        target("W1: python3 time / semicalc-cli time >= 20", python, python >= 20,
               f"{python:.1f}"),
        target(f"W1: base ({args.base}) time / semicalc-cli time >= 2", base_w1, base_w1 >= 2,
               f"{base_w1:.2f}"),
        target(f"W3: base ({args.base}) time / semicalc-cli time >= 2", base_w3, base_w3 >= 2,
               f"{base_w3:.2f}"),
        target("W1x16: semicalc-cli MB/s >= 70", rate, rate >= 70, f"{rate:.1f}"),
        target("W1x16 cost per byte / W1 cost per byte <= 1.10", per_byte, per_byte <= 1.10,
               f"{per_byte:.2f}"),
        target("W1x16: semicalc-cli peak MB <= 10", x16["peak"], x16["peak"] <= 10 * MB,
               f"{x16['peak'] / MB:.1f} (base {find('W1x16', BASE_TOOL)['peak'] / MB:.0f})"),
        target(f"W4x4 time / W4 time: {4 * workloads.W4_COUNT:,} distinct variables against "
               f"{workloads.W4_COUNT:,}", growth["semicalc-cli"], None,
               f"{growth['semicalc-cli']:.1f} (base {growth[BASE_TOOL]:.1f})"),
    ]
    small, large = pipe_peak(clis["semicalc-cli"], 10_000_000), \
        pipe_peak(clis["semicalc-cli"], 100_000_000)
    if small and large:
        checks.append(target("yes 'a = a + 1;' piped through semicalc-cli into head -c 1e8: peak MB, flat "
                             "(within 1 MB of head -c 1e7)", large, large - small <= MB,
                             f"{large / MB:.1f} (1e7: {small / MB:.1f})"))
    scan = scanner_rate(args.micro_bench)
    if scan:
        median, best = scan
        checks.append(target("scanner micro-benchmark MB/s >= 300 (quiet machine: the best of 9 "
                             "repetitions)", best, best >= 300 * MB,
                             f"{best / MB:.0f} (median {median / MB:.0f})"))
    if os.path.exists(args.window_bench):
        measured = window_against_cli(args.window_bench, clis["semicalc-cli"], w1_path, folder)
        if measured is not None:
            window, cli = measured
            ratio = window / cli
            checks.append(target("W1: window time / semicalc-cli time <= 2 (side by side, "
                                 f"medians of {WINDOW_ROUNDS} rounds)", ratio, ratio <= 2,
                                 f"{ratio:.2f} (window {window * 1000:.0f} ms, "
                                 f"semicalc-cli {cli * 1000:.0f} ms)"))
    if not args.no_callgrind:
        for tool in ("semicalc-cli", BASE_TOOL):
            count = instructions_per_statement(clis[tool], folder)
            if count is not None:
                checks.append(target(f"{tool}: instructions per W1 statement (callgrind, "
                                     "20,000 statements)", count, None, f"{count:.0f}"))
    return checks


def report(results, checks, runs, slow_runs):
    lines = ["# semicalc-cli against bc, Python and its base", "",
             f"Medians of {runs} rounds ({slow_runs} for Python, W1x4 and W1x16), the order "
             "reversed every other round and semicalc-cli run between bc and its base; "
             "output to a file; peak memory from /usr/bin/time.", "", table(results), "",
             "| target | measured | |", "| --- | ---: | --- |"]
    for check in checks:
        verdict = {True: "met", False: "**missed**", None: ""}[check["met"]]
        lines.append(f"| {check['name']} | {check['shown']} | {verdict} |")
    lines += ["", "![time against input size](scaling.svg)", ""]
    return "\n".join(lines)


def plot(results, path):
    series = {}
    for tool in ("semicalc-cli", "bc -q", "python3", BASE_TOOL):
        line = [(r["size"], r["median"]) for r in results
                if r["tool"] == tool and r["workload"].startswith("W1")]
        if line:
            series[tool] = sorted(line)
    svg_plot(series, path)


def main():
    args = parse_arguments()
    os.makedirs(args.out, exist_ok=True)
    print(f"building semicalc-cli of {args.base}", flush=True)
    clis = {"semicalc-cli": os.path.abspath(args.cli),
            BASE_TOOL: build_base(args.base, os.path.join(args.out, f"base-{args.base}"))}
    sets, w2, w3, w4 = generate(args.out)
    loads, slow_runs = plan(sets, w2, w3, w4, args.runs)
    print("running", flush=True)
    results = measure(loads, clis, args.out)
    checks = check_targets(results, args, clis, args.out, sets[1]["sc"])
    print(f"building semicalc-cli of {args.head_base}; memory without ';', history",
          flush=True)
    head_base = build_base(args.head_base, os.path.join(args.out, f"base-{args.head_base}"))
    checks += cli_limits.targets(clis["semicalc-cli"], head_base, args.head_base, args.out)
    markdown = report(results, checks, args.runs, slow_runs)
    with open(os.path.join(args.out, "results.md"), "w") as out:
        out.write(markdown)
    plot(results, os.path.join(args.out, "scaling.svg"))
    print()
    print(markdown)
    print(f"written: {os.path.join(args.out, 'results.md')}, "
          f"{os.path.join(args.out, 'scaling.svg')}")


if __name__ == "__main__":
    main()
