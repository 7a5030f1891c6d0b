#!/usr/bin/env bash
# The Debian package: builds the .deb in build-package/ (reusing the generated
# content of the host build in build/), then checks it with CTest there: its
# control fields and files, lintian, the desktop entry, the AppStream
# metadata, and an install, a played level and a purge in a clean Debian 12
# root made by mmdebstrap.
set -euo pipefail
cd "$(dirname "$0")/../.."
start=$(date +%s)

tools=(lintian desktop-file-utils appstream mmdebstrap dpkg-dev file)
bash scripts/install_packages.sh "${tools[@]}"

content=()
[ -d build/gen/common ] && [ -d build/gen/desktop ] && content=(TESS_CONTENT_DIR=build/gen)
env "${content[@]}" bash scripts/package.sh
echo "package built in $(( $(date +%s) - start )) s"

cd build-package
status=0
ctest -V || status=$?
echo "package stage: $(( $(date +%s) - start )) s"
exit "$status"
