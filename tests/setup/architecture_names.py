#!/usr/bin/env python3
"""docs/architecture.md names files, folders and functions of the tree in
code type: each must still be there.  A path must exist (a bare file name
somewhere in the tree); a C++ name must stand as a word in a source file,
and a qualified one (Scanner::err) with every part of it in one file.

Usage: architecture_names.py SOURCE_DIR
"""
import os
import re
import sys

SOURCE_FOLDERS = ("engine", "shell", "cli", "cmake", "tests", "bench", "scripts")
SOURCE_ENDINGS = (".cpp", ".h", ".in", ".ui", ".txt", ".py")
FILE_NAME = re.compile(r"^[\w.-]+\.(?:cpp|h|in|ui|txt|md|json|py)$")
CODE_NAME = re.compile(r"^[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*(?:\(\))?$")


def tree_files(source):
    for folder in SOURCE_FOLDERS:
        for root, folders, files in os.walk(os.path.join(source, folder)):
            folders[:] = [f for f in folders if f not in ("build", "__pycache__")]
            for name in files:
                yield os.path.join(root, name)


def named(text):
    """The doc's code-type words, each once, in order."""
    seen = []
    for word in re.findall(r"`([^`\n]+)`", text):
        if word not in seen:
            seen.append(word)
    return seen


def missing_path(source, word, file_names):
    if "/" in word:
        return not os.path.exists(os.path.join(source, word.rstrip("/")))
    return word not in file_names


def missing_code_name(word, texts):
    parts = word.removesuffix("()").split("::")
    if parts[0] == "std":
        return False
    words = [re.compile(r"\b" + re.escape(part) + r"\b") for part in parts]
    return not any(all(w.search(text) for w in words) for text in texts.values())


def main():
    source = sys.argv[1]
    with open(os.path.join(source, "docs", "architecture.md"), encoding="utf-8") as page:
        text = page.read()
    paths = list(tree_files(source)) + [os.path.join(source, "CMakeLists.txt")]
    file_names = {os.path.basename(path) for path in paths}
    texts = {}
    for path in paths:
        if path.endswith(SOURCE_ENDINGS):
            with open(path, encoding="utf-8", errors="replace") as file:
                texts[path] = file.read()
    failures = []
    checked = 0
    for word in named(text):
        if "/" in word or FILE_NAME.match(word):
            checked += 1
            if missing_path(source, word, file_names):
                failures.append(f"no file or folder {word}")
        elif CODE_NAME.match(word):
            checked += 1
            if missing_code_name(word, texts):
                failures.append(f"no {word} in the sources")
    for failure in failures:
        print(f"docs/architecture.md names {failure}")
    print(f"{checked - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
