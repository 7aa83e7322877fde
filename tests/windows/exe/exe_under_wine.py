#!/usr/bin/env python3
"""Starts Quirewell.exe under Wine, in the session (a prefix and a display of
the test's own) that test_windows_exe.sh sets up, and looks at it as a user would: the main window, the start-up message
about InDesign, the update-check message, the 編集 menu, the about window and
the window icon. Screenshots of each are kept in the output folder.

Usage: exe_under_wine.py DIST_DIR YARDSTICK_EXE CLIPBOARD_READER_EXE OUT_DIR
(DIST_DIR holds Quirewell.exe and its images folder; YARDSTICK_EXE is a bare
Qt window built with the same Qt, the control for the icon check;
CLIPBOARD_READER_EXE is clipboard_text.exe, which reads the message boxes'
copied texts.)"""

import re
import subprocess
import sys
import time
from contextlib import contextmanager
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import wine_desktop as wd  # noqa: E402

PROGRAM = "quirewell.exe"
MAIN_TITLE = "Quirewell Ver.3.0.0"
INDESIGN_MESSAGE = "InDesignを起動して下さい。"
UPDATE_MESSAGE = "バージョンアップ情報を確認できませんでした。\n定期的にホームページを確認してください。"

# The 編集 menu's lines of text, top to bottom: whether each has a shortcut
# (削除 has none).
EDIT_MENU_LINES = [True, True, True, True, False, True, True]
# The about window's picture below its version line and above its link and button.
ABOUT_PICTURE_BAND = "300x124+0+32"

check = wd.Checks()


@contextmanager
def looking(what):
    """A look at the screen whose tool fails is a failed check; the run goes on."""
    try:
        yield
    except ToolError as error:
        check(False, what, str(error))


def geometry(window):
    return f"{window.width}x{window.height}+{window.x}+{window.y}"


def message_box(display):
    return wd.window_named(display, PROGRAM, "Quirewell", timeout=40)


class ToolError(RuntimeError):
    """An image tool that failed: the check it served fails too."""


def magick(*argv, binary=False):
    """Runs an ImageMagick command; its failure is raised, never read as an answer."""
    done = subprocess.run([str(a) for a in argv], capture_output=True, text=not binary)
    if done.returncode != 0:
        error = done.stderr if not binary else done.stderr.decode(errors="replace")
        raise ToolError(f"{argv[0]} failed ({done.returncode}): {error.strip()}")
    return done.stdout


def compare(*argv):
    """compare's figure for two pictures (on its standard error). Its status 0
    or 1 says similar or dissimilar; any other is an error."""
    done = subprocess.run(["compare", *(str(a) for a in argv), "null:"], capture_output=True, text=True)
    if done.returncode not in (0, 1):
        raise ToolError(f"compare failed ({done.returncode}): {done.stderr.strip()}")
    return done.stderr.strip()


def crop(image, geometry, out):
    """A part of a screenshot; a part that is not all inside it is an error."""
    magick("convert", image, "-crop", geometry, "+repage", out)
    size = magick("identify", "-format", "%wx%h", out).strip()
    if size != geometry.split("+")[0]:
        raise ToolError(f"cropping {geometry} from {image.name} gave {size}")
    return out


def region_differs(a, b):
    """True when two pictures of the same size differ in any pixel."""
    figure = compare("-metric", "AE", a, b)
    try:
        return float(figure) > 0
    except ValueError:
        raise ToolError(f"compare gave no pixel count: {figure!r}") from None


def picture_found(shot, picture, folder, background="#f0f0f0"):
    """Best match of a picture (its transparent parts on the window's colour)
    anywhere in the screenshot, as RMSE in 0..1."""
    flat = folder / f"{Path(picture).stem}-flat.png"
    magick("convert", picture, "-background", background, "-flatten", flat)
    # Any match is a figure to judge, however poor (compare's own limit makes it an error).
    figure = compare("-metric", "RMSE", "-subimage-search", "-dissimilarity-threshold", "1", shot, flat)
    match = re.search(r"\(([0-9.eE+-]+)\)", figure)
    if not match:
        raise ToolError(f"compare gave no match: {figure!r}")
    return float(match.group(1))


def grey_rows(image):
    """The picture's rows of 8-bit grey values."""
    data = magick("convert", image, "-colorspace", "Gray", "-depth", "8", "pgm:-", binary=True)
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", data)
    if not header:
        raise ToolError(f"convert gave no grey picture of {image}")
    width, height = int(header.group(1)), int(header.group(2))
    pixels = data[header.end():]
    if len(pixels) != width * height:
        raise ToolError(f"convert gave {len(pixels)} grey values for {width}x{height}")
    return [pixels[y * width:(y + 1) * width] for y in range(height)]


def runs(marks, bridge):
    """(start, end) of each run of true marks, with gaps narrower than bridge joined."""
    found = []
    for i, marked in enumerate(marks):
        if not marked:
            continue
        if found and i - found[-1][1] <= bridge:
            found[-1][1] = i + 1
        else:
            found.append([i, i + 1])
    return [tuple(r) for r in found]


def menu_lines(image, frame=4, ink=200, tallest_rule=2):
    """A menu as a user reads it: for each line of text, top to bottom, whether
    a shortcut stands right of it. Ink is what is clearly darker than the
    menu's light colour; separators are rules a pixel or two high, lines of
    text are taller. The item texts and the shortcuts make two columns of ink.
    The frame is left out."""
    rows = [row[frame:len(row) - frame] for row in grey_rows(image)[frame:-frame]]
    if not rows or not rows[0]:
        raise ToolError(f"{image} is smaller than a menu's frame")
    inked = [[value < ink for value in row] for row in rows]
    lines = [line for line in runs([any(row) for row in inked], bridge=2) if line[1] - line[0] > tallest_rule]
    text_rows = [inked[y] for line in lines for y in range(*line)]
    columns = runs([any(row[x] for row in text_rows) for x in range(len(rows[0]))], bridge=12)
    if len(columns) != 2:
        return None
    shortcuts = range(*columns[1])
    return [any(inked[y][x] for y in range(*line) for x in shortcuts) for line in lines]


def main():
    dist, yardstick, reader, out = (Path(a).resolve() for a in sys.argv[1:5])
    out.mkdir(parents=True, exist_ok=True)
    display = wd.Display()
    env = wd.wine_env()
    programs = []
    try:
        exe = wd.start(dist / "Quirewell.exe")
        programs.append(exe)

        main_window = wd.window_named(display, PROGRAM, MAIN_TITLE, timeout=60)
        check(main_window.width >= 370 and main_window.height >= 180,
              f"main window {MAIN_TITLE!r} shown ({main_window.width}x{main_window.height})")

        box = message_box(display)
        time.sleep(0.5)
        wd.screenshot(display, out / "1-start-up-message.png")
        text = wd.message_text(display, box, reader, env).replace("\r\n", "\n")
        check(INDESIGN_MESSAGE in text, f"start-up message for a missing InDesign: {text.strip()!r}")
        wd.dismiss(display, box)

        # The test copy's server is a closed port on this machine: the update check says so.
        box = message_box(display)
        time.sleep(0.5)
        text = wd.message_text(display, box, reader, env).replace("\r\n", "\n")
        check(UPDATE_MESSAGE in text, f"update-check failure message: {text.strip()!r}")
        wd.screenshot(display, out / "2-update-check-message.png")
        wd.dismiss(display, box)
        time.sleep(0.5)

        main_window = wd.window_named(display, PROGRAM, MAIN_TITLE)
        wd.screenshot(display, out / "3-main-window.png")
        with looking("logo shown in the main window"):
            shot = crop(out / "3-main-window.png", geometry(main_window), out / "main-window.png")
            score = picture_found(shot, dist / "images/QRWL48.png", out)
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
        with looking("編集 menu shows its items"):
            lines = menu_lines(crop(out / "4-edit-menu.png", geometry(menu), out / "edit-menu.png"))
            check(lines == EDIT_MENU_LINES, "編集 menu shows its items, with their shortcuts",
                  f"lines with a shortcut: {lines}, expected {EDIT_MENU_LINES}")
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
        with looking("about window shows its picture"):
            shot = crop(out / "5-about-window.png", geometry(about), out / "about-window.png")
            # The band between the version line and the link and button.
            band = crop(dist / "images/QRWLinfo.png", ABOUT_PICTURE_BAND, out / "about-band.png")
            score = picture_found(shot, band, out)
            check(score < 0.05, f"about window shows its picture (difference {score:.3f})")

        # The caption's icon: Quirewell's own, not the generic one that the
        # bare window (same Qt, no icon resource) shows.
        bare = wd.start(yardstick)
        programs.append(bare)
        bare_window = wd.window_named(display, yardstick.name.lower(), "Bare window", timeout=60)
        time.sleep(0.5)
        wd.screenshot(display, out / "6-icons.png")
        icon = lambda w: f"18x18+{w.x + 2}+{w.y + 2}"  # noqa: E731
        with looking("title bar carries the program's icon"):
            ours = crop(out / "6-icons.png", icon(main_window), out / "icon-quirewell.png")
            theirs = crop(out / "6-icons.png", icon(bare_window), out / "icon-bare.png")
            check(region_differs(ours, theirs), "title bar carries the program's icon")
    except Exception as error:  # a window that never came is a failed check too
        check(False, f"{type(error).__name__}: {error}")
        wd.screenshot(display, out / "failure.png")
    finally:
        for p in programs:
            wd.stop(p)
    return check.exit_code(out)


if __name__ == "__main__":
    sys.exit(main())
