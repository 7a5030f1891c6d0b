#!/usr/bin/env bash
# The shipped executable of each profile starts from its dist folder under the
# dummy drivers and keeps running its loop until stopped, also when a menu
# hands it arguments it does not know; a start that fails (no display, a
# video driver that is not there, no picture directory) ends at once with its
# message and status 1. TESS_RUN_PREFIX (split into words) starts it through
# an emulator in a cross build.
set -u
build="$1"
fail=0
work=""
trap '[ -n "$work" ] && rm -rf "$work"' EXIT
# Each case: the profile, then the arguments given to the game.
for case in "desktop" "handheld" "handheld x --fullscreen"; do
  read -r profile args <<<"$case"
  work=$(mktemp -d)
  cp -r "$build/dist/$profile/." "$work/"
  rm -f "$work/media/opt.tll" "$work/media/cont.tll"
  (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 2 3 ${TESS_RUN_PREFIX:-} ./tessarine $args 2>"$work/stderr.txt")
  status=$?
  if [ "$status" -ne 124 ]; then
    echo "$case: the game ended by itself with status $status"
    cat "$work/stderr.txt"
    fail=1
  elif grep -v "^forced 16 bpp mode$" "$work/stderr.txt" | grep -q .; then
    echo "$case: unexpected messages:"
    cat "$work/stderr.txt"
    fail=1
  else
    echo "$case: ran until stopped, no messages"
  fi
  rm -rf "$work"
  work=""
done
# Failed starts: an X driver pointed at a display nobody serves, a driver that
# does not exist, and a media folder without its picture directory. Each case:
# the video driver, the display, the file taken away ("-": none), the message.
while IFS='|' read -r driver display missing message; do
  work=$(mktemp -d)
  cp -r "$build/dist/desktop/." "$work/"
  [ "$missing" = "-" ] || rm -f "$work/media/$missing"
  (cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=$driver SDL_AUDIODRIVER=dummy \
    timeout -k 2 10 ${TESS_RUN_PREFIX:-} ./tessarine 2>"$work/stderr.txt")
  status=$?
  what=$driver
  [ "$missing" = "-" ] || what="no $missing"
  if [ "$status" -ne 1 ]; then
    echo "failed start ($what): status $status, not 1"
    cat "$work/stderr.txt"
    fail=1
  elif ! grep -q "^$message" "$work/stderr.txt"; then
    echo "failed start ($what): no message '$message':"
    cat "$work/stderr.txt"
    fail=1
  else
    echo "failed start ($what): message, status 1"
  fi
  rm -rf "$work"
  work=""
done <<'EOF'
x11|:199|-|Couldn't set 800x600x16 video mode: 
nosuchdriver|:0|-|Couldn't set 800x600x16 video mode: 
dummy|:0|gfx.def|Couldn't load media/gfx.def$
EOF
exit $fail
