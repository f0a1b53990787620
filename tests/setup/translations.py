#!/usr/bin/env python3
"""Every text of the window is translated, and no translation is left over:
lupdate reads the tree into a copy of each .ts file, as the
update_translations target would, and every message of the copy must have
a finished translation that keeps the source's placeholders (%1, %2...),
its one Alt+letter mark where it has one, and its line breaks.

Usage: translations.py LUPDATE SOURCES_LIST "LUPDATE OPTIONS" TS_FILE...
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(\d+)")


def marks(text):
    """The Alt+letter marks: an '&' not doubled."""
    return len(re.findall(r"(?<!&)&(?!&)", text))


def faults(message, context):
    source = message.findtext("source") or ""
    translation = message.find("translation")
    where = f"{context}: {source!r}"
    kind = translation.get("type") if translation is not None else "missing"
    if kind in ("unfinished", "vanished", "obsolete", "missing"):
        return [f"{where}: {kind}"]
    text = translation.text or ""
    found = []
    if not text:
        found.append(f"{where}: empty")
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
        found.append(f"{where}: placeholders differ in {text!r}")
    if marks(source) != marks(text):
        found.append(f"{where}: the Alt+letter mark differs in {text!r}")
    if source.count("\n\n") != text.count("\n\n") or source.endswith("\n") != text.endswith("\n"):
        found.append(f"{where}: paragraphs differ in {text!r}")
    return found


def check(ts_file, lupdate, sources, options):
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(ts_file))
        shutil.copyfile(ts_file, copy)
        run = subprocess.run([lupdate, *options, "@" + sources, "-ts", copy],
                             capture_output=True, text=True)
        if run.returncode != 0:
            return [f"lupdate failed: {run.stderr}"]
        root = ET.parse(copy).getroot()
    found = []
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found += faults(message, name)
    return found


def main():
    lupdate, sources, options, *ts_files = sys.argv[1:]
    failures = 0
    for ts_file in ts_files:
        for fault in check(ts_file, lupdate, sources, shlex.split(options)):
            print(f"{os.path.basename(ts_file)}: {fault}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
