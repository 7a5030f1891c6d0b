#!/usr/bin/env bash
# Screenshots of the running game in a real window on a virtual X display:
# the title menu, the three help pages, options, credits, the new-game
# question, a level's intro, play, the restart question and the lost-level
# picture, as a player reaches them with the keyboard; then the first level of
# every later group, continued from a saved game; level 1 walked into a dead
# end (the lost-level picture) and level 80 solved (the end sequence).
# Usage: tools/gfx/screenshots.sh <dist folder of a profile> <output folder> [display]
set -euo pipefail
dist=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
display=${3:-:97}
profile=$(basename "$dist")
read -r _ _ width height < "$dist/media/config.tll"

game=$(mktemp -d "${TMPDIR:-/tmp}/tess-shots-XXXXXX")
cp -r "$dist/." "$game/"
rm -f "$game/media/opt.tll" "$game/media/cont.tll"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$game"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1
start() {
  (cd "$game" && SDL_AUDIODRIVER=dummy exec ./tessarine) &
  pid=$!
  window=$(xdotool search --sync --name Tessarine | head -1)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}
start

shot() {  # name
  import -window root -crop "${width}x${height}+0+0" +repage "$out/${profile}_$1.png"
}
key() {   # key [count]
  for _ in $(seq "${2:-1}"); do
    xdotool key --delay 120 "$1"
    sleep 0.25
  done
}

walk() {  # steps as R L U D letters, one step at a time
  local s
  for s in $(echo "$1" | fold -w1); do
    case $s in R) xdotool key Right ;; L) xdotool key Left ;; U) xdotool key Up ;; D) xdotool key Down ;; esac
    sleep 0.7
  done
}
continue_level() {  # level
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$1" > "$game/media/cont.tll"
  start
  sleep 4; key Down; key Return; sleep 2; key space; sleep 3.5
}

sleep 4;   shot menu
key Down 2; key Return; sleep 2.5; shot help1
key space; sleep 2;   shot help2
key space; sleep 2;   shot help3
key space; sleep 3
key Down 3; key Return; sleep 3; shot options
key Down 3; key Return; sleep 3
key Down 4; key Return; sleep 2.5; shot credits
key space; sleep 3
key Return; sleep 2;  shot level
key space; sleep 3.5; shot play
key Right; sleep 1;   shot step
key r;     sleep 1;   shot question
key Right; key Return; sleep 1
for k in Up Left Down Right Up Left Down Right; do key "$k"; done
sleep 2;   shot after_steps
for level in 11 21 31 41 51 61 71; do
  continue_level "$level"; shot "level$level"
done
continue_level 1
walk RUULULL; sleep 1.5; shot bad
solution=$(awk '/^level 80$/ {getline; print $2}' "$(dirname "$0")/../../content/levels/levels.txt")
continue_level 80
walk "$solution"; sleep 1.2; shot end1
sleep 1.6; shot end3
key space; sleep 1.6; shot end4
echo "screenshots of $profile in $out"
