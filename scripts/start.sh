#!/usr/bin/env bash
# Builds Quirewell and starts it against the simulated InDesign (demo scenario).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target quirewell
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting under Xvfb." >&2
  exec xvfb-run -a ./build/quirewell
fi
exec ./build/quirewell
