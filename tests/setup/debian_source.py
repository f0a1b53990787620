#!/usr/bin/env python3
"""The facts debian/ must state in Debian's own formats agree with their
homes: Build-Depends with scripts/install-deps (those of every build, and
those of the tests under <!nocheck>), the copyright year with LICENSE, and
the address the README clones from with Vcs-Git.

Usage: debian_source.py SOURCE_DIR
"""
import os
import re
import subprocess
import sys


def listed(source, need):
    script = os.path.join(source, "scripts", "install-deps")
    out = subprocess.run([script, "--list", need], capture_output=True, text=True, check=True)
    return set(out.stdout.split())


def control_fields(source):
    """The source paragraph's fields, continuation lines joined."""
    fields, name = {}, None
    with open(os.path.join(source, "debian", "control"), encoding="utf-8") as control:
        for line in control:
            if line.startswith("#"):
                continue
            if not line.strip():
                break
            if line[0].isspace():
                fields[name] += " " + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
    return fields


def build_depends(fields):
    """The names in Build-Depends: (of every build, of the tests only)."""
    every, tests = set(), set()
    for item in filter(None, (i.strip() for i in fields["Build-Depends"].split(","))):
        name = re.match(r"[\w.+-]+", item).group(0)
        (tests if "<!nocheck>" in item else every).add(name)
    return every, tests


def read(source, *path):
    with open(os.path.join(source, *path), encoding="utf-8") as f:
        return f.read()


def main():
    source = sys.argv[1]
    fields = control_fields(source)
    every, tests = build_depends(fields)
    checks = [
        ("Build-Depends of every build", every,
         listed(source, "build-depends") | {"debhelper-compat"}),
        ("Build-Depends of the tests (<!nocheck>)", tests, listed(source, "check-depends")),
        ("copyright year", set(re.findall(r"^Copyright: (\d{4})", read(source, "debian", "copyright"), re.M)),
         set(re.findall(r"^Copyright \(c\) (\d{4})", read(source, "LICENSE"), re.M))),
        ("the README's clone address", set(re.findall(r"git clone (\S+)", read(source, "README.md"))),
         {fields["Vcs-Git"]}),
    ]
    failures = 0
    for what, got, want in checks:
        if got != want:
            failures += 1
            print(f"FAIL {what}: debian/ or the README has {sorted(got)}, its home {sorted(want)}")
        else:
            print(f"ok   {what}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
