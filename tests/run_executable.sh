#!/usr/bin/env bash
# The shipped executable of each profile starts from its dist folder under the
# dummy drivers and keeps running its loop until stopped; without a display
# (or with a video driver that is not there) it ends at once with the mode
# message and status 0. TESS_RUN_PREFIX (split into words) starts it through
# an emulator in a cross build.
set -u
build="$1"
fail=0
work=""
trap '[ -n "$work" ] && rm -rf "$work"' EXIT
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
  work=""
done
# No display: an X driver pointed at a display nobody serves, and a driver
# that does not exist.
for setting in "x11 :199" "nosuchdriver :0"; do
  read -r driver display <<<"$setting"
  work=$(mktemp -d)
  cp -r "$build/dist/desktop/." "$work/"
  (cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=$driver SDL_AUDIODRIVER=dummy \
    timeout -k 2 10 ${TESS_RUN_PREFIX:-} ./tessarine 2>"$work/stderr.txt")
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "no display ($driver): status $status, not 0"
    cat "$work/stderr.txt"
    fail=1
  elif ! grep -q "^Couldn't set 800x600x16 video mode: " "$work/stderr.txt"; then
    echo "no display ($driver): no mode message:"
    cat "$work/stderr.txt"
    fail=1
  else
    echo "no display ($driver): mode message, status 0"
  fi
  rm -rf "$work"
  work=""
done
exit $fail
