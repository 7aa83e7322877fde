#!/usr/bin/env bash
# Installs the Debian packages of one set, skipping those present.
# Usage: deps.sh [start|windows|test] [more packages...]
#   start:   what building and running the program needs, and ImageMagick for
#            the screenshot command that the start command prints;
#   windows: that and the mingw-w64 cross compiler (scripts/build_windows.sh);
#   test (the default): that and everything the tests need (the test command).
set -euo pipefail
set_name="test"
case "${1:-}" in
  start|windows|test) set_name="$1"; shift ;;
esac
# The program: compiler, Qt (Qml runs the simulated InDesign's scripts), Qt's
# Japanese texts, Xvfb for a machine without a display, and a Japanese font.
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-declarative-dev qt6-qpa-plugins libgl-dev
      qt6-translations-l10n xvfb fonts-ipafont-gothic imagemagick)
# The Windows cross-build: mingw-w64, and dpkg-dev for Debian's qtbase source.
if [ "$set_name" != start ]; then
  pkgs+=(g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev)
fi
if [ "$set_name" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev googletest libbenchmark-dev xauth python3 openssl)
  # The Windows sources' checks and Quirewell.exe run under Wine.
  pkgs+=(wine64 wine xdotool x11-utils)
fi
pkgs+=("$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
