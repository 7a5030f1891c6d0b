#!/usr/bin/env bash
# Builds the web page into build/dist/web/ (and build/dist/web.tar.gz): the
# native build in build/ first (its content is reused), then emscripten into
# build-web/. Installs emscripten and the page's npm packages when missing.
# Usage: scripts/web_build.sh   (after scripts/setup.sh, or it runs it)
# A second copy of the page (the web stage's check that it builds the same
# anywhere) can take the native content and the npm packages of another
# checkout: TESS_NATIVE_GEN=<native build>/gen, TESS_WEB_MODULES=<its web/>.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

gen=${TESS_NATIVE_GEN:-$root/build/gen}
if [ -z "${TESS_NATIVE_GEN:-}" ]; then
  [ -f build/CMakeCache.txt ] || bash scripts/setup.sh
  cmake --build build -j"$jobs" >/dev/null
fi
bash scripts/install_packages.sh emscripten nodejs
command -v npm >/dev/null || bash scripts/install_packages.sh npm
# emcc finds its own JavaScript modules through Debian's node folder.
export NODE_PATH=/usr/share/nodejs
modules=${TESS_WEB_MODULES:-$root/web}
[ -n "${TESS_WEB_MODULES:-}" ] ||
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

args=(-DCMAKE_BUILD_TYPE=Release -DTESS_HOST_GEN_DIR="$gen"
      -DTESS_WEB_DIST="$root/build/dist/web" -DTESS_WEB_MODULES="$modules")
command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B build-web "${args[@]}" >/dev/null
cmake --build build-web -j"$jobs"
