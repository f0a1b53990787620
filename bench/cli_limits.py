#!/usr/bin/env python3
"""semicalc-cli's memory on texts without ';' and the cost of the session's
history, each side by side with semicalc-cli of a base revision or with
itself without the history, as the targets of bench/compare.py.

    bench/cli_limits.py CLI BASE_CLI [--out DIR] [--rounds N]

prints the rows alone; compare.py adds them to its table of targets.
"""
import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from terminal import start_on_terminal  # noqa: E402

MB = 1e6
GB = 1 << 30


def run_measured(argv, stdin=subprocess.DEVNULL, seconds=None):
    """Wall time, peak resident memory in bytes and exit status of one run;
    after `seconds`, SIGTERM ends it, as `timeout` would.  The peak is what
    /usr/bin/time sees: a child forked from Python would count Python's
    pages too."""
    with tempfile.NamedTemporaryFile("r") as rss:
        start = time.perf_counter()
        timer = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", rss.name, *argv],
                                 stdin=stdin, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        if seconds is not None:
            time.sleep(seconds)
            with open(f"/proc/{timer.pid}/task/{timer.pid}/children") as children:
                os.kill(int(children.read().split()[0]), signal.SIGTERM)
        timer.wait()
        elapsed = time.perf_counter() - start
        # time notes the signal that ended the program before the figure.
        figures = [word for word in rss.read().split() if word.isdigit()]
    return elapsed, int(figures[-1]) * 1024, timer.returncode


def endless_pipe_peak(cli, seconds=5):
    """Peak memory of `yes a | timeout SECONDS cli`."""
    yes = subprocess.Popen(["yes", "a"], stdout=subprocess.PIPE)
    try:
        return run_measured([cli], stdin=yes.stdout, seconds=seconds)[1]
    finally:
        yes.kill()
        yes.wait()


def one_name_file(folder, size):
    """A file of `size` bytes of one name, "aaa...", without a ';'."""
    path = os.path.join(folder, f"one-name-{size >> 20}M.sc")
    if not os.path.exists(path) or os.path.getsize(path) != size:
        chunk = b"a" * (1 << 20)
        with open(path, "wb") as out:
            for _ in range(size // len(chunk)):
                out.write(chunk)
    return path


def alternating(runs, rounds):
    """Each named run `rounds` times, the order reversed every other round:
    the median of what each returns (a figure, or a tuple of figures, each
    its own median)."""
    results = {name: [] for name in runs}
    for round_ in range(rounds):
        names = list(runs) if round_ % 2 == 0 else list(reversed(runs))
        for name in names:
            results[name].append(runs[name]())

    def median(values):
        if isinstance(values[0], tuple):
            return tuple(statistics.median(column) for column in zip(*values))
        return statistics.median(values)
    return {name: median(values) for name, values in results.items()}


class Terminal_session:
    """semicalc-cli -i on a pseudo-terminal."""

    def __init__(self, cli, history):
        env = dict(os.environ, TERM="xterm", SEMICALC_HISTORY=history)
        self.fd, self.pid, _ = start_on_terminal(cli, ["-i"], env)
        os.set_blocking(self.fd, False)
        self.seen = b""

    def pump(self, data=b"", until=None, timeout=120):
        """Writes `data` while reading, until `until` has been seen."""
        deadline = time.monotonic() + timeout
        while data or (until is not None and until not in self.seen[-4096:]):
            if time.monotonic() > deadline:
                raise RuntimeError(f"no {until!r} in {self.seen[-200:]!r}")
            readable, writable, _ = select.select([self.fd], [self.fd] if data else [], [], 0.1)
            if readable:
                try:
                    self.seen += os.read(self.fd, 1 << 16)
                except OSError:
                    return
            if writable:
                try:
                    data = data[os.write(self.fd, data[:4096]):]
                except BlockingIOError:
                    pass

    def close(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def paste_time(cli, history, statements=2000):
    """Seconds from the start of a paste of `statements` statements, one a
    line, to the answer of the last."""
    if history and os.path.exists(history):
        os.remove(history)
    session = Terminal_session(cli, history)
    try:
        session.pump(until=b"> ")
        # Statements that name no variable: no listing after each.
        paste = "".join(f"{i} + 1;\r" for i in range(statements)).encode()
        start = time.perf_counter()
        session.pump(paste, until=b"Value: %d\r\n> " % statements, timeout=300)
        return time.perf_counter() - start
    finally:
        session.close()


def row(name, value, met, shown):
    return {"name": name, "value": value, "met": met, "shown": shown}


def targets(cli, base_cli, base_name, folder, rounds=3):
    """The rows of the targets, each with what was measured."""
    rows = []
    peaks = {"semicalc-cli": endless_pipe_peak(cli), "base": endless_pipe_peak(base_cli)}
    rows.append(row("yes a piped into timeout 5 semicalc-cli: peak MB <= 64",
                    peaks["semicalc-cli"], peaks["semicalc-cli"] <= 64 * MB,
                    f"{peaks['semicalc-cli'] / MB:.1f} (base {base_name}: "
                    f"{peaks['base'] / MB:.0f})"))

    big = one_name_file(folder, 2 * GB)
    medians = alternating({"semicalc-cli": lambda: run_measured([cli, big])[:2],
                           "base": lambda: run_measured([base_cli, big])[:2]}, rounds)
    (time_new, peak_new), (time_base, peak_base) = medians["semicalc-cli"], medians["base"]
    rows.append(row("2 GB file of one name: peak MB <= 64", peak_new, peak_new <= 64 * MB,
                    f"{peak_new / MB:.1f} (base {base_name}: {peak_base / MB:.0f})"))
    ratio = time_new / time_base
    rows.append(row(f"2 GB file of one name: time / base ({base_name}) time <= 1.5",
                    ratio, ratio <= 1.5,
                    f"{ratio:.2f} ({time_new:.2f} s against {time_base:.2f} s, "
                    f"medians of {rounds})"))
    os.remove(big)

    hundred = one_name_file(folder, 100 << 20)
    peak = run_measured([cli, hundred])[1]
    rows.append(row("100 MB file of one name: peak MB <= 16", peak, peak <= 16 * MB,
                    f"{peak / MB:.1f}"))
    os.remove(hundred)

    history = os.path.join(folder, "paste-history")
    times = alternating({"with": lambda: paste_time(cli, history),
                         "without": lambda: paste_time(cli, "")}, max(rounds, 5))
    ratio = times["with"] / times["without"]
    rows.append(row("2,000 pasted statements in a session: time with history / without <= 1.3",
                    ratio, ratio <= 1.3,
                    f"{ratio:.2f} ({times['with']:.2f} s against {times['without']:.2f} s, "
                    f"medians of {max(rounds, 5)})"))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("cli")
    parser.add_argument("base_cli")
    parser.add_argument("--out", default=".")
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    for r in targets(os.path.abspath(args.cli), os.path.abspath(args.base_cli), "base",
                     args.out, args.rounds):
        verdict = {True: "met", False: "MISSED"}[r["met"]]
        print(f"{r['name']}: {r['shown']} {verdict}")


if __name__ == "__main__":
    main()
