#!/usr/bin/env bash
# Makes a static Qt for x86_64-w64-mingw32 (Core, Gui, Widgets, Network, Xml)
# from Debian's own qtbase source, the same version as the host's Qt, and
# prints its install prefix on the last line of standard output.
#
# The result is cached outside the work tree, keyed by the source version, the
# configure options, the compiler and the toolchain file, so a clean clone on the same machine
# reuses it at once and a fresh machine builds it once (about 5 minutes on 8
# cores). The system's apt configuration is left untouched: the source comes
# through a deb-src list made in the cache from the machine's own apt sources.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/quirewell"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"

for tool in x86_64-w64-mingw32-g++-posix dpkg-source cmake ninja flock; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done

qt_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
options=(-xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
  -static -static-runtime -release -nomake tests -nomake examples
  -no-opengl -no-dbus -no-icu -no-pkg-config -schannel -no-openssl
  -qt-zlib -qt-pcre -qt-harfbuzz -qt-libpng -no-libjpeg -qt-doubleconversion
  -no-freetype -no-feature-sql -no-feature-testlib -no-feature-concurrent
  -no-feature-printsupport -no-feature-vulkan -no-feature-tabletevent
  -no-feature-direct2d -no-feature-directwrite3 -no-feature-zstd)
compiler="$(x86_64-w64-mingw32-g++-posix --version | head -n 1)"
key="$(printf '%s\n' "$qt_version" "${options[*]}" "$compiler" "$(cat "$toolchain")" | sha256sum | cut -c1-16)"
prefix="$cache_root/qt-win-$key"
# Qt's own toolchain file loads the one Qt was configured with, by its path:
# a copy kept with the cached Qt, so that the Qt outlives the checkout that built it.
cached_toolchain="$prefix/toolchain/mingw-w64-x86_64.cmake"

mkdir -p "$cache_root"
exec 9>"$cache_root/qt-win.lock"
# One build at a time; a second caller waits and then reuses it.
if ! flock -n 9; then
  echo "Waiting for another build of Qt for Windows to finish (it takes about 5 minutes;" \
    "lock $cache_root/qt-win.lock)..." >&2
  flock 9
  echo "The other build of Qt for Windows has finished." >&2
fi
if [ -f "$prefix/.complete" ] && [ -f "$cached_toolchain" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/qt-win-work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/parts" "$work/src" "$(dirname "$cached_toolchain")"
cp "$toolchain" "$cached_toolchain"

# deb-src lines with the URIs, suites and components of the machine's deb sources.
srclist="$work/apt/sources.list"
: >"$srclist"
python3 - "$srclist" <<'PY'
import glob, re, sys
out = []
def add(uri, suites, comps, signed):
    opt = f" [signed-by={signed}]" if signed else ""
    for s in suites:
        line = f"deb-src{opt} {uri} {s} {' '.join(comps)}"
        if line not in out:
            out.append(line)
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        for raw in open(path, encoding="utf-8"):
            line = raw.split("#", 1)[0].strip()
            m = re.match(r"deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)", line)
            if not m:
                continue
            signed = re.search(r"signed-by=(\S+?)[\s\]]", m.group(1) or "")
            add(m.group(2), [m.group(3)], m.group(4).split(), signed.group(1) if signed else "")
    except OSError:
        pass
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path, encoding="utf-8").read()):
        fields = {}
        for raw in stanza.splitlines():
            if raw.startswith("#") or ":" not in raw:
                continue
            k, v = raw.split(":", 1)
            fields[k.strip().lower()] = v.strip()
        if "deb" not in fields.get("types", "").split() or fields.get("enabled", "yes") == "no":
            continue
        for uri in fields.get("uris", "").split():
            add(uri, fields.get("suites", "").split(), fields.get("components", "").split(),
                fields.get("signed-by", ""))
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
apt_opts=(-o "Dir::Etc::SourceList=$srclist" -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
echo "Fetching qtbase $qt_version source..." >&2
apt-get "${apt_opts[@]}" update -qq >&2
(cd "$work/src" && apt-get "${apt_opts[@]}" source -qq "qt6-base=$qt_version" >&2)
srcdir="$(find "$work/src" -mindepth 1 -maxdepth 1 -type d | head -n 1)"

echo "Configuring and building Qt for Windows in $work (a few minutes)..." >&2
mkdir -p "$work/build"
(cd "$work/build" &&
  "$srcdir/configure" -prefix "$prefix" -qt-host-path /usr "${options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$cached_toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2 &&
  cmake --build . --parallel >&2 &&
  cmake --install . >&2)
touch "$prefix/.complete"
rm -rf "$work"   # the build folder is over 2 GB
echo "$prefix"
