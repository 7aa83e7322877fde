#!/usr/bin/env bash
# Builds Quirewell and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
# Quirewell.exe for the Wine tests: Qt for Windows comes from the cache, or is
# built once (about 5 minutes) before the tests start competing for the cores.
bash scripts/build_windows.sh build/windows-exe/program --for-tests >/dev/null
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
