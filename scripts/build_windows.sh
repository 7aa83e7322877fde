#!/usr/bin/env bash
# Builds Quirewell.exe for 64-bit Windows here on Linux: a static Qt for
# mingw-w64 from Debian's qtbase source (cached, built once per machine), then
# the program against it. Usage: build_windows.sh [BUILD_DIR] (default build-win).
# The result is BUILD_DIR/dist: Quirewell.exe with its images folder, which is
# all a Windows machine needs.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build-win}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

qt="$(bash "$repo/scripts/build_qt_windows.sh" | tail -n 1)"
"$qt/bin/qt-cmake" -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli >/dev/null
cmake --build "$build" --target quirewell

rm -rf "$build/dist"
mkdir -p "$build/dist/images"
cp "$build/Quirewell.exe" "$build/dist/"
x86_64-w64-mingw32-strip "$build/dist/Quirewell.exe"
cp "$build"/images/*.png "$build/dist/images/"
echo "$build/dist/Quirewell.exe"
