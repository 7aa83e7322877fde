#!/usr/bin/env bash
# Builds Quirewell and starts it against the simulated InDesign (demo scenario).
# Installs only what the program needs, and ImageMagick for the screenshot
# command it prints; the test command installs the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh start
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target quirewell
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/quirewell
fi

# No display: a virtual one of our own, ended with the program. It runs in a
# session of its own, out of Ctrl+C's reach: the program must close its
# windows before the display goes.
displayfile="$(mktemp)"
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
stop_xvfb() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$displayfile"
}
trap stop_xvfb EXIT
until [ -s "$displayfile" ]; do
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start." >&2; exit 1; }
  sleep 0.1
done
display=":$(head -n 1 "$displayfile")"
cat >&2 <<MSG
No display: starting under Xvfb on display $display.
  To see the window:  import -display $display -window root shot.png
  The simulated InDesign's files: ${QUIREWELL_SIM_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/quirewell-sim}
  To stop: Ctrl+C.
MSG
# Ctrl+C reaches the program, which ends cleanly; this script then ends Xvfb.
trap ':' INT
status=0
DISPLAY="$display" ./build/quirewell || status=$?
echo "Stopped." >&2
exit "$status"
