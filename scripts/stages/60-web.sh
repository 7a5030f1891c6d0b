#!/usr/bin/env bash
# The web stage: builds the page (build-web/, leaving build/dist/web/ and its
# .tar.gz), then plays it in Debian's headless Chromium through the DevTools
# protocol: the browser checks of tests/web/, run by CTest in build-web/.
# The native desktop screens they compare with come from the real-window test
# of the native build (build/screens/desktop/), made here when missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc)

clock() { echo "--- web: $1 took $(( SECONDS - $2 )) s"; }

start=$SECONDS
bash scripts/install_packages.sh chromium imagemagick
bash scripts/web_build.sh
[ -f build/dist/web/index.html ] && [ -f build/dist/web.tar.gz ] ||
  { echo "--- web: the build left no page in build/dist/web/ or no web.tar.gz"; exit 1; }
clock "build" "$start"

if [ ! -f build/screens/desktop/menu.png ] || [ ! -f build/screens/desktop/play.png ]; then
  (cd build && TESS_WINDOW_PROFILES=desktop ctest -R '^real_window$' --output-on-failure >/dev/null) ||
    echo "--- web: the real-window test failed; the screen checks will say what is missing"
fi

start=$SECONDS
cd build-web
status=0
# Two browsers at once at most: each is a few processes of its own.
ctest --output-on-failure -j"$(( jobs < 2 ? jobs : 2 ))" "$@" || status=$?
clock "browser checks" "$start"
exit $status
