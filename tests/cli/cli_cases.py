#!/usr/bin/env python3
"""End-to-end cases for semicalc-cli: arguments and standard input in,
standard output, standard error and exit status out.

Usage: cli_cases.py PATH_TO_SEMICALC_CLI VERSION [--no-memory-limit] [--max-nesting N]
"""
import errno
import os
import re
import resource
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time

TRACE = "Expression  Value: "


def trace(*values):
    return "".join(f"{TRACE}{v}\n" for v in values)


def listing(*pairs):
    return "".join(f"{name:>10} {value:>10}\n" for name, value in pairs)


def system_text(number):
    """A system error as semicalc-cli says it: the C library's text in the
    "C" locale whatever the user's, as here, where Python leaves
    LC_MESSAGES as it starts."""
    return os.strerror(number)


def man_page_synopsis():
    """The first line of the man page's SYNOPSIS, the roff taken out: the
    synopsis that --help starts with (a unit test holds the page to the
    option table)."""
    page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cli",
                        "semicalc-cli.1.in")
    with open(page, encoding="utf-8") as lines:
        text = lines.read()
    synopsis = text.split(".SH SYNOPSIS\n", 1)[1].split("\n.br\n", 1)[0]
    synopsis = re.sub(r"\\f[BRI]", "", synopsis.replace(".B ", "")).replace("\\-", "-")
    return " ".join(synopsis.split("\n"))


HELP_START = f"Usage: {man_page_synopsis()}\n"
# --version in the GNU form; the case compares it as a pattern.
VERSION_TEXT = ("semicalc-cli \\(semicalc\\) {version}\n"
                "Copyright \\(C\\) [0-9]{{4}} [^\n]+\\.\n"
                "License [^\n]+\n"
                "This is free software: you are free to change and redistribute it\\.\n"
                "There is NO WARRANTY, to the extent permitted by law\\.\n")

# name, arguments, standard input, standard output, standard error, status.
# A file argument written "@NAME" is a temporary file holding FILES[NAME].
FILES = {
    "defs": b"a = 2; b = a * 3 + 1;",
    "use": b"c = a + b;\n",
    "nul": b"x = 1;\0y = 2;",
    "three": "a = 1;\nb = 2;\nc = ö + sqrt(é / 0);\n".encode(),
    "three-names": "# ä\n\nb = ünknown(1);".encode(),
    "cut": b"a = 1;\nb = 2 *\n",
    "hinted": b"a = 1;\n\x80\xc3\xa9b = 2 ** 3;",
}

CASES = [
    ("one text", ["-e", "a = 2; b = a * 3 + 1;"], b"",
     trace(2, 7) + listing(("b", 7), ("a", 2)), "", 0),
    ("arguments share variables", ["-e", "a = 2;", "-e", "a * 10;"], b"",
     trace(2) + listing(("a", 2)) + trace(20) + listing(("a", 2)), "", 0),
    ("files and standard input in order", ["@defs", "-", "@use"], b"d = a - 1;",
     trace(2, 7) + listing(("b", 7), ("a", 2))
     + trace(1) + listing(("d", 1), ("b", 7), ("a", 2))
     + trace(9) + listing(("c", 9), ("d", 1), ("b", 7), ("a", 2)), "", 0),
    ("no argument reads standard input", [], b"x = 1.5 * 3;",
     trace(4.5) + listing(("x", 4.5)), "", 0),
    ("standard input read once", ["-", "-"], b"x = 1;",
     trace(1) + listing(("x", 1)), "", 0),
    ("empty text does nothing", ["-e", ""], b"", "", "", 0),
    ("missing semicolon", ["-e", "a = 1", "-e", "b = 2;"], b"",
     trace(2) + listing(("b", 2)), "Error missing semi-colon\n", 1),
    ("engine error, then a good argument", ["-e", "a = 1; a / 0;", "-e", "a;"], b"",
     trace(1) + TRACE + trace(1) + listing(("a", 1)),
     "Divide by Zero\nsemicalc-cli: -e:1:10: Divide by Zero\n", 1),
    ("unfinished statement, located at its first token",
     ["-e", "x = 1;\n  y = x +", "-e", "z = 2;"], b"",
     trace(1) + TRACE + "end of evalulation.\n" + trace(2) + listing(("z", 2), ("y", 0), ("x", 1)),
     "semicalc-cli: -e:2:3: the last statement has no ';' and was not evaluated\n", 1),
    ("a file cut short", ["@cut"], b"",
     trace(1) + TRACE + "end of evalulation.\n",
     "semicalc-cli: @cut:2:1: the last statement has no ';' and was not evaluated\n", 1),
    ("hints on request, in the order of the text, beside errors",
     ["--hints", "-e", "growth = (1 + rate) ^ n; x = 1,5;\ntotal\nprice = 2 ** 3; y = sqrt 4;"],
     b"", trace(1, 0, 1, 5, 6) + TRACE,
     "semicalc-cli: -e:1:21: hint: the statement ends at '^'; what follows is another statement\n"
     "semicalc-cli: -e:1:31: hint: the statement ends at ','; what follows is another statement\n"
     "semicalc-cli: -e:2:1: hint: the name goes on past the line break\n"
     "semicalc-cli: -e:3:11: hint: '**' multiplies; there is no power operator\n"
     "Invalid type expected operator\n"
     "semicalc-cli: -e:3:26: Invalid type expected operator\n", 1),
    ("no hints unless asked, the last of --hints and --no-hints counting",
     ["-e", "x = 1,5;", "--hints", "--no-hints", "-e", "h = .5;"], b"",
     trace(1, 5) + listing(("x", 1)) + trace(0, 5) + listing(("h", 0), ("x", 1)), "", 0),
    ("hints of a file, its columns counting each invalid byte",
     ["--hints", "@hinted"], b"",
     trace(1) + "Warning unrecognized character: \ufffd\n" * 3 + trace(6) + listing(("b", 6), ("a", 1)),
     "semicalc-cli: @hinted:2:9: hint: '**' multiplies; there is no power operator\n", 0),
    ("print goes to standard error", ["-e", "y = print(2.5) + 1; print(1000000);"], b"",
     trace(3.5, "1e+06") + listing(("y", 3.5)),
     "Print Message: 2.5\nPrint Message: 1e+06\n", 0),
    ("scanner warnings go to standard output", ["-e", "a?; 1.5.7;"], b"",
     TRACE + "Warning unrecognized character: ?\n0\n" + "1.5 truncated.\n"
     + trace(1.5) + listing(("a", 0)), "", 0),
    ("NUL cuts the text", ["@nul"], b"",
     trace(1) + listing(("x", 1)),
     "semicalc-cli: @nul: the text is taken up to its first NUL byte, at offset 6\n", 0),
    ("missing file", ["-e", "a = 1;", "no/such/file", "-e", "b = 2;"], b"",
     trace(1) + listing(("a", 1)),
     f"semicalc-cli: cannot read no/such/file: {system_text(errno.ENOENT)}\n", 2),
    ("a directory cannot be read", ["."], b"", "",
     f"semicalc-cli: cannot read .: {system_text(errno.EISDIR)}\n", 2),
    ("unknown option", ["-e", "a = 1;", "-x"], b"", "",
     "semicalc-cli: invalid option -- 'x'\nTry 'semicalc-cli --help' for more information.\n", 2),
    ("-e without its text", ["-e"], b"", "",
     "semicalc-cli: option requires an argument -- 'e'\n"
     "Try 'semicalc-cli --help' for more information.\n", 2),
    ("a file named like an option after --", ["--", "-e"], b"", "",
     f"semicalc-cli: cannot read -e: {system_text(errno.ENOENT)}\n", 2),
    ("nesting beyond the limit", ["-e", "(" * 100000 + "1;"], b"",
     TRACE, "Expression nested too deeply\n"
     "semicalc-cli: -e:1:1001: Expression nested too deeply\n", 1),
    ("-eTEXT and --expression, both forms, as -e TEXT",
     ["-ea = 2;", "--expression=a * 10;", "--expression", "a + 1;", "-e-a;"], b"",
     trace(2) + listing(("a", 2)) + trace(20) + listing(("a", 2)) + trace(3) + listing(("a", 2))
     + trace(-2) + listing(("a", 2)), "", 0),
    ("--expression without its text", ["--expression"], b"", "",
     "semicalc-cli: option '--expression' requires an argument\n"
     "Try 'semicalc-cli --help' for more information.\n", 2),
    ("-i reads lines, also from a pipe", ["-e", "a = 1;", "-i"], b"b = a +\n 1;\nc",
     trace(1) + listing(("a", 1)) + trace(2) + listing(("b", 2), ("a", 1)),
     "semicalc-cli {version}: statements end with ';'; Ctrl+D quits\n\n"
     "Error missing semi-colon\n", 1),
    ("a NUL byte in a session's line", ["-i"], b"a = 1;\0b = 2;\nc = 3;\n",
     trace(1) + listing(("a", 1)) + trace(3) + listing(("c", 3), ("a", 1)),
     "semicalc-cli {version}: statements end with ';'; Ctrl+D quits\n"
     "semicalc-cli: session: line 1: the text is taken up to its first NUL byte, at offset 6\n"
     "\n", 0),
    ("help", ["--help"], b"", HELP_START, "", 0),
    ("help as -h", ["-e", "a = 1;", "-h"], b"", HELP_START, "", 0),
    ("version", ["--version"], b"", VERSION_TEXT, "", 0),
    ("version as -v", ["-v"], b"", VERSION_TEXT, "", 0),
]

# The engine's message, then where the error is: name, arguments, standard
# input, standard error (status 1, standard output not compared).
def located(source, line, column, message):
    return f"{message}\nsemicalc-cli: {source}:{line}:{column}: {message.rstrip()}\n"


LOCATIONS = [
    ("divide by zero at the /", ["-e", "a = 1;\n  b = a / 0;"], b"",
     located("-e", 2, 9, "Divide by Zero")),
    ("divide by zero at the /=", ["-e", "x /= 0;"], b"", located("-e", 1, 3, "Divide by zero")),
    ("unknown function at its name, after non-ASCII text", ["-e", "é = 1; foo(2);"], b"",
     located("-e", 1, 8, "Unknown function")),
    ("++ and its line feed", ["-e", "1 ++ 2;"], b"", located("-e", 1, 3, "No ++ right now\n")),
    ("-- and its line feed", ["-"], b"1 -- 2;", located("-", 1, 3, "No -- right now\n")),
    ("operand after operand, after non-ASCII text", ["-e", 'ab = 1; "ä" ab x;'], b"",
     located("-e", 1, 16, "Invalid type expected operator")),
    ("no closing parenthesis", ["-e", "(1;"], b"", located("-e", 1, 3, "Expected )")),
    ("no argument", ["-e", "1 + );"], b"", located("-e", 1, 5, "No argument")),
    ("call without its )", ["-e", "sqrt(2;"], b"", located("-e", 1, 7, "missing closing ).")),
    ("nesting, at the parenthesis too many", ["-e", "1;\n" + "(" * 2000 + ";"], b"",
     located("-e", 2, 1001, "Expression nested too deeply")),
    ("line 3 of a file", ["@three"], b"", located("@three", 3, 16, "Divide by Zero")),
    ("line 3 of a file, after non-ASCII lines", ["-e", "a = 1;", "@three-names"], b"",
     located("@three-names", 3, 6, "Unknown function")),
    ("each evaluation its own place", ["-e", "1 / 0;", "-e", "\n\n(1;"], b"",
     located("-e", 1, 3, "Divide by Zero") + located("-e", 3, 3, "Expected )")),
]

# Standard output that cannot be written: name, arguments, where standard
# output goes ("full": /dev/full, "closed", "pipe": a pipe without reader,
# with SIGPIPE ignored, "pipe, SIGPIPE": the same at its default action),
# standard error and status (a negative status: killed by that signal).
MANY_LINES = "x = 1;" * 20000  # far more than one buffer of output


def write_error(reason):
    return f"semicalc-cli: write error: {reason}\n"


FULL = write_error(system_text(errno.ENOSPC))
CLOSED = write_error(system_text(errno.EBADF))
WRITE_FAILURES = [
    ("a full device", ["-e", "a = 1;"], "full", FULL, 2),
    ("a full device in mid-evaluation", ["-e", MANY_LINES], "full", FULL, 2),
    ("a full device before an error line", ["-e", "1; 1 / 0;"], "full", FULL, 2),
    ("help to a full device", ["--help"], "full", FULL, 2),
    ("version to a full device", ["--version"], "full", FULL, 2),
    ("closed standard output", ["-e", "a = 1;"], "closed", CLOSED, 2),
    ("closed standard output, reading a file", ["@defs"], "closed", CLOSED, 2),
    ("help to closed standard output", ["--help"], "closed", CLOSED, 2),
    ("a broken pipe, SIGPIPE ignored", ["-e", MANY_LINES], "pipe", write_error(system_text(errno.EPIPE)), 2),
    ("version to a broken pipe", ["--version"], "pipe", write_error(system_text(errno.EPIPE)), 2),
    ("a broken pipe ends the run by SIGPIPE", ["-e", MANY_LINES], "pipe, SIGPIPE", "",
     -signal.SIGPIPE),
]


# Under a limit of the address space, standard input from an endless or
# long generator: name, arguments (a file "@big" holds what the generator
# yields, and standard input is then empty), the generator, standard output,
# standard error, status.
MEMORY_LIMIT = 256 << 20
BIG = 160 << 20  # past the limit once doubled, as a text held whole grows


def one_endless_name_after_a_statement():
    yield b"x;"
    chunk = b"a" * (1 << 20)
    while True:
        yield chunk


def sum_of_ones(size=BIG):
    """ "1+", a line feed, again and again, then "1;": a head of `size`
    bytes before the first ";"."""
    chunk = b"1+\n" * (1 << 18)
    for _ in range(size // len(chunk)):
        yield chunk
    yield b"1;"


def one_name(size=BIG):
    chunk = b"a" * (1 << 20)
    for _ in range(size // len(chunk)):
        yield chunk


SUM = trace("%g" % (BIG // len(b"1+\n") // (1 << 18) * (1 << 18) + 1))
MEMORY_CASES = [
    # Memory runs out in the scanner's token, after the head.
    ("an endless name after a statement, on standard input", [],
     one_endless_name_after_a_statement, None, "semicalc-cli: standard input: out of memory\n", 2),
    ("the same after a good argument", ["-e", "a = 1;", "-"],
     one_endless_name_after_a_statement, None, "semicalc-cli: standard input: out of memory\n", 2),
    # A head before the first ";" far longer than memory may hold.
    ("a long head through a pipe", [], sum_of_ones, SUM, "", 0),
    ("a long head in a file, read twice", ["@big"], sum_of_ones, SUM, "", 0),
    ("a file of one name without ;", ["@big"], one_name, "", "Error missing semi-colon\n", 1),
    ("a pipe of one name without ;", [], one_name, "", "Error missing semi-colon\n", 1),
]


def run_under_memory_limit(binary, arguments, generate, folder):
    """The exit status, standard output (None when not kept) and error."""
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))
    if "@big" in arguments:
        with open(os.path.join(folder, "@big"), "wb") as big:
            for chunk in generate():
                big.write(chunk)
        generate = lambda: iter(())
    with tempfile.TemporaryFile() as out:
        process = subprocess.Popen([binary, *arguments], stdin=subprocess.PIPE, stdout=out,
                                   stderr=subprocess.PIPE, cwd=folder, preexec_fn=limit)

        def feed():
            try:
                for chunk in generate():
                    process.stdin.write(chunk)
                process.stdin.close()
            except OSError:  # the program has ended
                pass
        feeder = threading.Thread(target=feed)
        feeder.start()
        err = process.stderr.read()
        status = process.wait(timeout=120)
        feeder.join()
        out.seek(0)
        got_out = out.read().decode("utf-8", "replace")
    if "@big" in arguments:
        os.remove(os.path.join(folder, "@big"))
    return status, got_out, err.decode("utf-8", "replace")


# Standard input closed: -i fails as - does.  Name, arguments.
CLOSED_INPUT = [
    ("- with standard input closed", ["-"]),
    ("-i with standard input closed", ["-i"]),
]
CLOSED_INPUT_ERROR = f"semicalc-cli: cannot read standard input: {system_text(errno.EBADF)}\n"


def run_with_input_closed(binary, arguments, folder):
    return subprocess.run([binary, *arguments], capture_output=True, cwd=folder, timeout=60,
                          preexec_fn=lambda: os.close(0))


# Texts a session on a pipe evaluates exactly as -e does, whatever their
# bytes: none is dropped.
SESSION_TEXTS = [
    "a = 1; b = a + 2;",
    "\xff = 1; \xc3; \xe9t\xe9 = 2;",
    "caf\xc3\xa9 = 3; \xe2\x82\xac;",
    "x = 1 +\t2;",
]
GREETING = re.compile(r"semicalc-cli [^\n]*: statements end with ';'; Ctrl\+D quits\n")


def session_like_text_failures(binary, folder):
    failures = 0
    for text in SESSION_TEXTS:
        data = text.encode("latin-1")
        # A session shows its hints unasked; -e when asked.
        alone = subprocess.run([binary, "--hints", "-e", data], capture_output=True, cwd=folder,
                               timeout=60)
        session = run(binary, ["-i"], data + b"\n", folder, capture_output=True)
        err = GREETING.sub("", session.stderr.decode("latin-1"), count=1)
        err = err.replace("semicalc-cli: session:", "semicalc-cli: -e:")
        problems = []
        if session.stdout != alone.stdout:
            problems.append(f"standard output\n  -e  {alone.stdout!r}\n  -i  {session.stdout!r}")
        if err.encode("latin-1") != alone.stderr + b"\n":
            problems.append(f"standard error\n  -e  {alone.stderr!r}\n  -i  {err!r}")
        failures += report(f"a session on a pipe evaluates {data!r} as -e does", problems)
    return failures


# The hints' lines are read by programs: English in every language,
# whatever the window says in it.
HINT_LOCALES = [
    {"LANG": "de_DE.UTF-8", "LANGUAGE": "de"},
    {"LANG": "C.UTF-8", "LC_ALL": "fr_FR.UTF-8", "LANGUAGE": "fr"},
]


def hints_in_every_locale_failures(binary, folder):
    [(name, arguments, _, _, err, _)] = [case for case in CASES
                                         if case[0].startswith("hints on request")]
    failures = 0
    for variables in HINT_LOCALES:
        result = run(binary, arguments, b"", folder, capture_output=True,
                     env=dict(os.environ, **variables))
        got_err = result.stderr.decode("utf-8", "replace")
        problems = []
        if got_err != err:
            problems.append(f"standard error\n  want {err!r}\n  got  {got_err!r}")
        failures += report(f"{name}, under {variables}", problems)
    return failures


# One text read each way semicalc-cli reads: as FILE, as - from the file,
# from a pipe, from a slow writer; all must give the same bytes (the
# source's name aside) and status.  Chunk boundaries fall inside tokens
# of every kind in the long texts.
def long_text(piece, size):
    return piece * (size // len(piece) + 1)


READING_TEXTS = [
    ("statements", b"a = 1; b = a * 2 + 0.5;\nc = sqrt(b);\n"),
    ("an error", b"a = 1;\n\n b = a / 0; c = 2;"),
    ("a NUL byte", b"a = 1;\0 b = 2;"),
    ("no semicolon", b"a = 1 + 2"),
    ("unfinished", b"a = 1; b = a +"),
    ("many tokens across chunks",
     long_text(b"ab = 12.5; cd += ab * 3; ef = (cd - 1) / 7;\n+\n= 2; \xc3\xa9; x?;", 700_000)),
    ("a long head", long_text(b"1+\n", 600_000) + b"1; z = 2;"),
    ("a long name, then a NUL", long_text(b"n", 300_000) + b" = 4; n;\0 m = 1;"),
    ("hints across chunks", long_text(b"x = 1,5;\n\x80 y = 2 ** 3 +\n\n; \xc3\xa9 ab\ncd;", 40_000)),
]


def slow_writer_run(binary, data, folder, options=()):
    process = subprocess.Popen([binary, *options, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, cwd=folder)

    def feed():
        sizes = [1, 7, 4096, 3, 65536, 13]
        at, turn = 0, 0
        while at < len(data):
            size = sizes[turn % len(sizes)]
            process.stdin.write(data[at:at + size])
            process.stdin.flush()
            at, turn = at + size, turn + 1
            if turn % 50 == 0:
                time.sleep(0.001)
        process.stdin.close()
    feeder = threading.Thread(target=feed)
    feeder.start()
    # Standard error read meanwhile, so that neither pipe fills while the
    # other is read.
    err = []
    reader = threading.Thread(target=lambda: err.append(process.stderr.read()))
    reader.start()
    out = process.stdout.read()
    reader.join()
    err = err[0]
    feeder.join()
    return process.wait(timeout=60), out, err


def reading_path_failures(binary, folder):
    failures = 0
    path = os.path.join(folder, "reading.sc")
    for (name, data), options in [(text, options) for text in READING_TEXTS
                                  for options in ([], ["--hints"])]:
        with open(path, "wb") as file:
            file.write(data)
        as_file = subprocess.run([binary, *options, path], capture_output=True, timeout=60)
        # As - the source is "standard input" in sentences and "-" in
        # location lines.
        want_err = as_file.stderr.replace(f"semicalc-cli: {path}: ".encode(),
                                          b"semicalc-cli: standard input: ")
        want_err = want_err.replace(f"semicalc-cli: {path}:".encode(), b"semicalc-cli: -:")
        want = (as_file.returncode, as_file.stdout, want_err)
        with open(path, "rb") as file:
            redirected = subprocess.run([binary, *options, "-"], stdin=file, capture_output=True,
                                        timeout=60)
        piped = subprocess.run(f"cat '{path}' | '{binary}' {' '.join(options)} -", shell=True,
                               capture_output=True, timeout=60)
        ways = {"- from the file": redirected, "a pipe": piped}
        problems = []
        for way, result in ways.items():
            if (result.returncode, result.stdout, result.stderr) != want:
                problems.append(f"{way}: status {result.returncode}, {len(result.stdout)} bytes "
                                f"out, err {result.stderr[:200]!r}; as FILE: status {want[0]}, "
                                f"{len(want[1])} bytes out, err {want[2][:200]!r}")
        if slow_writer_run(binary, data, folder, options) != want:
            problems.append("a slow writer differs")
        failures += report(f"{name}{' '.join([''] + options)}: every way of reading gives the same "
                           "bytes", problems)
    return failures


def pipe_answer_failures(binary, folder):
    """-i on a pipe answers each line before the next is written."""
    process = subprocess.Popen([binary, "-i"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, cwd=folder)
    seen, problems = b"", []
    for line, answer in ((b"a = 5;\n", b"Expression  Value: 5\n"), (b"b = a +\n", None),
                         (b" 1;\n", b"Expression  Value: 6\n")):
        process.stdin.write(line)
        process.stdin.flush()
        deadline = time.monotonic() + 10
        while answer is not None and answer not in seen and time.monotonic() < deadline:
            if select.select([process.stdout], [], [], 0.1)[0]:
                seen += os.read(process.stdout.fileno(), 4096)
        if answer is not None and answer not in seen:
            problems.append(f"after {line!r}: no {answer!r} before the next line: {seen!r}")
            break
        seen = b""
    process.stdin.close()
    process.stdout.read()
    if process.wait(timeout=10) != 0:
        problems.append(f"status {process.returncode}")
    return report("-i on a pipe answers each line before the next is written", problems)


def temporary_file_failures(binary, folder):
    """A head longer than memory holds, from a pipe, where no temporary file
    can be made: a failed read, status 2."""
    missing = os.path.join(folder, "no-such-folder")
    result = subprocess.run([binary], input=b"a" * (40 << 20), capture_output=True, timeout=60,
                            env=dict(os.environ, TMPDIR=missing))
    want = (f"semicalc-cli: cannot read standard input: temporary file in {missing}: "
            f"{system_text(errno.ENOENT)}\n")
    problems = []
    if (result.returncode, result.stdout, result.stderr.decode()) != (2, b"", want):
        problems.append(f"status {result.returncode}, out {result.stdout[:100]!r}, "
                        f"err {result.stderr[:200]!r}")
    return report("no temporary file for a long head: a failed read", problems)


def nesting_failures(binary, limit):
    """Each kind of nesting the man page names, at its limit and one past
    it."""
    failures = 0
    for kind, nested in (("parentheses", lambda n: "(" * n + "1" + ")" * n),
                         ("unary minus", lambda n: "- " * n + "1"),
                         ("calls", lambda n: "abs(" * n + "1" + ")" * n),
                         ("assignments", lambda n: "a = " * n + "1")):
        at = subprocess.run([binary, "-e", nested(limit) + ";"], capture_output=True, timeout=60)
        past = subprocess.run([binary, "-e", nested(limit + 1) + ";"], capture_output=True,
                              timeout=60)
        problems = []
        if at.returncode != 0 or at.stderr:
            problems.append(f"{limit} deep: status {at.returncode}, {at.stderr[:100]!r}")
        if past.returncode != 1 or not past.stderr.startswith(b"Expression nested too deeply\n"):
            problems.append(f"{limit + 1} deep: status {past.returncode}, {past.stderr[:100]!r}")
        failures += report(f"{kind} nest {limit} deep and no deeper", problems)
    return failures


def wait_until_blocked(pid, timeout=30):
    """Until the process has slept a while: waiting in a system call."""
    deadline, asleep_since = time.monotonic() + timeout, None
    while time.monotonic() < deadline:
        with open(f"/proc/{pid}/stat") as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
        now = time.monotonic()
        asleep_since = (asleep_since or now) if state == "S" else None
        if asleep_since is not None and now - asleep_since > 0.1:
            return
        time.sleep(0.005)


def signal_while_waiting_failures(binary, folder):
    """SIGINT or SIGTERM while semicalc-cli waits for a FIFO's writer, with
    the output of an earlier evaluation still in its buffer: that output is
    written, then the run ends by the signal."""
    text = "x = x + 1;" * 1000
    want = subprocess.run([binary, "-e", text], capture_output=True, timeout=60).stdout
    fifo = os.path.join(folder, "fifo")
    os.mkfifo(fifo)
    failures = 0
    for number in signal.SIGINT, signal.SIGTERM:
        process = subprocess.Popen([binary, "-e", text, fifo], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        wait_until_blocked(process.pid)
        process.send_signal(number)
        out, err = process.communicate(timeout=60)
        problems = []
        if process.returncode != -number:
            problems.append(f"status {process.returncode}, want {-number}")
        if out != want:
            problems.append(f"standard output: {len(out)} bytes of the {len(want)} computed")
        if err:
            problems.append(f"standard error {err[:200]!r}")
        name = signal.Signals(number).name
        failures += report(f"{name} while waiting: the lines computed are written", problems)
    os.remove(fifo)
    return failures


def signal_failures(binary, folder):
    """SIGINT and SIGTERM in a long run: the complete lines computed so far
    are written, none cut, and the run ends by that signal.  A signal
    ignored at the start stays ignored."""
    path = os.path.join(folder, "long.sc")
    with open(path, "wb") as file:
        file.write(b"x = x + 1;\n" * 3_000_000)
    whole = b"".join(b"Expression  Value: %s\n" % (b"%g" % (i + 1)) for i in range(3_000_000))
    whole += b"         x      3e+06\n"
    failures = 0
    for number, ignored in ((signal.SIGINT, False), (signal.SIGTERM, False),
                            (signal.SIGINT, True)):
        out_path = os.path.join(folder, "long.out")
        with open(out_path, "wb") as out:
            process = subprocess.Popen(
                [binary, path], stdout=out, stderr=subprocess.PIPE,
                preexec_fn=(lambda: signal.signal(signal.SIGINT, signal.SIG_IGN)) if ignored
                else None)
            deadline = time.monotonic() + 30
            while os.path.getsize(out_path) < (2 << 20) and time.monotonic() < deadline:
                time.sleep(0.001)
            process.send_signal(number)
            err = process.stderr.read()
            status = process.wait(timeout=60)
        with open(out_path, "rb") as out:
            got = out.read()
        problems = []
        want_status = 0 if ignored else -number
        if status != want_status:
            problems.append(f"status {status}, want {want_status}")
        if not whole.startswith(got) or not got.endswith(b"\n") or (ignored and got != whole):
            problems.append(f"not the whole lines of the output: ...{got[-60:]!r}")
        if err:
            problems.append(f"standard error {err[:200]!r}")
        name = signal.Signals(number).name
        failures += report(f"{name}{' ignored from the start' if ignored else ''} in a long run",
                           problems)
    return failures


LISTING_LINE = re.compile(r" *[A-Za-z_][A-Za-z0-9_]* +\S+\n")


def unordered_listings(text):
    """The text with each run of listing lines sorted: the listing follows
    the variable table's own order, which these cases do not pin down (the
    parity test does)."""
    lines = text.splitlines(keepends=True)
    result, run = [], []
    for line in lines + [None]:
        if line is not None and LISTING_LINE.fullmatch(line):
            run.append(line)
            continue
        result.extend(sorted(run))
        run = []
        if line is not None:
            result.append(line)
    return "".join(result)


def resolve(arguments, folder):
    """Writes the files that "@NAME" arguments name into `folder`."""
    for argument in arguments:
        if argument.startswith("@"):
            with open(os.path.join(folder, argument), "wb") as file:
                file.write(FILES[argument[1:]])
    return list(arguments)


def run(binary, arguments, stdin, folder, **streams):
    return subprocess.run([binary, *resolve(arguments, folder)], input=stdin,
                          cwd=folder, timeout=60, **streams)


def report(name, problems):
    if problems:
        print(f"FAIL {name}:\n" + "\n".join(problems))
    else:
        print(f"ok   {name}")
    return 1 if problems else 0


def run_write_failure(binary, arguments, target, folder):
    """The exit status and standard error of a run whose standard output
    goes to `target`."""
    ignore_sigpipe = None
    if target == "full":
        stdout = open("/dev/full", "wb")
    elif target == "closed":
        stdout = None
    else:
        read_end, stdout = os.pipe()
        os.close(read_end)
        if target == "pipe":
            ignore_sigpipe = lambda: signal.signal(signal.SIGPIPE, signal.SIG_IGN)
    try:
        if stdout is None:
            # A child's descriptor 1 closed: the pipe's other end is dropped
            # in the child only.
            command = [binary, *resolve(arguments, folder)]
            result = subprocess.run(command, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    cwd=folder, timeout=60,
                                    preexec_fn=lambda: os.close(1))
        else:
            result = run(binary, arguments, b"", folder, stdout=stdout, stderr=subprocess.PIPE,
                         preexec_fn=ignore_sigpipe)
    finally:
        if isinstance(stdout, int):
            os.close(stdout)
        elif stdout is not None:
            stdout.close()
    return result.returncode, result.stderr.decode("utf-8", "replace")


def main():
    binary = os.path.abspath(sys.argv[1])
    version = sys.argv[2]
    memory_limit = "--no-memory-limit" not in sys.argv[3:]
    options = sys.argv[3:]
    max_nesting = int(options[options.index("--max-nesting") + 1]) \
        if "--max-nesting" in options else None
    os.environ["SEMICALC_HISTORY"] = ""  # a session here keeps no history
    failures = 0
    total = len(CASES) + len(LOCATIONS) + len(WRITE_FAILURES) + 1
    with tempfile.TemporaryDirectory() as folder:
        for name, arguments, stdin, out, err, status in CASES:
            out = out.replace("{version}", version)
            err = err.replace("{version}", version)
            result = run(binary, arguments, stdin, folder, capture_output=True)
            got_out = result.stdout.decode("utf-8", "replace")
            got_err = result.stderr.decode("utf-8", "replace")
            if name.startswith("help"):
                got_out = got_out[:len(HELP_START)]
            if name.startswith("version"):
                pattern = VERSION_TEXT.format(version=re.escape(version))
                out = got_out if re.fullmatch(pattern, got_out) else pattern
            problems = []
            if unordered_listings(got_out) != unordered_listings(out):
                problems.append(f"standard output\n  want {out!r}\n  got  {got_out!r}")
            if got_err != err:
                problems.append(f"standard error\n  want {err!r}\n  got  {got_err!r}")
            if result.returncode != status:
                problems.append(f"status: want {status}, got {result.returncode}")
            failures += report(name, problems)

        for name, arguments, stdin, err in LOCATIONS:
            result = run(binary, arguments, stdin, folder, capture_output=True)
            got_err = result.stderr.decode("utf-8", "replace")
            problems = []
            if got_err != err:
                problems.append(f"standard error\n  want {err!r}\n  got  {got_err!r}")
            if result.returncode != 1:
                problems.append(f"status: want 1, got {result.returncode}")
            failures += report(name, problems)

        for name, arguments, target, err, status in WRITE_FAILURES:
            got_status, got_err = run_write_failure(binary, arguments, target, folder)
            problems = []
            if got_err != err:
                problems.append(f"standard error\n  want {err!r}\n  got  {got_err[:300]!r}")
            if got_status != status:
                problems.append(f"status: want {status}, got {got_status}")
            failures += report(name, problems)

        for name, arguments, generate, out, err, status in MEMORY_CASES:
            if not memory_limit:
                print(f"skip {name}: no address-space limit under the sanitizers")
                continue
            total += 1
            got_status, got_out, got_err = run_under_memory_limit(binary, arguments, generate,
                                                                  folder)
            problems = []
            if out is not None and got_out != out:
                problems.append(f"standard output\n  want {out!r}\n  got  {got_out[:300]!r}")
            if got_err != err:
                problems.append(f"standard error\n  want {err!r}\n  got  {got_err[:300]!r}")
            if got_status != status:
                problems.append(f"status: want {status}, got {got_status}")
            failures += report(name, problems)

        for name, arguments in CLOSED_INPUT:
            result = run_with_input_closed(binary, arguments, folder)
            problems = []
            if (result.stdout, result.stderr.decode(), result.returncode) != (
                    b"", CLOSED_INPUT_ERROR, 2):
                problems.append(f"status {result.returncode}, out {result.stdout!r}, "
                                f"err {result.stderr!r}")
            failures += report(name, problems)
        total += len(CLOSED_INPUT) + len(SESSION_TEXTS) + 2 * len(READING_TEXTS) + 7
        total += len(HINT_LOCALES)
        failures += session_like_text_failures(binary, folder)
        failures += hints_in_every_locale_failures(binary, folder)
        failures += reading_path_failures(binary, folder)
        failures += pipe_answer_failures(binary, folder)
        failures += signal_failures(binary, folder)
        failures += signal_while_waiting_failures(binary, folder)
        failures += temporary_file_failures(binary, folder)
        if max_nesting is not None:
            total += 4
            failures += nesting_failures(binary, max_nesting)

        # Both streams into one file: every line where it was produced.
        with open(os.path.join(folder, "both"), "w+b") as both:
            run(binary, ["-e", "a = 1; a / 0;", "-e", "x", "-e", "print(2); b;"], b"", folder,
                stdout=both, stderr=both)
            both.seek(0)
            got = both.read().decode()
        want = (trace(1) + TRACE + "Divide by Zero\n" + "semicalc-cli: -e:1:10: Divide by Zero\n"
                + "Error missing semi-colon\n"
                + TRACE + "Print Message: 2\n2\n" + trace(0) + listing(("b", 0), ("a", 1)))
        if unordered_listings(got) != unordered_listings(want):
            failures += 1
            print(f"FAIL stream order:\n  want {want!r}\n  got  {got!r}")
        else:
            print("ok   stream order")

    print(f"{total - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
