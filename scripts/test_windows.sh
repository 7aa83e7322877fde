#!/usr/bin/env bash
# Cross-compiles the Windows sources, the resource script and the checks
# program with mingw-w64, then runs the checks under Wine in a prefix of their
# own. Usage: test_windows.sh BUILD_DIR (CTest passes a folder in its build tree).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: test_windows.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done

cmake -S "$repo/tests/windows/cross" -B "$build/cross" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/cross"

. "$repo/scripts/wine_session.sh"
wine_session headless "$build/wineprefix"
wine "$build/cross/windows_checks.exe" </dev/null
