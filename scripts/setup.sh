#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12), then configures and
# builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev libmikmod-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-pil python3-numpy fonts-dejavu-core
  xvfb xdotool imagemagick x11-utils sox xmp openmpt123 ccache
)

bash scripts/install_packages.sh "${packages[@]}"

# ccache keeps rebuilds (and the other build folders' shared sources) cheap.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build -j"$(nproc)"
