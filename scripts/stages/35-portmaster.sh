#!/usr/bin/env bash
# The PortMaster port for today's ARM handhelds: makes
# build/dist/portmaster/tessarine.zip and the submission's folder
# build/dist/portmaster/ports/tessarine/ from the arm64 bundle
# (scripts/portmaster.sh), then checks them in build-portmaster/: their
# files and port.json, the launcher on its own (tests/portmaster/launcher.sh),
# and the port started as a firmware starts it on a simulated device under
# qemu-aarch64 whose root has no C library of its own
# (tests/portmaster/device.sh). Screenshots and memory notes of the device go
# to build/dist/portmaster/screens/.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
start=$SECONDS

[ -f build/CMakeCache.txt ] || bash scripts/setup.sh
# The simulated device's tools: the emulator, the cross compiler for the
# virtual pad, pgrep for the gptokeyb stub, file for the host check.
bash scripts/install_packages.sh qemu-user gcc-aarch64-linux-gnu procps file
# The arm64 bundle: the arm64 stage's build brought up to date, or made.
if [ -f build-arm64/CMakeCache.txt ]; then
  cmake --build build -j"$(nproc)" >/dev/null
  cmake --build build-arm64 -j"$(nproc)" --target device_bundle >/dev/null
else
  TESS_ARM_BUILD_ONLY=1 bash scripts/arm_stage.sh arm64
fi
# The port's screenshot comes from the real-window test's handheld run.
if [ ! -f build/screens/handheld/play.png ]; then
  (cd build && TESS_WINDOW_PROFILES=handheld ctest -R '^real_window$' --output-on-failure >/dev/null)
fi
zip=$(bash scripts/portmaster.sh | tail -n 1)
echo "--- portmaster: the zip is ready after $(( SECONDS - start )) s"

packages="${XDG_CACHE_HOME:-$HOME/.cache}/tessarine/portmaster-arm64/root"
cmake -S tests/portmaster -B build-portmaster -DPORT_ZIP="$zip" \
  -DPORT_FOLDER="$(dirname "$zip")/ports/tessarine" -DPACKAGE_ROOT="$packages" \
  -DSCREENS_DIR="$root/build/dist/portmaster" >/dev/null
status=0
(cd build-portmaster && ctest --output-on-failure -j"$(nproc)") || status=$?
echo "--- portmaster: zip $(stat -c %s "$zip") bytes; the stage took $(( SECONDS - start )) s"
exit "$status"
