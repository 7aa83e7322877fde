#!/usr/bin/env bash
# Builds Quirewell.exe (and a bare Qt window as the yardstick) for Windows and
# starts it under Wine on an Xvfb display of its own, looking at each window.
# Usage: test_windows_exe.sh BUILD_DIR. Screenshots stay in BUILD_DIR/exe-test.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: test_windows_exe.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

for tool in python3 xdotool xwininfo import convert compare identify; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done
bash "$repo/scripts/build_windows.sh" "$build/program" --for-tests >/dev/null
qt="$(bash "$repo/scripts/build_qt_windows.sh" | tail -n 1)"
"$qt/bin/qt-cmake" -S "$repo/tests/windows/exe" -B "$build/yardstick" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/yardstick" >/dev/null
. "$repo/scripts/wine_session.sh"
wine_session desktop "$build/exe-test/wineprefix"
python3 "$repo/tests/windows/exe/exe_under_wine.py" "$build/program/dist" \
  "$build/yardstick/bare_window.exe" "$build/yardstick/clipboard_text.exe" "$build/exe-test"
