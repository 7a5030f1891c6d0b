#!/usr/bin/env bash
# The host suite once more on sdl12-compat (not yet a stage: some tests fail there), the SDL 1.2 of Debian 13 and of
# handheld firmware: Debian's libsdl1.2-compat is unpacked into
# build-sdl12-compat/ and put first on the library path, so the host build's
# programs run on it over SDL2 (whose dummy drivers the tests choose, as they
# do SDL 1.2's). Everything that passes on SDL 1.2 must pass here.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

bash scripts/install_packages.sh libsdl2-2.0-0
[ -f build/CMakeCache.txt ] || bash scripts/setup.sh
cmake --build build -j"$(nproc)" >/dev/null

folder=$PWD/build-sdl12-compat
rm -rf "$folder"
mkdir -p "$folder/deb"
(cd "$folder/deb" && apt-get download -q libsdl1.2-compat 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
dpkg-deb -x "$folder"/deb/libsdl1.2-compat_*.deb "$folder/root"
lib=$(find "$folder/root" -name 'libSDL-1.2.so.0' -printf '%h\n' | head -n 1)
[ -n "$lib" ] || { echo "libsdl1.2-compat holds no libSDL-1.2.so.0" >&2; exit 1; }
export LD_LIBRARY_PATH="$lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# The pad test then insists that it runs on sdl12-compat.
export TESS_EXPECT_SDL12_COMPAT=1
echo "sdl12-compat from $lib; ready in $(( $(date +%s) - start )) s"

cd build
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
echo "sdl12-compat stage: $(( $(date +%s) - start )) s"
exit "$status"
