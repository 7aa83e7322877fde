"""A look at the windows of Windows programs under Wine, and driving them
like a user: clicks and keys with xdotool, screenshots with ImageMagick.

The programs run in the Wine session of scripts/wine_session.sh (a prefix
and an Xvfb display of the test's own): WINEPREFIX, DISPLAY and the rest
come from the environment. Every program started here is ended by its own id;
the session ends the prefix's wineserver and the display."""

import os
import re
import selectors
import subprocess
import time
from pathlib import Path


def wine_env():
    """The session's environment, for the wine commands a test runs."""
    for name in ("WINEPREFIX", "DISPLAY"):
        if name not in os.environ:
            raise RuntimeError(f"no {name}: run this in a session of scripts/wine_session.sh")
    return dict(os.environ)


class Display:
    """The session's X display."""

    def __init__(self):
        self.name = wine_env()["DISPLAY"]


def start(exe, cwd=None, extra_env=None):
    """Starts a Windows program in the session's prefix."""
    env = dict(wine_env(), **(extra_env or {}))
    return subprocess.Popen(["wine", str(exe)], cwd=cwd or Path(exe).parent, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    """Ends a program started by start(), by its id."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


WINDOW_LINE = re.compile(r'^\s*(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \("([^"]*)" "[^"]*"\)\s+'
                         r'(\d+)x(\d+)\+(-?\d+)\+(-?\d+)')


class Window:
    def __init__(self, wid, name, width, height, x, y):
        self.id, self.name = wid, name
        self.width, self.height, self.x, self.y = width, height, x, y

    def __repr__(self):
        return f"Window({self.id} {self.name!r} {self.width}x{self.height}+{self.x}+{self.y})"


def windows(display, program):
    """The top-level windows of one program (by its X class), biggest first."""
    out = subprocess.run(["xwininfo", "-root", "-children", "-display", display.name],
                         capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        m = WINDOW_LINE.match(line)
        if not m or m.group(3).lower() != program.lower():
            continue
        w, h = int(m.group(4)), int(m.group(5))
        if w <= 1 or h <= 1:
            continue
        found.append(Window(m.group(1), m.group(2) or "", w, h, int(m.group(6)), int(m.group(7))))
    return found


def viewable(display, wid):
    out = subprocess.run(["xwininfo", "-id", wid, "-display", display.name],
                         capture_output=True, text=True).stdout
    return "IsViewable" in out


def wait_for(what, timeout=30.0, step=0.05, waiting_for="it"):
    """Polls what() until it answers something true; raises on time-out."""
    deadline = time.monotonic() + timeout
    while True:
        got = what()
        if got:
            return got
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout:g} s waiting for {waiting_for}")
        time.sleep(step)


def window_named(display, program, name, timeout=30.0):
    return wait_for(lambda: next((w for w in windows(display, program)
                                  if w.name == name and viewable(display, w.id)), None), timeout,
                    waiting_for=f"a window named {name!r}")


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display.name),
                          capture_output=True, text=True)


def has_focus(display, window):
    """True when the window holds X's keyboard focus."""
    out = xdotool(display, "getwindowfocus").stdout.strip()
    return out.isdigit() and int(out) == int(window.id, 16)


def key_to(display, window, *keys, timeout=10.0):
    """Types keys into a window, as real key presses (XTEST), once it holds
    X's keyboard focus.

    Wine does not always move X's focus to a new window (a message box may
    show as active while the focus stays on the main window), so the focus
    is put on the window first. A key sent to a window as an event instead
    (xdotool's --window) can act twice: an Escape that closes a dialog then
    closes the box that follows it as well."""
    def focused():
        if has_focus(display, window):
            return True
        xdotool(display, "windowfocus", window.id)
        return False
    wait_for(focused, timeout, step=0.1, waiting_for=f"{window} to take the keyboard focus")
    xdotool(display, "key", *keys)


def dismiss(display, box, key="space", timeout=10.0):
    """Closes a message box with a key and waits until it is gone. Space
    presses the focused button; Escape is the cancel button's key. The key is
    typed once only: a second one could close the next box unseen."""
    key_to(display, box, key, timeout=timeout)
    wait_for(lambda: not viewable(display, box.id), timeout, waiting_for=f"{box} to close")


def click(display, x, y):
    xdotool(display, "mousemove", str(x), str(y), "click", "1")


def screenshot(display, path, window=None):
    argv = ["import", "-display", display.name, "-window", window.id if window else "root", str(path)]
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def message_text(display, box, reader, env):
    """The text of a Qt message box, through its own Ctrl+C (title, text and
    buttons between dashed lines), read from the Windows clipboard by
    clipboard_text.exe (READER) in the box's prefix (ENV).

    The reader empties the clipboard first, so a copy that never happened
    reads as nothing rather than as the previous box's text. The copy is
    asked for again now and then while the box is there: a loaded machine may
    be slow to pass it on."""
    process = subprocess.Popen(["wine", str(reader), "30"], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    try:
        with selectors.DefaultSelector() as ready:
            ready.register(process.stdout, selectors.EVENT_READ)
            said_ready = bool(ready.select(timeout=30)) and process.stdout.readline().strip() == b"ready"
        if not said_ready:
            return ""
        for attempt in range(4):
            if not viewable(display, box.id):
                break
            key_to(display, box, "ctrl+c")
            try:
                process.wait(timeout=2.0 + attempt)
            except subprocess.TimeoutExpired:
                continue
            return process.stdout.read().decode("utf-8", "replace") if process.returncode == 0 else ""
        return ""
    finally:
        stop(process)
        process.stdout.close()


class Checks:
    """Checks that print as they go and give the script's exit code at the end."""

    def __init__(self):
        self.failures = []

    def __call__(self, ok, what, detail=""):
        print(("ok   " if ok else "FAIL ") + what + (f"  [{detail}]" if detail and not ok else ""), flush=True)
        if not ok:
            self.failures.append(what)

    def exit_code(self, screenshots):
        print(f"screenshots kept in {screenshots}")
        if self.failures:
            print(f"{len(self.failures)} check(s) failed")
            return 1
        return 0

