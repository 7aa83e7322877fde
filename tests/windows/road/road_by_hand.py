#!/usr/bin/env python3
"""The drawing road driven like a user: Quirewell.exe under Wine against the
stand-in InDesign, its controls clicked on the display, every message read
back through its own Ctrl+C, and what the stand-in received compared with the
simulated InDesign's golden files.

Runs in the Wine session (prefix and display) that test_windows_road.sh set
up with scripts/wine_session.sh.

Usage: road_by_hand.py DIST_DIR STAND_IN_EXE CLIPBOARD_READER_EXE FIXTURE_DIR OUT_DIR"""

import json
import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "exe"))
import wine_desktop as wd  # noqa: E402

PROGRAM = "quirewell.exe"
MAIN_TITLE = "Quirewell Ver.3.0.0"
UPDATE_MESSAGE = "バージョンアップ情報を確認できませんでした。\n定期的にホームページを確認してください。"
DONE = "完了しました。"
FAILED = "失敗しました。"
NOTHING_SELECTED = "フレームが選択されていません。"
VERSION_DIALOG = "該当するバージョンが見つかりません。"
DISP_E_EXCEPTION = -2147352567

# The main window's controls in its client area (see app/window1.cpp), at
# their centres or, for the radio buttons and the check box, on their boxes.
UNIT_POPUP = (156, 47)
PER_FRAME = (227, 46)   # 個別
WHOLE = (227, 69)       # 全体
CENTRE = (227, 91)      # 必要
CREATE = (324, 140)     # 作成
# The client area inside the X window: Wine's frame and caption, then the menu bar.
CLIENT = (3, 43)

check = wd.Checks()


class Road:
    def __init__(self, dist, standin, reader, fixtures, out):
        self.dist, self.standin, self.reader, self.fixtures, self.out = dist, standin, reader, fixtures, out
        self.display = wd.Display()
        self.env = wd.wine_env()
        self.folder = Path(os.environ["WINEPREFIX"]) / "drive_c/quirewell-standin"
        self.base = json.loads((fixtures / "scenario.json").read_text(encoding="utf-8"))
        self.program = None
        self.window = None
        self.shots = 0
        self.centre = True  # the check box's state as the window opens

    # ---- the stand-in's side --------------------------------------------------

    def use_scenario(self, what, **change):
        """Writes the scenario (the fixture's with some members replaced),
        empties the logs and registers the stand-in under its ProgIDs."""
        scenario = json.loads(json.dumps(self.base))
        for key, value in change.items():
            if key == "progIds":
                scenario["indesign"]["progIds"] = value
            else:
                scenario[key] = value
        self.folder.mkdir(exist_ok=True)
        (self.folder / "scenario.json").write_text(json.dumps(scenario, ensure_ascii=False), encoding="utf-8")
        for log in ("scripts.log", "lines.jsonl"):
            (self.folder / log).unlink(missing_ok=True)
        done = subprocess.run(["wine", str(self.standin), "/RegServer"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check(done.returncode == 0, f"scenario in place: {what}")

    def log(self, name):
        path = self.folder / name
        return path.read_bytes() if path.exists() else b""

    # ---- the user's side --------------------------------------------------------

    def start(self):
        self.program = subprocess.Popen(["wine", str(self.dist / "Quirewell.exe")], cwd=self.dist, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wd.window_named(self.display, PROGRAM, MAIN_TITLE, timeout=60)

    def stop(self):
        if self.program:
            wd.stop(self.program)

    def click(self, control):
        wd.click(self.display, self.window.x + CLIENT[0] + control[0], self.window.y + CLIENT[1] + control[1])
        time.sleep(0.15)

    def key(self, *keys):
        wd.xdotool(self.display, "key", *keys)
        time.sleep(0.15)

    def set_up(self, unit, centre, per_frame):
        # The unit: a click gives the popup focus (and opens its list, which
        # Escape closes again); a letter picks the unit that starts with it.
        self.click(UNIT_POPUP)
        self.key("Escape")
        self.key(unit[0])
        if centre != self.centre:
            self.click(CENTRE)
            self.centre = centre
        self.click(PER_FRAME if per_frame else WHOLE)

    def box(self, timeout=60):
        return wd.window_named(self.display, PROGRAM, "Quirewell", timeout=timeout)

    def read(self, box, name):
        """The box's text (title, text and buttons), with a screenshot kept."""
        time.sleep(0.3)
        self.shots += 1
        wd.screenshot(self.display, self.out / f"{self.shots:02d}-{name}.png")
        return self.parts(box)

    def parts(self, box):
        """A box's title, text and buttons, as its Ctrl+C copies them."""
        text = wd.message_text(self.display, box, self.reader, self.env).replace("\r\n", "\n")
        parts = [p.strip("\n ") for p in text.split("---------------------------")]
        return [p for p in parts if p]

    def dismiss(self, box, key="space"):
        wd.dismiss(self.display, box, key)

    def expect_messages(self, what, messages, timeout=60):
        """Reads and dismisses one message box for each expected text, in turn."""
        for i, expected in enumerate(messages):
            box = self.box(timeout)
            parts = self.read(box, what.replace(" ", "-"))
            check(parts == ["Quirewell", expected, "OK"], f"{what}: message {i + 1} is {expected!r}", repr(parts))
            self.dismiss(box)
        time.sleep(0.5)
        extra = [w for w in wd.windows(self.display, PROGRAM) if w.name == "Quirewell" and wd.viewable(self.display, w.id)]
        check(not extra, f"{what}: no further message")
        for box in extra:
            self.dismiss(box)


def road_of_clicks(road):
    """The presses of clicks.txt: each ends in 完了しました。, and the stand-in
    receives what the simulated InDesign received, byte for byte."""
    road.use_scenario("the road's scenario")
    presses = 0
    for line in (road.fixtures / "clicks.txt").read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        unit, centre, kind = line.split()
        road.set_up(unit, centre == "on", kind == "個別")
        road.click(CREATE)
        road.expect_messages(f"press {line}", [DONE], timeout=90)
        presses += 1
    check(presses > 0, "the road has presses")
    for name in ("scripts.log", "lines.jsonl"):
        got, golden = road.log(name), (road.fixtures / name).read_bytes()
        at = next((i for i, (a, b) in enumerate(zip(got, golden)) if a != b), min(len(got), len(golden)))
        check(got == golden, f"{name} is byte for byte the simulated InDesign's",
              f"differs at byte {at} of {len(golden)}: golden {golden[at:at + 60]!r}, got {got[at:at + 60]!r}")


def failing_presses(road):
    """One press per scenario, each with the messages a user sees."""
    cases = [
        ("nothing selected", {"document": dict(road.base["document"], selection=[])}, [NOTHING_SELECTED]),
        ("an error raised on the selection script",
         {"standInRaise": {"on": "selection", "description": "ドキュメントを開けません。", "code": -2147467259}},
         [f"OLE Error: ドキュメントを開けません。 / Code: {DISP_E_EXCEPTION}", FAILED]),
        ("an error raised on a line",
         {"standInRaise": {"on": "line", "description": "線を描けません。", "code": -2147467259}},
         [f"OLE Error: 線を描けません。 / Code: {DISP_E_EXCEPTION}", FAILED]),
    ]
    for what, change, messages in cases:
        road.use_scenario(what, **change)
        road.click(CREATE)
        road.expect_messages(what, messages)
        if what == "nothing selected":
            check(road.log("lines.jsonl") == b"", f"{what}: nothing drawn")


def version_dialog(road):
    """Only InDesign.Application registered: the dialog before every script;
    開く draws through it, cancel answers Canceld and sends nothing."""
    road.use_scenario("only InDesign.Application registered", progIds=["InDesign.Application"])
    road.click(CREATE)
    box = road.box()
    parts = road.read(box, "version-dialog")
    check(parts == ["Quirewell", VERSION_DIALOG, "インストールされたInDesignで開きますか？", "開く   Cancel"],
          "the version dialog: title, question, explanation, 開く and cancel", repr(parts))
    road.dismiss(box, "Escape")
    road.expect_messages("cancel", ["Canceld", FAILED])
    check(road.log("scripts.log") == b"", "cancel sends InDesign nothing")

    # 開く: the selection and each line ask again, and every line is drawn.
    # One frame without centre marks keeps the number of dialogs small.
    road.use_scenario("only InDesign.Application registered, one frame selected",
                      progIds=["InDesign.Application"], document=dict(road.base["document"], selection=[0]))
    road.set_up("mm", False, True)
    road.click(CREATE)
    dialogs = 0
    while True:
        box = road.box()
        parts = road.read(box, "version-dialog-open") if dialogs == 0 else road.parts(box)
        if len(parts) >= 2 and VERSION_DIALOG in parts[1]:
            dialogs += 1
            road.dismiss(box)
            continue
        check(parts == ["Quirewell", DONE, "OK"], "開く on every dialog: 完了しました。", repr(parts))
        road.shots += 1
        wd.screenshot(road.display, road.out / f"{road.shots:02d}-open-done.png")
        road.dismiss(box)
        break
    lines = road.log("lines.jsonl").count(b"\n")
    check(lines > 0, f"開く draws through InDesign.Application ({lines} lines)")
    check(dialogs == lines + 1, "the dialog came before the selection and before every line",
          f"{dialogs} dialogs, {lines} lines")


def main():
    dist, standin, reader, fixtures, out = (Path(a).resolve() for a in sys.argv[1:6])
    out.mkdir(parents=True, exist_ok=True)
    for old in out.glob("*.png"):
        old.unlink()
    road = Road(dist, standin, reader, fixtures, out)
    try:
        road.use_scenario("the road's scenario")
        road.start()
        # InDesign runs (the stand-ins say so): only the update check speaks,
        # as the test copy's server is a closed port on this machine.
        road.expect_messages("start-up", [UPDATE_MESSAGE])
        road.window = wd.window_named(road.display, PROGRAM, MAIN_TITLE)
        for group in (road_of_clicks, failing_presses, version_dialog):
            print(f"-- {group.__name__.replace('_', ' ')}", flush=True)
            group(road)
    except Exception as error:  # a window that never came is a failed check too
        check(False, f"{type(error).__name__}: {error}")
        wd.screenshot(road.display, out / "failure.png")
    finally:
        road.stop()
    return check.exit_code(out)


if __name__ == "__main__":
    sys.exit(main())
