#!/usr/bin/env bash
# A Wine prefix of the test's own, and for windows an Xvfb display of its own,
# for the tests that run Windows programs under Wine. Every process started
# here is ended by its own id when the script exits: the prefix's own
# wineserver (`wineserver -k` with WINEPREFIX set ends that prefix's server
# only) and the Xvfb.
#
# Sourced by a test script (bash, set -euo pipefail):
#   . scripts/wine_session.sh
#   wine_session desktop|headless PREFIX [EXTRA_DLL_OVERRIDES]
# exports WINEPREFIX, WINEARCH, WINEDEBUG, WINEDLLOVERRIDES (and DISPLAY for a
# desktop) and takes the script's EXIT trap for the clean-up.
#   desktop   an Xvfb display, unmanaged windows, Wine's Latin fonts
#   headless  no X at all: Wine's null display driver
# Run as a command, it runs one program in such a session (for a program run
# by hand, such as bench/windows_startup.py):
#   bash scripts/wine_session.sh desktop|headless PREFIX [--dlls OVERRIDES] -- PROGRAM [ARG...]

_wine_session_lib="${BASH_SOURCE[0]}"
_wine_session_xvfb=""
_wine_session_display_file=""

# Wine's fresh prefix registers no Tahoma (Latin text would fall back to a
# serif face) and no Marlett (caption buttons would show letters).
_wine_session_fonts=(tahoma.ttf tahomabd.ttf marlett.ttf)

_wine_session_end() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$_wine_session_xvfb" ]; then
    kill "$_wine_session_xvfb" 2>/dev/null || true
    wait "$_wine_session_xvfb" 2>/dev/null || true
  fi
  if [ -n "$_wine_session_display_file" ]; then rm -f "$_wine_session_display_file"; fi
}

# An X server on a free display number: Xvfb picks it and writes it to fd 3.
_wine_session_xvfb_start() {
  _wine_session_display_file="$(mktemp)"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$_wine_session_display_file" >/dev/null 2>&1 &
  _wine_session_xvfb=$!
  local _
  for _ in $(seq 600); do
    [ -s "$_wine_session_display_file" ] && break
    kill -0 "$_wine_session_xvfb" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$_wine_session_display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(head -n1 "$_wine_session_display_file")"
  export DISPLAY
}

# The prefix is made once and kept while Wine, the set-up and this file stay the same.
_wine_session_prefix() {
  local kind="$1" key stamp="$WINEPREFIX/.quirewell-ready"
  key="$({ wine --version; echo "$kind $WINEDLLOVERRIDES"; printf '%s\n' "${_wine_session_fonts[@]}"
           cat "$_wine_session_lib"; } | sha256sum | cut -d' ' -f1)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then return 0; fi
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  echo "Making the Wine prefix $WINEPREFIX..." >&2
  wine wineboot --init >/dev/null 2>&1 || { echo "wineboot could not make $WINEPREFIX" >&2; return 1; }
  if [ "$kind" = desktop ]; then
    # Unmanaged windows: Wine draws the captions (with their icons) itself,
    # so screenshots show them without a window manager.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 ||
      { echo "could not make Wine's windows unmanaged" >&2; return 1; }
    local font
    for font in "${_wine_session_fonts[@]}"; do
      cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/$font"
    done
  else
    # The null display driver: real windows without an X server.
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
      { echo "could not choose Wine's null display driver" >&2; return 1; }
  fi
  wineserver -w
  echo "$key" >"$stamp"
}

wine_session() {
  local kind="${1:?wine_session desktop|headless PREFIX [EXTRA_DLL_OVERRIDES]}" prefix="${2:?wine_session: no prefix}"
  local extra="${3:-}" tool
  case "$kind" in desktop | headless) ;; *) echo "wine_session: desktop or headless, not $kind" >&2; return 1 ;; esac
  for tool in wine wineserver sha256sum; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; return 1; }
  done
  [ "$kind" = headless ] || command -v Xvfb >/dev/null || { echo "missing Xvfb: run scripts/deps.sh" >&2; return 1; }
  mkdir -p "$(dirname "$prefix")"
  WINEPREFIX="$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")"
  # No Mono or Gecko installers (nothing here needs .NET or HTML), and no menu
  # entries written into the user's home for the programs of a test prefix.
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${extra:+;$extra}"
  export WINEPREFIX WINEDLLOVERRIDES WINEARCH=win64 WINEDEBUG=-all
  # Qt for Windows has its own platform plugin only.
  unset QT_QPA_PLATFORM
  trap _wine_session_end EXIT
  # A signal ends the script through its EXIT trap.
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  if [ "$kind" = desktop ]; then
    _wine_session_xvfb_start
  else
    unset DISPLAY
  fi
  _wine_session_prefix "$kind"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  kind="${1:-}" prefix="${2:-}"
  shift 2 || true
  extra=""
  if [ "${1:-}" = --dlls ]; then extra="${2:?--dlls OVERRIDES}"; shift 2; fi
  if [ -z "$kind" ] || [ -z "$prefix" ] || [ "${1:-}" != -- ] || [ $# -lt 2 ]; then
    echo "usage: wine_session.sh desktop|headless PREFIX [--dlls OVERRIDES] -- PROGRAM [ARG...]" >&2
    exit 2
  fi
  shift
  wine_session "$kind" "$prefix" "$extra"
  status=0
  "$@" || status=$?
  exit "$status"
fi
