#!/usr/bin/env python3
"""Quirewell.exe against a bare Qt window of the same size built with the same
static Qt, side by side under Wine in one run: time from start to the main
window shown, and private memory one second later. Prints medians of
alternating rounds and the two ratios.

Usage, in a Wine session of its own:
  bash scripts/wine_session.sh desktop WORK_DIR/wineprefix -- \
    python3 bench/windows_startup.py QUIREWELL_EXE BARE_WINDOW_EXE [ROUNDS]
(scripts/test_windows_exe.sh builds both: BUILD/program/dist/Quirewell.exe and
BUILD/yardstick/bare_window.exe)."""

import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests/windows/exe"))
import wine_desktop as wd  # noqa: E402


def descendants(pid):
    """pid and every process below it, read from /proc."""
    children = {}
    for status in Path("/proc").glob("[0-9]*/status"):
        try:
            fields = dict(line.split(":\t", 1) for line in status.read_text().splitlines() if ":\t" in line)
            children.setdefault(int(fields["PPid"]), []).append(int(fields["Pid"]))
        except (OSError, KeyError, ValueError):
            pass
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def private_kib(pid, exe_name):
    """Private_Clean + Private_Dirty of the process (under pid) running exe_name."""
    for p in descendants(pid):
        try:
            if exe_name.lower() not in Path(f"/proc/{p}/cmdline").read_bytes().decode(errors="replace").lower():
                continue
            rollup = Path(f"/proc/{p}/smaps_rollup").read_text().splitlines()
        except OSError:
            continue
        return sum(int(line.split()[1]) for line in rollup if line.startswith(("Private_Clean", "Private_Dirty")))
    return None


def one_run(display, exe, title):
    start = time.monotonic()
    process = wd.start(exe)
    try:
        wd.window_named(display, exe.name.lower(), title, timeout=60)
        shown = time.monotonic() - start
        time.sleep(1.0)
        memory = private_kib(process.pid, exe.name)
    finally:
        wd.stop(process)
        subprocess.run(["wineserver", "-w"], env=wd.wine_env(), check=False)
    return shown, memory


def main():
    quirewell, bare = (Path(a).resolve() for a in sys.argv[1:3])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    display = wd.Display()
    one_run(display, bare, "Bare window")  # warm Wine's own start-up once
    ours, theirs = [], []
    for _ in range(rounds):
        ours.append(one_run(display, quirewell, "Quirewell Ver.3.0.0"))
        theirs.append(one_run(display, bare, "Bare window"))
    q_time = statistics.median(t for t, _ in ours)
    b_time = statistics.median(t for t, _ in theirs)
    q_mem = statistics.median(m for _, m in ours)
    b_mem = statistics.median(m for _, m in theirs)
    print(f"start-up to window shown: Quirewell {q_time * 1000:.0f} ms, bare window {b_time * 1000:.0f} ms, "
          f"ratio {q_time / b_time:.2f}")
    print(f"private memory 1 s later: Quirewell {q_mem / 1024:.1f} MiB, bare window {b_mem / 1024:.1f} MiB, "
          f"ratio {q_mem / b_mem:.2f}")


if __name__ == "__main__":
    main()
