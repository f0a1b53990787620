#!/usr/bin/python3
"""The window as a screen reader finds it through AT-SPI (at-spi2-core and
pyatspi, as Orca does): a worksheet with an error typed and evaluated with
the Evaluate button, then the tree and the events checked: the results margin a
list of named lines, the panel named by its message, Evaluate's outcome
a notification that shows (which Orca says at once), the focus back on the
statements after the panel and after the completion list (which never
takes it), names for the status bar and the Find field's clear button.  With --dump the tree (role, name) is printed too.

Run on an X server inside a D-Bus session:
  xvfb-run -a dbus-run-session -- /usr/bin/python3 atspi_x11.py PATH_TO_SEMICALC [--dump]
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WORKSHEET = ["a = 1250;", "b = a * 0.315; b;", "c = a / 0;"]


class Session:
    def __init__(self, binary):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   LANG="C.UTF-8", LANGUAGE="")
        self.process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL)
        self.events = []
        for kind in ("object:property-change:accessible-description", "focus:",
                     "object:state-changed:showing"):
            pyatspi.Registry.registerEventListener(self.heard, kind)
        self.app = None
        for _ in range(200):
            self.app = self.find_app()
            if self.app is not None:
                break
            time.sleep(0.05)
        self.pump(1)

    def heard(self, event):
        if event.type == "object:state-changed:showing" and not event.detail1:
            return
        try:
            self.events.append((event.type, event.source.getRoleName(), event.source.name,
                                event.source.description))
        except Exception:  # the source went meanwhile
            pass

    @staticmethod
    def find_app():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "semicalc":
                return app
        return None

    @staticmethod
    def pump(seconds):
        end = time.time() + seconds
        while time.time() < end:
            GLib.MainContext.default().iteration(False)
            time.sleep(0.01)

    def keys(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", name], check=True)
            self.pump(0.2)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
        self.pump(0.3)

    def mark(self):
        return len(self.events)


def walk(node, depth=0):
    yield depth, node
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name=None):
    for _, node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def main():
    binary = sys.argv[1]
    session = Session(binary)
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    if session.app is None:
        print("FAIL the window never showed on the AT-SPI bus")
        return 1
    for line in WORKSHEET:
        session.type(line)
        session.keys("Escape", "Return")  # no completion taken
    before = session.mark()
    # The Evaluate button's action, as a screen reader presses it: xdotool's
    # Ctrl+Return is faster than the AT-SPI bridge's round trip of each key
    # through the registry, and loses its Ctrl now and then.
    find(session.app, "push button", "Evaluate").queryAction().doAction(0)
    session.pump(1.5)
    panel = next((w for w in session.app if w is not None and w.getRoleName() == "alert"), None)
    check(panel is not None and panel.name == "Divide by Zero"
          and panel.description == "Error has occoured.\n",
          f"the panel is named by its message: {panel.name if panel else None!r}")
    session.keys("Return")
    session.pump(1)
    heard = session.events[before:]
    said = [e[2] for e in heard if e[0] == "object:state-changed:showing" and e[1] == "notification"]
    check(said == ["Line 3, Column 7: Divide by Zero"],
          f"Evaluate's outcome is a notification that shows: {said!r}")
    panel_closed = [i for i, e in enumerate(heard) if e[0] == "focus:" and e[2] == "Ok"]
    back = [e for e in heard[panel_closed[-1] + 1:] if e[0] == "focus:"] if panel_closed else []
    check(bool(back) and back[-1][2] == "Statements",
          f"the focus is back on the statements after the panel: {back!r}")

    margin = find(session.app, "list", "Results")
    items = [child.name for child in margin] if margin is not None else []
    check(items == ["Line 1: 1250", "Line 2: 393.75, 393.75", "Line 3: Divide by Zero"],
          f"the margin's lines: {items!r}")
    # The completion list: its entry a selection, the focus never its.
    before = session.mark()
    session.type("ab")
    session.pump(0.5)
    shown = session.events[before:]
    session.keys("Escape")
    session.pump(0.5)
    after = session.events[before + len(shown):]
    check(not [e for e in shown if e[0] == "focus:" and e[1] == "list item"],
          f"the completion list never takes the focus: {[e[:3] for e in shown if e[0] == 'focus:']!r}")
    check([e[2] for e in after if e[0] == "focus:"][-1:] == ["Statements"],
          f"the focus is said again on the statements after the list: "
          f"{[e[:3] for e in after if e[0] == 'focus:']!r}")

    status = find(session.app, "status bar")
    check(status is not None and status.name != "", "the status bar has a name")
    check(find(session.app, "push button", "Clear the text to find") is not None,
          "the Find field's clear button has a name")

    if "--dump" in sys.argv:
        for depth, node in walk(session.app):
            print("  " * depth + f"[{node.getRoleName()}] {node.name!r}")
    session.process.terminate()
    session.process.wait(timeout=10)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
