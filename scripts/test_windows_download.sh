#!/usr/bin/env bash
# The desktop download on Windows: builds the program's download code with the
# static Qt for Windows into a console check program and runs it under Wine,
# in a prefix of its own, against the loopback HTTPS test server run here.
# Usage: test_windows_download.sh BUILD_DIR (CTest passes a folder in its build tree).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: test_windows_download.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"

for tool in x86_64-w64-mingw32-g++-posix python3 openssl; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done

qt="$(bash "$repo/scripts/build_qt_windows.sh" | tail -n 1)"
"$qt/bin/qt-cmake" -S "$repo/tests/windows/download" -B "$build/checks" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/checks"

# A certificate of this run for the server; the check program trusts it.
server="$build/server"
rm -rf "$server" "$build/work"
mkdir -p "$server" "$build/work"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$server/key.pem" -out "$server/cert.pem" \
  -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:localhost 2>/dev/null

# A console program: Wine's null display driver, no X.
. "$repo/scripts/wine_session.sh"
wine_session headless "$build/wineprefix"
# Windows hides no file for a leading dot in its name; Wine does unless told.
wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null 2>&1 ||
  { echo "could not make Wine show dot files" >&2; exit 1; }

# The server stops when its input closes; it is also ended by its id when
# this script exits, before the Wine session is.
coproc SERVER { exec python3 "$repo/tests/update/https_test_server.py" --cert "$server/cert.pem" \
  --key "$server/key.pem" --dir "$server" --lifetime 900; }
server_pid=$SERVER_PID
end_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
trap 'end_server; _wine_session_end' EXIT
port=""
read -r -t 30 word port <&"${SERVER[0]}" || true
[ "${word:-}" = PORT ] && [ -n "$port" ] || { echo "the test server did not start" >&2; exit 1; }

winpath() { printf 'Z:%s' "${1//\//\\}"; }
wine "$build/checks/download_checks.exe" "$port" "$(winpath "$server/cert.pem")" \
  "$(winpath "$server")" "$(winpath "$build/work")" </dev/null
