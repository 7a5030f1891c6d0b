#!/usr/bin/env bash
# Builds the Debian package of the installed game (desktop profile) into
# build-package/: installs what the build needs (Debian 12), configures an
# installed build under /usr, builds it and runs CPack. Prints the package's
# path. TESS_CONTENT_DIR=<folder> installs the generated content of another
# build (its gen/ folder) instead of generating it again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config dpkg-dev file
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev libmikmod-dev
  python3 python3-pil python3-numpy fonts-dejavu-core
)
bash scripts/install_packages.sh "${packages[@]}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
content="${TESS_CONTENT_DIR:-}"
[ -z "$content" ] || content=$(cd "$content" && pwd)
cmake -S . -B build-package -DTESS_INSTALLED=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_BUILD_TYPE=None -DTESS_CONTENT_DIR="$content" "${launcher[@]}" >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
ls "$(pwd)"/build-package/tessarine_*.deb
