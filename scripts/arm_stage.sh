#!/usr/bin/env bash
# One ARM stage of the test command: prepares the cross build (compiler,
# emulator, sysroot), configures build-<arch>/ with cmake/toolchain-<arch>.cmake,
# builds everything, and runs the whole CTest suite there, every test
# program under the emulator. The content (pictures, music, levels) of the
# native build in build/ is reused, so the host's tools never run emulated.
# The device bundle goes to build/dist/handheld-<arch>/ and its .tar.gz.
#
# Usage: scripts/arm_stage.sh <armel|arm64> [ctest options...]
# TESS_ARM_BUILD_ONLY=1 stops after the build (the bundle is made then).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
arch=$1
shift
jobs=$(nproc)

clock() { echo "--- $arch: $1 took $(( SECONDS - $2 )) s"; }

start=$SECONDS
bash scripts/setup_arm.sh "$arch"
clock "setup" "$start"

build=build-$arch
args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake"
      -DCMAKE_BUILD_TYPE=RelWithDebInfo
      -DTESS_BUNDLE_DIR="$root/build/dist")
command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ -f build/CMakeCache.txt ]; then
  # The native content, brought up to date (nothing to do after setup.sh).
  cmake --build build -j"$jobs" >/dev/null
  args+=(-DTESS_HOST_GEN_DIR="$root/build/gen")
else
  echo "--- $arch: no native build in build/: the content is made by the ARM tools under the emulator"
fi
mkdir -p build/dist

start=$SECONDS
cmake -S . -B "$build" "${args[@]}" >/dev/null
cmake --build "$build" -j"$jobs"
clock "build" "$start"
[ -z "${TESS_ARM_BUILD_ONLY:-}" ] || exit 0

start=$SECONDS
cd "$build"
status=0
ctest --output-on-failure -j"$jobs" "$@" || status=$?
clock "tests" "$start"
exit $status
