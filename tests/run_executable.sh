#!/usr/bin/env bash
# The shipped executable of each profile starts from its dist folder under the
# dummy drivers and keeps running its loop until stopped.
set -u
build="$1"
fail=0
work=""
trap '[ -n "$work" ] && rm -rf "$work"' EXIT
for profile in desktop handheld; do
  work=$(mktemp -d)
  cp -r "$build/dist/$profile/." "$work/"
  rm -f "$work/media/opt.tll" "$work/media/cont.tll"
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 2 3 ./tessarine 2>"$work/stderr.txt")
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
exit $fail
