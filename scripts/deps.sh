#!/usr/bin/env bash
# Installs the Debian packages of one set, skipping those present.
# Usage: deps.sh [start|test] [more packages...]
#   start: what building and running the program needs (the start command);
#   test (the default): that and everything the tests and the Windows
#          cross-build need (the test command).
set -euo pipefail
set_name="test"
case "${1:-}" in
  start|test) set_name="$1"; shift ;;
esac
# The program: compiler, Qt (Qml runs the simulated InDesign's scripts), Qt's
# Japanese texts, Xvfb for a machine without a display, and a Japanese font.
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-declarative-dev qt6-qpa-plugins libgl-dev
      qt6-translations-l10n xvfb fonts-ipafont-gothic)
if [ "$set_name" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev googletest libbenchmark-dev
         xauth imagemagick python3 openssl)
  # The Windows sources are cross-compiled and their checks run under Wine.
  pkgs+=(g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 wine xdotool x11-utils dpkg-dev)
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
