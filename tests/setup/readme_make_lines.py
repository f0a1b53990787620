#!/usr/bin/env python3
"""The README quotes make's own line for a failed command, which names the
Makefile's line: that line must still be the command the README shows
failing, in the target it names.

Usage: readme_make_lines.py SOURCE_DIR
"""
import os
import re
import sys

QUOTE = re.compile(r"make: \*\*\* \[Makefile:(\d+): (\S+)\] Error \d+")


def recipe_target(makefile, number):
    """The target whose recipe holds line `number` (1-based), or None."""
    target = None
    for index, line in enumerate(makefile[:number], start=1):
        if line.startswith("\t"):
            continue
        rule = re.match(r"^([\w.-]+):", line)
        target = rule.group(1) if rule else None
    return target if makefile[number - 1].startswith("\t") else None


def main():
    source = sys.argv[1]
    with open(os.path.join(source, "README.md"), encoding="utf-8") as readme:
        lines = readme.read().splitlines()
    with open(os.path.join(source, "Makefile"), encoding="utf-8") as make:
        makefile = make.read().splitlines()
    quotes = [(i, QUOTE.search(line)) for i, line in enumerate(lines)]
    quotes = [(i, m) for i, m in quotes if m]
    if not quotes:
        print("FAIL the README quotes no line of make's")
        return 1
    failures = 0
    for index, match in quotes:
        number, target = int(match.group(1)), match.group(2)
        command = lines[index - 2].strip() if index >= 2 else ""
        held = number <= len(makefile) and recipe_target(makefile, number) == target
        # The README shows the command with make's variables filled in; its
        # program is the recipe line's last word.
        if held:
            program = os.path.basename(makefile[number - 1].split()[-1])
            held = command.split() != [] and os.path.basename(command.split()[0]) == program
        print(f"{'ok  ' if held else 'FAIL'} Makefile:{number} is {target}'s `{command}`")
        failures += not held
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
