#!/usr/bin/env bash
# The shipped executable of each profile starts from its dist folder under the
# dummy drivers and keeps running its loop until stopped. TESS_RUN_PREFIX
# (split into words) starts it through an emulator in a cross build.
set -u
build="$1"
fail=0
for profile in desktop handheld; do
  work=$(mktemp -d)
  cp -r "$build/dist/$profile/." "$work/"
  rm -f "$work/media/opt.tll" "$work/media/cont.tll"
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 2 3 ${TESS_RUN_PREFIX:-} ./tessarine 2>"$work/stderr.txt")
  status=$?
  if [ "$status" -ne 124 ]; then
    echo "$profile: the game ended by itself with status $status"
    cat "$work/stderr.txt"
    fail=1
  elif grep -v "^forced 16 bpp mode$" "$work/stderr.txt" | grep -q .; then
    echo "$profile: unexpected messages:"
    cat "$work/stderr.txt"
    fail=1
  else
    echo "$profile: ran until stopped, no messages"
  fi
  rm -rf "$work"
done
exit $fail
