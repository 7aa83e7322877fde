#!/usr/bin/env bash
# Makes quirewell.ico from the largest logo picture: one icon group of seven
# images, 48, 32 and 16 pixels in 256 colours, then 256, 48, 32 and 16 pixels
# in 32-bit colour. Run again whenever the logo changes, and commit the result.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
images="$here/../images"
# The logo comes at 1x, 2x and 3x (QRWL48*.png); the largest one has the most detail.
logo="$(ls -S "$images"/QRWL48*.png 2>/dev/null | head -n1 || true)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

if [ -z "$logo" ]; then
  # No logo yet: a plain mark so the executable still has an icon.
  logo="$tmp/logo.png"
  convert -size 512x512 xc:none -fill '#1b4f8a' -draw 'roundrectangle 24,24 488,488 72,72' \
    -stroke white -strokewidth 36 -fill none -draw 'circle 256,256 256,120' \
    -draw 'line 330,330 430,430' "$logo"
fi

frames=()
for size in 48 32 16; do
  convert "$logo" -background none -resize "${size}x${size}" -gravity center -extent "${size}x${size}" \
    +dither -colors 256 -type Palette -depth 8 "PNG8:$tmp/p$size.png"
  frames+=("$tmp/p$size.png")
done
for size in 256 48 32 16; do
  convert "$logo" -background none -resize "${size}x${size}" -gravity center -extent "${size}x${size}" \
    "PNG32:$tmp/t$size.png"
  frames+=("$tmp/t$size.png")
done
# ImageMagick writes the palette pictures as 8-bit images and the others as 32-bit ones.
convert "${frames[@]}" "$here/quirewell.ico"
