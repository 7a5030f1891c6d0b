#!/usr/bin/env bash
# The web stage: builds the page (build-web/, leaving build/dist/web/ and its
# .tar.gz), checks that a build in another folder gives the same files
# (scripts/web_same_build.sh), then plays it in Debian's headless Chromium (the DevTools
# protocol) and firefox-esr (WebDriver BiDi): the browser checks of
# tests/web/, run by CTest in build-web/.
# The native desktop screens they compare with come from the real-window test
# of the native build (build/screens/desktop/), made here when missing. Then
# Lighthouse scores the page (bench/web/lighthouse.mjs).
# Everything the stage and its browsers write for the moment goes into a
# temporary folder of its own, which must be empty when the stage ends: the
# stage names what was left there and fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=$(nproc)

# A short name: Chromium keeps a socket in it, whose path has at most 107 bytes.
# (Firefox gets a temporary folder of its own inside each check's folder.)
stage_tmp=$(mktemp -d "${TMPDIR:-/tmp}/web-XXXXXX")
export TMPDIR=$stage_tmp
check_leftovers() {
  local status=$? left
  left=$(find "$stage_tmp" -mindepth 1 -maxdepth 1)
  if [ -n "$left" ]; then
    echo "--- web: the stage left files in the temporary folder:"
    echo "$left"
    status=1
  fi
  rm -rf "$stage_tmp"
  exit "$status"
}
trap check_leftovers EXIT

clock() { echo "--- web: $1 took $(( SECONDS - $2 )) s"; }

start=$SECONDS
bash scripts/install_packages.sh chromium firefox-esr imagemagick
bash scripts/web_build.sh
[ -f build/dist/web/index.html ] && [ -f build/dist/web.tar.gz ] ||
  { echo "--- web: the build left no page in build/dist/web/ or no web.tar.gz"; exit 1; }
clock "build" "$start"
# The same page from another folder: every player's cache stays valid
# across rebuilds of one commit.
start=$SECONDS
bash scripts/web_same_build.sh
clock "second build" "$start"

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
cd ..

# Lighthouse's accessibility and best practices, as a phone and as a desktop
# opens the page. Their audits look at the page, not at timings, so a run
# scores as the last one did: the stage fails below 1.00. Only for the whole
# stage (no checks chosen by name).
if [ $# -eq 0 ]; then
  start=$SECONDS
  CHROME_PATH=/usr/bin/chromium node bench/web/lighthouse.mjs build/dist/web 18551 --require 1 ||
    status=1
  clock "Lighthouse" "$start"
fi
exit $status
