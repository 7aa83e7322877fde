#!/usr/bin/env python3
"""Starts Quirewell.exe under Wine, on a display and in a prefix of the test's
own, and looks at it as a user would: the main window, the start-up message
about InDesign, the update-check message, the 編集 menu, the about window and
the window icon. Screenshots of each are kept in the output folder.

Usage: exe_under_wine.py DIST_DIR YARDSTICK_EXE CLIPBOARD_READER_EXE OUT_DIR
(DIST_DIR holds Quirewell.exe and its images folder; YARDSTICK_EXE is a bare
Qt window built with the same Qt, the control for the icon check;
CLIPBOARD_READER_EXE is clipboard_text.exe, which reads the message boxes'
copied texts.)"""

import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import wine_desktop as wd  # noqa: E402

PROGRAM = "quirewell.exe"
MAIN_TITLE = "Quirewell Ver.3.0.0"
INDESIGN_MESSAGE = "InDesignを起動して下さい。"
UPDATE_MESSAGE = "バージョンアップ情報を確認できませんでした。\n定期的にホームページを確認してください。"

check = wd.Checks()


def message_box(display):
    return wd.window_named(display, PROGRAM, "Quirewell", timeout=40)


def region_differs(a, b, crop):
    """True when the same crop of two screenshots differs."""
    out = subprocess.run(["compare", "-metric", "AE", "-extract", crop, str(a), str(b), "null:"],
                         capture_output=True, text=True)
    return out.stderr.strip() not in ("0", "")


def logo_found(shot, logo):
    """Best match of the 48-pixel logo anywhere in the screenshot, as RMSE in 0..1."""
    flat = shot.with_name("logo-flat.png")
    subprocess.run(["convert", str(logo), "-background", "#f0f0f0", "-flatten", str(flat)], check=True)
    out = subprocess.run(["compare", "-metric", "RMSE", "-subimage-search", str(shot), str(flat), "null:"],
                         capture_output=True, text=True)
    score = out.stderr.split("(")[-1].split(")")[0] if "(" in out.stderr else "1"
    return float(score)


def main():
    dist, yardstick, reader, out = (Path(a).resolve() for a in sys.argv[1:5])
    out.mkdir(parents=True, exist_ok=True)
    display = wd.Display()
    prefix = None
    programs = []
    try:
        prefix = wd.Prefix(out / "wineprefix", display)
        exe = prefix.start(dist / "Quirewell.exe")
        programs.append(exe)

        main_window = wd.window_named(display, PROGRAM, MAIN_TITLE, timeout=60)
        check(main_window.width >= 370 and main_window.height >= 180,
              f"main window {MAIN_TITLE!r} shown ({main_window.width}x{main_window.height})")

        box = message_box(display)
        time.sleep(0.5)
        wd.screenshot(display, out / "1-start-up-message.png")
        text = wd.message_text(display, box, reader, prefix.env).replace("\r\n", "\n")
        check(INDESIGN_MESSAGE in text, f"start-up message for a missing InDesign: {text.strip()!r}")
        wd.dismiss(display, box)

        # The maker's server does not exist here: the update check says so.
        box = message_box(display)
        time.sleep(0.5)
        text = wd.message_text(display, box, reader, prefix.env).replace("\r\n", "\n")
        check(UPDATE_MESSAGE in text, f"update-check failure message: {text.strip()!r}")
        wd.screenshot(display, out / "2-update-check-message.png")
        wd.dismiss(display, box)
        time.sleep(0.5)

        main_window = wd.window_named(display, PROGRAM, MAIN_TITLE)
        wd.screenshot(display, out / "3-main-window.png")
        score = logo_found(out / "3-main-window.png", dist / "images/QRWL48.png")
        check(score < 0.05, f"logo shown in the main window (difference {score:.3f})")

        # The 編集 menu: its title sits right of ファイル in the menu bar.
        before = {w.id for w in wd.windows(display, PROGRAM)}
        menu_y = main_window.y + 33
        wd.click(display, main_window.x + 83, menu_y)
        menu = wd.wait_for(lambda: next((w for w in wd.windows(display, PROGRAM)
                                         if w.id not in before and wd.viewable(display, w.id)), None), 10)
        time.sleep(0.3)
        wd.screenshot(display, out / "4-edit-menu.png")
        check(menu.height > 150, f"編集 menu opens ({menu.width}x{menu.height})")
        wd.xdotool(display, "key", "--window", menu.id, "Escape")
        wd.wait_for(lambda: not wd.viewable(display, menu.id), 10)

        # A click on the logo opens the about window.
        wd.click(display, main_window.x + 327, main_window.y + 104)
        about = wd.wait_for(lambda: next((w for w in wd.windows(display, PROGRAM)
                                          if w.id not in before and w.id != menu.id
                                          and wd.viewable(display, w.id) and w.width >= 300), None), 15)
        time.sleep(0.5)
        wd.screenshot(display, out / "5-about-window.png")
        check(about.width >= 300 and about.height >= 200, f"about window opens ({about.width}x{about.height})")

        # The caption's icon: Quirewell's own, not the generic one that the
        # bare window (same Qt, no icon resource) shows.
        bare = prefix.start(yardstick)
        programs.append(bare)
        bare_window = wd.window_named(display, yardstick.name.lower(), "Bare window", timeout=60)
        time.sleep(0.5)
        wd.screenshot(display, out / "6-icons.png")
        icon = lambda w: f"18x18+{w.x + 2}+{w.y + 2}"  # noqa: E731
        ours = out / "icon-quirewell.png"
        theirs = out / "icon-bare.png"
        subprocess.run(["convert", str(out / "6-icons.png"), "-crop", icon(main_window), "+repage", str(ours)])
        subprocess.run(["convert", str(out / "6-icons.png"), "-crop", icon(bare_window), "+repage", str(theirs)])
        check(region_differs(ours, theirs, "18x18+0+0"), "title bar carries the program's icon")
    except Exception as error:  # a window that never came is a failed check too
        check(False, f"{type(error).__name__}: {error}")
        wd.screenshot(display, out / "failure.png")
    finally:
        for p in programs:
            wd.stop(p)
        if prefix:
            prefix.stop_server()
        display.close()
    return check.exit_code(out)


if __name__ == "__main__":
    sys.exit(main())
