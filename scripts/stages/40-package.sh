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
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

content=()
[ -d build/gen/common ] && [ -d build/gen/desktop ] && content=(TESS_CONTENT_DIR=build/gen)
env "${content[@]}" bash scripts/package.sh
echo "package built in $(( $(date +%s) - start )) s"

cd build-package
status=0
ctest -V || status=$?
echo "package stage: $(( $(date +%s) - start )) s"
exit "$status"
