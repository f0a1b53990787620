#!/usr/bin/env python3
"""The window program's command line, answered before any display is
needed: --help, --version and usage errors, each with its exit status, and
the one line said without a display; --help in the language the locale's
variables ask for.

Usage: command_line_cases.py PATH_TO_SEMICALC VERSION
"""
import os
import re
import shutil
import subprocess
import sys

TRY_HELP = "Try 'semicalc --help' for more information.\n"

# name, arguments, standard output (a regular expression), standard error
# (one too), status.  None of them needs a display: it is taken away.
CASES = [
    ("help", ["--help"], r"Usage: semicalc \[OPTION\]\.\.\. \[FILE\]\n(.*\n)*.*--version(.*\n)*", "", 0),
    ("the first of a bundle", ["-vh"], r"semicalc {version}\nCopyright(.*\n)*", "", 0),
    ("version", ["--version"],
     r"semicalc {version}\nCopyright \(C\) \d+ The semicalc developers\.\n"
     r"License MIT: <https://opensource\.org/licenses/MIT>\.\n"
     r"This is free software: you are free to change and redistribute it\.\n"
     r"There is NO WARRANTY, to the extent permitted by law\.\n", "", 0),
    ("version abbreviated, after Qt's own options", ["-style", "fusion", "-reverse", "--vers"],
     r"semicalc {version}\n(.*\n)*", "", 0),
    ("unknown option", ["--bogus"], "", r"semicalc: unrecognized option '--bogus'\n" + re.escape(TRY_HELP), 2),
    ("unknown short option", ["-x"], "", r"semicalc: invalid option -- 'x'\n" + re.escape(TRY_HELP), 2),
    ("two files", ["one", "two"], "", r"semicalc: at most one FILE\n" + re.escape(TRY_HELP), 2),
    # The commands it names work from here: the window as it was started,
    # under xvfb-run (or where to get that), and semicalc-cli of the same
    # build.
    ("no display", [], "",
     r"semicalc: no display to open the window on \(DISPLAY is not set or not reachable\); "
     r"'xvfb-run -a {window}' opens it on a virtual one{xvfb}, and {cli} evaluates statements "
     r"in a terminal\n", 1),
]

GERMAN = r"Aufruf: semicalc \[OPTION\]\.\.\. \[DATEI\]\n(.*\n)*.*die Version anzeigen(.*\n)*"
FRENCH = "Usage\u00a0: semicalc" + r" \[OPTION\]\.\.\. \[FICHIER\]\n(.*\n)*.*afficher la version(.*\n)*"
ENGLISH = CASES[0][2]
# --help under the locale's variables: LANGUAGE's list first, in its order,
# English where the messages' locale is C whatever LANGUAGE says (as the C
# library does), and where the window lacks a language the next one.
LANGUAGES = [
    ("German", {"LANG": "de_DE.UTF-8"}, GERMAN),
    ("French through LC_ALL", {"LANG": "de_DE.UTF-8", "LC_ALL": "fr_FR.UTF-8"}, FRENCH),
    ("LANGUAGE first", {"LANG": "de_DE.UTF-8", "LANGUAGE": "fr"}, FRENCH),
    ("English first in LANGUAGE", {"LANG": "de_DE.UTF-8", "LANGUAGE": "en:de"}, ENGLISH),
    ("a language the window lacks", {"LANG": "de_DE.UTF-8", "LANGUAGE": "es:de"}, GERMAN),
    ("LANGUAGE under the C locale", {"LANG": "C", "LANGUAGE": "de"}, ENGLISH),
]
LOCALE_VARIABLES = ("LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES")


def main():
    binary, version = os.path.abspath(sys.argv[1]), re.escape(sys.argv[2])
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", *LOCALE_VARIABLES)}
    places = {
        "{version}": version,
        "{window}": re.escape(binary),
        "{cli}": re.escape(os.path.normpath(os.path.join(binary, "../../../cli/semicalc-cli"))),
        "{xvfb}": "" if shutil.which("xvfb-run") else re.escape(" (xvfb-run is in the package xvfb)"),
    }
    cases = [(*case, {}) for case in CASES]
    cases += [(f"--help: {name}", ["--help"], out, "", 0, variables)
              for name, variables, out in LANGUAGES]
    failures = 0
    for name, arguments, out, err, status, variables in cases:
        result = subprocess.run([binary, *arguments], env={**environment, **variables},
                                capture_output=True, stdin=subprocess.DEVNULL, timeout=60,
                                text=True)
        problems = []
        for stream, want, got in (("output", out, result.stdout), ("error", err, result.stderr)):
            for place, text in places.items():
                want = want.replace(place, text)
            if not re.fullmatch(want, got):
                problems.append(f"standard {stream}\n  want {want!r}\n  got  {got!r}")
        if result.returncode != status:
            problems.append(f"status: want {status}, got {result.returncode}")
        print(("FAIL " if problems else "ok   ") + name)
        for problem in problems:
            print("  " + problem)
        failures += bool(problems)
    print(f"{len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
