#!/usr/bin/env bash
# The drawing road under Wine: cross-builds the stand-ins (InDesign's COM
# server, wmic, powershell) and the road checks, puts the stand-ins into a Wine
# prefix of the test's own, and runs the checks on an Xvfb of the test's own.
# Then it builds Quirewell.exe and drives the same road through its window, as
# a user would (tests/windows/road/road_by_hand.py); screenshots of every
# message stay in BUILD_DIR/by-hand.
# Usage: test_windows_road.sh BUILD_DIR (CTest passes a folder in its build tree).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: test_windows_road.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

for tool in x86_64-w64-mingw32-g++-posix python3 xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done

cmake -S "$repo/tests/windows/road" -B "$build/cross" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/cross"

# The stand-ins replace Wine's own wmic and powershell, so those run as the
# files that are there, never built in. Windows on an Xvfb of the test's own.
. "$repo/scripts/wine_session.sh"
wine_session desktop "$build/wineprefix" "wmic.exe,powershell.exe=n"

# The stand-ins where Windows keeps the real commands; the search path finds
# the same files for the bare names.
system32="$WINEPREFIX/drive_c/windows/system32"
rm -f "$system32/wbem/wmic.exe.away"
cp "$build/cross/wmic_standin.exe" "$system32/wbem/wmic.exe"
cp "$build/cross/powershell_standin.exe" "$system32/WindowsPowerShell/v1.0/powershell.exe"

winpath() { printf 'Z:%s' "${1//\//\\}"; }
status=0
wine "$build/cross/road_checks.exe" "$(winpath "$build/cross/indesign_standin.exe")" \
  "$(winpath "$repo/tests/fixtures/road")" </dev/null || status=1

# The same road through Quirewell.exe's window (Qt for Windows from the cache).
echo "-- Quirewell.exe driven by hand"
bash "$repo/scripts/build_windows.sh" "$build/program" --for-tests >/dev/null
python3 "$repo/tests/windows/road/road_by_hand.py" "$build/program/dist" "$build/cross/indesign_standin.exe" \
  "$build/cross/clipboard_text.exe" "$repo/tests/fixtures/road" "$build/by-hand" </dev/null || status=1
exit $status
