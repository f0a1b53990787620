#!/usr/bin/env python3
"""semicalc-cli's interactive session, driven through a pseudo-terminal:
prompts, continuation, an error and its place, print, Ctrl+C, Tab, Ctrl+D,
the history file written and read back, and SEMICALC_HISTORY; type-ahead
before the first prompt and during an evaluation, two sessions sharing a
history file, its trimming, bytes that are not text, and Ctrl+C during an
evaluation, and Ctrl+C pressed just as a prompt appears.

Usage: session_test.py PATH_TO_SEMICALC_CLI VERSION [SLOW_TERMINAL_LIBRARY]

SLOW_TERMINAL_LIBRARY, when given, is preloaded to make the terminal slow
to change modes, for Ctrl+C pressed as a prompt appears.
"""
import os
import re
import select
import signal
import stat
import sys
import tempfile
import termios
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from terminal import start_on_terminal  # noqa: E402

CTRL_C, CTRL_D, UP = "\x03", "\x04", "\x1b[A"


class Session:
    """semicalc-cli on the slave side of a pseudo-terminal."""
    running = []  # killed after each test

    def __init__(self, binary, env, arguments=()):
        self.fd, self.pid, self.terminal = start_on_terminal(binary, arguments, env)
        self.seen = ""
        Session.running.append(self)

    def wait_until_editing(self, timeout=10):
        """libedit prints its prompt before it leaves canonical mode; a
        Ctrl+D in between would be the terminal's end of file, not a key."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            fd = os.open(self.terminal, os.O_RDWR | os.O_NOCTTY)
            try:
                if not termios.tcgetattr(fd)[3] & termios.ICANON:
                    return
            finally:
                os.close(fd)
            time.sleep(0.01)
        raise AssertionError("the line editor never took the terminal")

    def expect(self, pattern, timeout=10):
        """Waits until the output since the last match matches `pattern`;
        the output up to the end of the match is then consumed."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            found = regex.search(self.seen)
            if found:
                self.seen = self.seen[found.end():]
                return found
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                raise AssertionError(f"no {pattern!r} in {self.seen[-500:]!r}")
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:  # the program has ended
                chunk = b""
            if not chunk:
                raise AssertionError(f"ended without {pattern!r} in {self.seen[-500:]!r}")
            self.seen += chunk.decode("utf-8", "replace")

    def type(self, keys):
        os.write(self.fd, keys.encode() if isinstance(keys, str) else keys)

    def paste(self, data, read=True, timeout=60):
        """Writes `data` as fast as the terminal takes it, reading the
        output meanwhile unless `read` is false."""
        data = data.encode() if isinstance(data, str) else data
        deadline = time.monotonic() + timeout
        while data:
            if time.monotonic() > deadline:
                raise AssertionError(f"the terminal took no more after {len(self.seen)} bytes")
            readable, writable, _ = select.select([self.fd] if read else [], [self.fd], [], 0.1)
            if readable:
                self.seen += os.read(self.fd, 65536).decode("utf-8", "replace")
            if writable:
                data = data[os.write(self.fd, data[:4096]):]

    def canonical(self):
        """Whether the terminal is in canonical mode now."""
        return bool(termios.tcgetattr(self.fd)[3] & termios.ICANON)

    def enter(self, line):
        self.type(line + "\r")

    def end(self, timeout=10, keys=CTRL_D):
        """Ctrl+D (or `keys`); the exit status."""
        if keys == CTRL_D:
            self.wait_until_editing()
        self.type(keys)
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                raise AssertionError(f"Ctrl+D did not end it: {self.seen[-300:]!r}")
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                break
            self.seen += chunk.decode("utf-8", "replace")
        _, status = os.waitpid(self.pid, 0)
        self.left_canonical = self.canonical()
        os.close(self.fd)
        Session.running.remove(self)
        return os.waitstatus_to_exitcode(status)

    @classmethod
    def kill_all(cls):
        for session in cls.running:
            os.kill(session.pid, signal.SIGKILL)
            os.waitpid(session.pid, 0)
            os.close(session.fd)
        cls.running = []


NL = r"\r?\n"
PROMPT = NL + "> "  # a fresh prompt, at the start of a line
MORE = NL + r"\. "
LISTED = "(?:" + NL + r" +\w+ +\S+)*"  # the variable listing, if any


def value(text):
    """A trace line, the listing and a fresh prompt."""
    return "Expression  Value: " + re.escape(text) + LISTED + PROMPT


def check(name, test, failures):
    try:
        test()
        print(f"ok   {name}")
    except AssertionError as problem:
        failures.append(name)
        print(f"FAIL {name}: {problem}")
    Session.kill_all()


def main():
    binary, version = os.path.abspath(sys.argv[1]), sys.argv[2]
    slow_terminal = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        state = os.path.join(folder, "state")
        base = {k: v for k, v in os.environ.items() if k != "SEMICALC_HISTORY"}
        base.update(TERM="xterm", HOME=folder, XDG_STATE_HOME=state)
        history = os.path.join(state, "semicalc", "history")

        def first_session():
            session = Session(binary, base)
            session.expect(re.escape(f"semicalc-cli {version}: statements end with ';'; "
                                     "Ctrl+D quits") + PROMPT)
            session.enter("a = 2;")
            session.expect("Expression  Value: 2" + NL + " +a +2" + PROMPT)
            session.enter("b = a *")
            session.expect(MORE)
            session.enter("  3 + 1;  ")
            session.expect(value("7"))
            session.enter("c = 1 / 0;")
            session.expect("Divide by Zero" + NL + "semicalc-cli: session:1:7: Divide by Zero"
                           + PROMPT)
            session.enter("print(b);")
            session.expect("Expression  Value: Print Message: 7" + NL + "7" + LISTED + PROMPT)
            # Ctrl+C drops the collected "zz = 1": "zz;" alone is a new variable.
            session.enter("zz = 1")
            session.expect(MORE)
            session.type("zz + 1" + CTRL_C)
            session.expect(PROMPT)
            session.enter("zz;")
            session.expect(value("0"))
            # Tab completes a built-in and a variable.
            session.enter("longname = 3;")
            session.expect(PROMPT)
            session.type("sq\t")
            session.enter("(16) + longn\t * 2;")
            session.expect(value("10"))
            status = session.end()
            assert status == 1, f"status {status}, want 1 after the engine error"
            mode = stat.S_IMODE(os.stat(history).st_mode)
            assert mode == 0o600, f"history file mode {mode:o}"

        def history_read_back():
            session = Session(binary, base)
            session.expect(PROMPT)
            session.type(UP)
            session.type("\r")
            session.expect(value("4"))  # sqrt(16) + longname * 2, longname new
            session.enter("x = 1;")
            session.expect(PROMPT)
            status = session.end()
            assert status == 0, f"status {status}, want 0"

        def one_line_session(env, line):
            session = Session(binary, env)
            session.expect(PROMPT)
            session.enter(line)
            session.expect(PROMPT)
            session.end()

        def empty_history_variable():
            elsewhere = dict(base, XDG_STATE_HOME=os.path.join(folder, "unused"),
                             SEMICALC_HISTORY="")
            one_line_session(elsewhere, "x = 1;")
            assert not os.path.exists(os.path.join(folder, "unused")), "history written"

        def history_variable_names_the_file():
            chosen = os.path.join(folder, "chosen", "history")
            one_line_session(dict(base, SEMICALC_HISTORY=chosen), "chosen = 1;")
            with open(chosen) as file:
                assert "chosen" in file.read(), "line not in the history file"

        def after_other_sources():
            session = Session(binary, base, ["-e", "given = 4;", "-i"])
            session.expect("Expression  Value: 4")
            session.expect(PROMPT)
            session.enter("given * 2;")
            session.expect(value("8"))
            session.enter("unfinished")
            session.expect(MORE)
            status = session.end()  # the collected line is evaluated last
            assert status == 1, f"status {status}, want 1 after the missing semicolon"

        def type_ahead_before_the_first_prompt():
            # Pasted while an earlier source is still being read, before the
            # session's first prompt: canonical mode would cut the line at
            # 4,095 bytes.
            fifo = os.path.join(folder, "fifo")
            os.mkfifo(fifo)
            session = Session(binary, dict(base, SEMICALC_HISTORY=""), [fifo, "-i"])
            writer = open(fifo, "w")
            writer.write("f = 2;")
            writer.flush()
            terms = 50_000
            # The terminal holds some of it; the rest waits for the reading.
            paster = threading.Thread(target=session.paste,
                                      args=("a = " + "1+" * (terms - 1) + "1;\r",),
                                      kwargs={"read": False})
            paster.start()
            time.sleep(0.5)
            writer.close()
            session.expect(value(str(terms)), timeout=60)
            paster.join()
            session.enter("a * f;")
            session.expect(value(str(2 * terms)))
            status = session.end()
            os.remove(fifo)
            assert status == 0, f"status {status}"
            assert session.left_canonical, "the terminal was not given back as found"

        def type_ahead_during_an_evaluation():
            # The evaluation's output fills the terminal, which is not read
            # for a second: meanwhile 50 lines are typed, one of 6,000 bytes.
            session = Session(binary, dict(base, SEMICALC_HISTORY=""))
            session.expect(PROMPT)
            session.paste("x;" * 6000 + "\r")
            session.expect("Expression  Value: 0")
            ahead = "long = " + "1+" * 2999 + "1;\r"
            ahead += "".join(f"v{i} = {i};\r" for i in range(49))
            session.paste(ahead, read=False)
            time.sleep(1)
            session.enter("v0 + v48 + long;")
            session.expect(value("3048"), timeout=60)
            status = session.end()
            assert status == 0, f"status {status}"

        def two_sessions_share_the_history():
            shared = os.path.join(folder, "shared-history")
            one = Session(binary, dict(base, SEMICALC_HISTORY=shared))
            two = Session(binary, dict(base, SEMICALC_HISTORY=shared))
            for session in one, two:
                session.expect(PROMPT)
            for i in range(3):
                for name, session in ("one", one), ("two", two):
                    session.enter(f"{name}{i}=1;")
                    session.expect(PROMPT)
            one.end()
            two.end()
            with open(shared) as file:
                lines = file.read().splitlines()[1:]
            for name in "one", "two":
                mine = [line for line in lines if line.startswith(name)]
                assert mine == [f"{name}{i}=1;" for i in range(3)], f"{name}: {lines}"

        def history_trimmed_at_the_start():
            long_history = os.path.join(folder, "long-history")
            with open(long_history, "w") as file:
                file.write("_HiStOrY_V2_\n" + "".join(f"old{i}=1;\n" for i in range(1200)))
            os.chmod(long_history, 0o600)
            one_line_session(dict(base, SEMICALC_HISTORY=long_history), "new=1;")
            with open(long_history) as file:
                lines = file.read().splitlines()
            want = ["_HiStOrY_V2_"] + [f"old{i}=1;" for i in range(200, 1200)] + ["new=1;"]
            assert lines == want, f"{len(lines)} lines, from {lines[1:2]} to {lines[-1:]}"

        def bytes_that_are_not_text():
            session = Session(binary, dict(base, SEMICALC_HISTORY="", LC_ALL="C.UTF-8"))
            session.expect(PROMPT)
            session.type(b"zz = 1; \xff;\r")
            session.expect("semicalc-cli: session: the line is left out: it holds bytes that "
                           "are not text in the terminal's encoding" + PROMPT)
            session.enter("zz;")
            session.expect(value("0"))  # the line was not evaluated
            session.type("\xe9 = 2;\r")  # text: U+00E9, two bytes in UTF-8
            session.expect("Warning unrecognized character")
            status = session.end()
            assert status == 0, f"status {status}"

        def ctrl_c_during_an_evaluation():
            session = Session(binary, dict(base, SEMICALC_HISTORY=""))
            session.expect(PROMPT)
            session.paste("x;" * 6000 + "\r")
            session.expect("Expression  Value: 0")
            status = session.end(keys=CTRL_C)
            assert status == -signal.SIGINT, f"status {status}, want death by SIGINT"
            assert session.left_canonical, "the terminal was not given back as found"

        def ctrl_c_as_the_prompt_appears():
            # The key lands while libedit still sets the terminal up, before
            # it waits for keys: the wait must still see it, and the next
            # line must not be dropped for it.
            asan = os.environ.get("ASAN_OPTIONS", "")
            slow = dict(base, SEMICALC_HISTORY="", LD_PRELOAD=slow_terminal,
                        ASAN_OPTIONS=f"{asan}:verify_asan_link_order=0".lstrip(":"))
            session = Session(binary, slow)
            session.expect(PROMPT)
            for _ in range(3):
                session.enter("zz = 1")
                session.expect(MORE)
                session.type(CTRL_C)
                session.expect(PROMPT)
            session.enter("zz;")
            session.expect(value("0"))
            status = session.end()
            assert status == 0, f"status {status}"

        def type_ahead_after_the_end_stays():
            # What is typed after Ctrl+D is the shell's, not the session's.
            shell = f"'{binary}' -i; read line; echo \"after: $line\""
            session = Session("/bin/sh", dict(base, SEMICALC_HISTORY=""), ["-c", shell])
            session.expect(PROMPT)
            session.wait_until_editing()
            session.type("a = 1;\r" + CTRL_D + "left over\r")
            session.expect("after: left over")

        check("a first session", first_session, failures)
        check("the history read back", history_read_back, failures)
        check("SEMICALC_HISTORY empty: no history", empty_history_variable, failures)
        check("SEMICALC_HISTORY names the file", history_variable_names_the_file, failures)
        check("-i after another source", after_other_sources, failures)
        tests = [("a 100 KB line typed ahead of the first prompt", type_ahead_before_the_first_prompt),
                 ("50 lines typed during an evaluation", type_ahead_during_an_evaluation),
                 ("two sessions share the history file", two_sessions_share_the_history),
                 ("the history trimmed once, at the start", history_trimmed_at_the_start),
                 ("bytes that are not text refuse their line", bytes_that_are_not_text),
                 ("Ctrl+C during an evaluation ends the run", ctrl_c_during_an_evaluation),
                 ("what is typed after Ctrl+D stays for the shell", type_ahead_after_the_end_stays)]
        if slow_terminal:
            tests.append(("Ctrl+C as the prompt appears", ctrl_c_as_the_prompt_appears))
        for name, test in tests:
            check(name, test, failures)
    print(f"{5 + len(tests) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
