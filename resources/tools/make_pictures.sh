#!/bin/sh
# Redraws resources/images/*.png: the logo at 48, 96 and 144 pixels and the
# about backdrop at 300x200, 600x400 and 900x600.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$here" -B "$work" -G Ninja >/dev/null
cmake --build "$work" >/dev/null
QT_QPA_PLATFORM=offscreen "$work/make_pictures" "$here/../images"
