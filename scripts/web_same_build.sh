#!/usr/bin/env bash
# Checks that the page builds the same in any folder: builds it again from a
# copy of the checkout (the files git knows, as a fresh clone has them) with
# a copy of the native content, both in a temporary folder, and compares the
# page with build/dist/web/ byte for byte. Fails on a file that differs or
# on a page file that names a folder of either build.
# Usage: scripts/web_same_build.sh   (after scripts/web_build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
page=$root/build/dist/web
[ -f "$page/index.html" ] || { echo "web_same_build: no page in $page (run scripts/web_build.sh)"; exit 1; }

other=$(mktemp -d "${TMPDIR:-/tmp}/web-again-XXXXXX")
trap 'rm -rf "$other"' EXIT
mkdir "$other/src"
# (A file deleted but not yet committed is passed over.)
git ls-files -z --cached --others --exclude-standard |
  tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -C "$other/src" -xf -
cp -r build/gen "$other/gen"
TESS_NATIVE_GEN=$other/gen TESS_WEB_MODULES=$root/web \
  bash "$other/src/scripts/web_build.sh" >"$other/build.log" 2>&1 ||
  { cat "$other/build.log"; echo "web_same_build: the second build failed"; exit 1; }
again=$other/src/build/dist/web

status=0
if ! diff -rq "$page" "$again"; then
  echo "web_same_build: the page built in $other/src differs from build/dist/web/"
  status=1
fi
# The folders a build could name: the checkouts, their build folders and the
# native content.
leaks=$(grep -rlF -e "$root" -e "$other" "$page" "$again" || true)
if [ -n "$leaks" ]; then
  echo "web_same_build: page files that name a build's folder:"
  echo "$leaks"
  status=1
fi
[ $status -ne 0 ] || echo "web_same_build: the page built in another folder is the same, $(find "$page" -type f | wc -l) files"
exit $status
