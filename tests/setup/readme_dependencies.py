#!/usr/bin/env python3
"""The README's lists of build dependencies say what scripts/install-deps
installs, set by set: the script is their one home, and the README's
lines must not drift from it.

Usage: readme_dependencies.py SOURCE_DIR
"""
import os
import re
import subprocess
import sys

LINE = re.compile(r"^- `(\w+)`[^:]*: (?:everything of ((?:`\w+`(?: and )?)+), and )?(.*)$")


def listed(source, need):
    script = os.path.join(source, "scripts", "install-deps")
    out = subprocess.run([script, "--list", need], capture_output=True, text=True, check=True)
    return set(out.stdout.split())


def main():
    source = sys.argv[1]
    with open(os.path.join(source, "README.md"), encoding="utf-8") as readme:
        lines = [LINE.match(line) for line in readme]
    sets = {m.group(1): m for m in lines if m}
    failures = 0
    for need, match in sets.items():
        bases = re.findall(r"`(\w+)`", match.group(2) or "")
        want = set(re.split(r",\s*", match.group(3).strip()))
        for base in bases:
            want |= listed(source, base)
        got = listed(source, need)
        if want != got:
            failures += 1
            print(f"FAIL {need}: the README lacks {sorted(got - want)}, has more {sorted(want - got)}")
        else:
            print(f"ok   {need}")
    for need in ("run", "install", "test", "bench", "screenshot", "fuzz", "debian", "package", "ci"):
        if need not in sets:
            failures += 1
            print(f"FAIL {need}: no line in the README")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
