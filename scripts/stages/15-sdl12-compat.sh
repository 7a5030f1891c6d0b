#!/usr/bin/env bash
# The host suite once more on sdl12-compat, the SDL 1.2 of Debian 13 and of
# handheld firmware: Debian's libsdl1.2-compat is unpacked into
# build-sdl12-compat/ (installing it would replace the system's SDL 1.2) and
# put first on the library path, so the host build's programs run on it over
# SDL2, whose dummy drivers the tests choose as they do SDL 1.2's.
# Everything that passes on SDL 1.2 passes here. The real-window test's
# screenshots of this run go to build-sdl12-compat/screens/; build/screens/
# keeps the host run's.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
start=$SECONDS

bash scripts/install_packages.sh libsdl2-2.0-0
[ -f build/CMakeCache.txt ] || bash scripts/setup.sh
cmake --build build -j"$(nproc)" >/dev/null

folder=$root/build-sdl12-compat
mkdir -p "$folder/deb"
# The package once per version: a newer candidate replaces the kept one.
version=$(apt-cache policy libsdl1.2-compat 2>/dev/null | sed -n 's/^ *Candidate: //p')
if [ -z "$version" ] || [ "$version" = "(none)" ]; then
  # Package lists that know libsdl1.2-compat.
  if [ "$(id -u)" -eq 0 ]; then apt-get update -qq; else sudo apt-get update -qq; fi
  version=$(apt-cache policy libsdl1.2-compat | sed -n 's/^ *Candidate: //p')
fi
deb=$folder/deb/libsdl1.2-compat_${version//:/%3a}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  rm -f "$folder"/deb/*.deb
  # apt-get download writes into the working folder.
  (cd "$folder/deb" && apt-get download -q "libsdl1.2-compat=$version" 2>&1 |
    grep -v '^W: Download is performed unsandboxed' || true)
fi
[ -f "$deb" ] || { echo "libsdl1.2-compat $version could not be downloaded" >&2; exit 1; }
rm -rf "$folder/root"
dpkg-deb -x "$deb" "$folder/root"
lib=$(find "$folder/root" -name 'libSDL-1.2.so.0' -printf '%h\n' | head -n 1)
[ -n "$lib" ] || { echo "libsdl1.2-compat holds no libSDL-1.2.so.0" >&2; exit 1; }
echo "--- sdl12-compat $version from ${lib#"$root"/}; ready in $(( SECONDS - start )) s"

# The host run's screenshots stay where the README and the web stage read them.
rm -rf "$folder/screens" "$folder/screens-host"
[ -d build/screens ] && mv build/screens "$folder/screens-host"
restore_screens() {
  [ -d build/screens ] && mv build/screens "$folder/screens"
  if [ -d "$folder/screens-host" ]; then mv "$folder/screens-host" build/screens; fi
}
trap restore_screens EXIT

suite=$SECONDS
status=0
# The pad test then insists that it runs on sdl12-compat.
(cd build && LD_LIBRARY_PATH="$lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
  TESS_EXPECT_SDL12_COMPAT=1 ctest --output-on-failure -j"$(nproc)") || status=$?
echo "--- sdl12-compat: the suite took $(( SECONDS - suite )) s, the stage $(( SECONDS - start )) s"
exit "$status"
