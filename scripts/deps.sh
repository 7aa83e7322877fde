#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping those present.
set -euo pipefail
pkgs=(cmake ninja-build g++ qt6-base-dev qt6-declarative-dev libgl-dev
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      xvfb xauth imagemagick fonts-ipafont-gothic python3 openssl)
# The Windows sources are cross-compiled and their checks run under Wine.
pkgs+=(g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 wine xdotool x11-utils dpkg-dev)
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
