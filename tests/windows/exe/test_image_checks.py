#!/usr/bin/env python3
"""The screen checks of exe_under_wine.py on pictures made here and on one
screenshot: a tool that fails makes its check fail, and the about picture and
the 編集 menu's lines are found where they are and not where they are not."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import exe_under_wine as ew  # noqa: E402

REPO = HERE.parents[2]
INFO = REPO / "resources/images/QRWLinfo.png"
# The 編集 menu as Quirewell.exe showed it under Wine.
EDIT_MENU = HERE / "fixtures/edit-menu.png"


def convert(*argv):
    subprocess.run(["convert", *(str(a) for a in argv)], check=True)


class ImageChecks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = Path(self.dir.name)
        self.blank = self.out / "blank.png"
        convert("-size", "320x240", "xc:#f0f0f0", self.blank)

    def tearDown(self):
        self.dir.cleanup()

    def test_missing_pictures_are_errors_not_differences(self):
        missing = self.out / "missing.png"
        with self.assertRaises(ew.ToolError):
            ew.region_differs(missing, self.blank)
        with self.assertRaises(ew.ToolError):
            ew.crop(missing, "18x18+0+0", self.out / "icon.png")

    def test_a_crop_outside_the_screenshot_is_an_error(self):
        with self.assertRaises(ew.ToolError):
            ew.crop(self.blank, "18x18+310+0", self.out / "icon.png")

    def test_icons_differ_or_not(self):
        a = ew.crop(self.blank, "18x18+0+0", self.out / "a.png")
        b = self.out / "b.png"
        convert(a, "-fill", "black", "-draw", "point 3,4", b)
        self.assertFalse(ew.region_differs(a, a))
        self.assertTrue(ew.region_differs(a, b))

    def test_about_picture_found_in_its_window_only(self):
        window = self.out / "window.png"
        convert(self.blank, INFO, "-geometry", "+3+22", "-composite", window)
        band = ew.crop(INFO, ew.ABOUT_PICTURE_BAND, self.out / "band.png")
        self.assertLess(ew.picture_found(window, band, self.out), 0.05)
        self.assertGreater(ew.picture_found(self.blank, band, self.out), 0.05)
        with self.assertRaises(ew.ToolError):
            ew.picture_found(window, self.out / "missing.png", self.out)

    def test_menu_lines_read_with_their_shortcuts(self):
        self.assertEqual(ew.menu_lines(EDIT_MENU), ew.EDIT_MENU_LINES)
        # 削除 given a shortcut, and a menu with nothing on it.
        marked = self.out / "marked.png"
        convert(EDIT_MENU, "-fill", "black", "-draw", "rectangle 140,108 150,114", marked)
        self.assertEqual(ew.menu_lines(marked), [True] * 7)
        self.assertIsNone(ew.menu_lines(self.blank))
        with self.assertRaises(ew.ToolError):
            ew.menu_lines(self.out / "missing.png")


if __name__ == "__main__":
    unittest.main()
