#!/usr/bin/env bash
# Cross-compiles the Windows sources, the resource script and the checks
# program with mingw-w64, then runs the checks under Wine in a prefix of their
# own. Usage: test_windows.sh BUILD_DIR (CTest passes a folder in its build tree).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: test_windows.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres wine wineserver; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done

cmake -S "$repo/tests/windows/cross" -B "$build/cross" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build/cross"

export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers: nothing here needs .NET or HTML.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Our own wineserver only: never end one that another prefix is using.
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
if [ ! -f "$WINEPREFIX/.quirewell-ready" ]; then
  rm -rf "$WINEPREFIX"
  echo "Making the Wine prefix (first run only)..."
  wine wineboot --init >/dev/null 2>&1
  # The null display driver: real windows without an X server.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.quirewell-ready"
fi
wine "$build/cross/windows_checks.exe" </dev/null
