#!/usr/bin/env bash
# Builds Quirewell.exe for 64-bit Windows here on Linux: a static Qt for
# mingw-w64 from Debian's qtbase source (cached, built once per machine), then
# the program against it. Installs the cross compiler first when it is missing.
# Usage: build_windows.sh [BUILD_DIR] [--for-tests] (default build-win).
# The result is BUILD_DIR/dist: Quirewell.exe with its images folder, which is
# all a Windows machine needs. --for-tests builds the copy that the Wine tests
# start: its server is a closed port on the loopback (QUIREWELL_TEST_SERVER in
# CMakeLists.txt), so that nothing it asks leaves the machine.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$repo/build-win"
server=()
for arg in "$@"; do
  case "$arg" in
    --for-tests) server=(-DQUIREWELL_SERVER=127.0.0.1:9) ;;
    -*) echo "usage: build_windows.sh [BUILD_DIR] [--for-tests]" >&2; exit 2 ;;
    *) build="$arg" ;;
  esac
done
mkdir -p "$build"
build="$(cd "$build" && pwd)"
# A folder that once held the test copy builds the shipped one with the default server again.
if ((${#server[@]} == 0)) && grep -qx 'QUIREWELL_SERVER:STRING=127.0.0.1:9' "$build/CMakeCache.txt" 2>/dev/null; then
  server=(-UQUIREWELL_SERVER)
fi

bash "$repo/scripts/deps.sh" windows >&2
qt="$(bash "$repo/scripts/build_qt_windows.sh" | tail -n 1)"
"$qt/bin/qt-cmake" -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${server[@]}" \
  --no-warn-unused-cli >/dev/null
cmake --build "$build" --target quirewell

rm -rf "$build/dist"
mkdir -p "$build/dist/images"
cp "$build/Quirewell.exe" "$build/dist/"
x86_64-w64-mingw32-strip "$build/dist/Quirewell.exe"
cp "$build"/images/*.png "$build/dist/images/"
echo "$build/dist/Quirewell.exe"
