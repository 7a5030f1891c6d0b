#!/usr/bin/env bash
# The real executable of the desktop and handheld profiles in a real X window
# (Xvfb), driven by real key presses (xdotool): menu, New game, level 1 by its
# solution, the intro of level 2 with cont.tll holding 2, both questions, a
# minimize (the ` key) with the pointer outside the window after which the keys
# still drive the game, Save & Quit, and Exit from the menu with status 0.
# The desktop profile then starts again and changes FullScreen twice: after
# each change the keys drive the menu (the pointer outside the window once it
# can leave it), and SIGTERM still ends the game. Screenshots of every stage
# go to <build>/screens/<profile>/. TESS_RUN_PREFIX (split into words) starts
# the game through an emulator in a cross build.
set -u
build="$1"
src="$2"
profiles="${TESS_WINDOW_PROFILES:-desktop handheld}"

for tool in Xvfb xdotool import convert compare xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool"; exit 1; }
done

# A free display number.
display=""
for n in $(seq 91 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
game_pid=""
work=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start"; exit 1; }

solution=$(awk '/^level 1$/ {found=1; next} found && /^solution / {print $2; exit}' \
  "$src/content/levels/levels.txt")
[ -n "$solution" ] || { echo "no stored solution for level 1"; exit 1; }

failures=0
fail() { echo "FAIL ($profile): $*"; failures=$((failures + 1)); }

key() { xdotool key --clearmodifiers "$1"; }
# A short press: long enough to be seen by one frame, short enough not to
# walk a second cell.
step_key() { xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; sleep 0.6; }

shot() {  # shot NAME: the game window as <build>/screens/<profile>/NAME.png
  local out="$shots/$1.png"
  import -window "${shot_window:-$wid}" "$out" 2>/dev/null || { fail "no screenshot $1"; return; }
  local colours
  colours=$(convert "$out" -format %k info:)
  [ "$colours" -ge 64 ] || fail "$1 looks blank ($colours colours)"
}

differs() {  # differs A B [WHY]: the two screenshots are not the same picture
  local diff
  diff=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true)
  [ "${diff%% *}" != "0" ] || fail "$1 and $2 show the same picture${3:+: $3}"
}

# The pointer enters the game window and leaves it again, so the game has seen
# it go (its window then has the keyboard but not the pointer); the keyboard
# focus is given back to the window, as a window manager would.
pointer_out() {  # pointer_out WINDOW
  local X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN=0 WINDOW=0 geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || { fail "window $1 is gone"; return; }
  eval "$geometry"
  xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.3
  xdotool mousemove 1023 767
  sleep 0.3
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# ends_by_signal PID SIGNAL: the game ends within 3 s of the signal.
ends_by_signal() {
  kill -"$2" "$1" 2>/dev/null
  local status=""
  for _ in $(seq 30); do
    if ! kill -0 "$1" 2>/dev/null; then wait "$1"; status=$?; break; fi
    sleep 0.1
  done
  if [ -z "$status" ]; then
    fail "SIG$2 did not end the game after the display changes"
    kill -9 "$1" 2>/dev/null
  fi
}

# The desktop game again: Options, FullScreen, Exit (the display is made
# anew), twice; the keys must drive the menu after each change, and SIGTERM
# must end the game afterwards.
display_changes() {
  (cd "$work" && SDL_AUDIODRIVER=dummy exec ${TESS_RUN_PREFIX:-} ./tessarine 2>"$work/stderr.txt") &
  game_pid=$!
  wid=$(timeout 10 xdotool search --sync --name '^Tessarine$' | head -1)
  [ -n "$wid" ] || { fail "no window on the second start"; kill -9 "$game_pid"; game_pid=""; return; }
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  shot_window=root
  sleep 3
  local change
  for change in full_screen window; do
    pointer_out "$wid"
    for k in Down Down Down Return; do key "$k"; sleep 0.3; done   # Options
    sleep 2
    for k in Down Down Return Down Return; do key "$k"; sleep 0.3; done  # FullScreen, Exit
    sleep 3
    # The new display's window; a busy machine may still be making it.
    wid=""
    for _ in $(seq 100); do
      wid=$(xdotool search --name '^Tessarine$' | tail -1)
      [ -n "$wid" ] && xdotool getwindowgeometry "$wid" >/dev/null 2>&1 && break
      wid=""
      sleep 0.1
    done
    [ -n "$wid" ] || { fail "no window after the change to $change"; break; }
    pointer_out "$wid"
    shot "menu_after_${change}"
    for k in Down Down Down Return; do key "$k"; sleep 0.3; done   # Options again
    sleep 2
    shot "options_after_${change}"
    differs "menu_after_${change}" "options_after_${change}" \
      "the keys do not drive the menu after the change to $change"
    for k in Down Down Down Return; do key "$k"; sleep 0.3; done   # Exit, nothing changed
    sleep 2.5
  done
  ends_by_signal "$game_pid" TERM
  game_pid=""
  shot_window=""
  if grep -v '^forced 16 bpp mode$' "$work/stderr.txt" | grep -q .; then
    fail "messages on standard error after the display changes:"; cat "$work/stderr.txt"
  fi
}

for profile in $profiles; do
  shots="$build/screens/$profile"
  rm -rf "$shots"
  mkdir -p "$shots"
  work=$(mktemp -d)
  cp -r "$build/dist/$profile/." "$work/"
  rm -f "$work/media/opt.tll" "$work/media/cont.tll"

  (cd "$work" && SDL_AUDIODRIVER=dummy exec ${TESS_RUN_PREFIX:-} ./tessarine 2>"$work/stderr.txt") &
  game_pid=$!
  wid=$(timeout 10 xdotool search --sync --name '^Tessarine$' | head -1)
  if [ -z "$wid" ]; then fail "no window titled Tessarine"; kill -9 "$game_pid"; continue; fi
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"

  sleep 3
  shot menu
  key Return                      # New game
  sleep 1.6
  shot level1_intro
  key space                       # the wait on the level number ends
  sleep 2.8
  shot play
  key r                           # the restart question, answered NO
  sleep 0.6
  shot restart_question
  key Right
  sleep 0.3
  key Return
  sleep 0.6
  for ((i = 0; i < ${#solution}; i++)); do
    case "${solution:i:1}" in
      R) step_key Right ;; L) step_key Left ;; D) step_key Down ;; U) step_key Up ;;
    esac
  done
  sleep 1.4
  # A machine under load runs the game late: give the last steps up to 10 s
  # more to finish the level.
  for _ in $(seq 50); do
    [ "$(cat "$work/media/cont.tll" 2>/dev/null)" = "2" ] && break
    sleep 0.2
  done
  shot level2_intro
  [ "$(cat "$work/media/cont.tll" 2>/dev/null)" = "2" ] || fail "cont.tll does not hold 2 after level 1"
  key space
  sleep 2.8
  shot play_level2
  pointer_out "$wid"
  key grave                       # minimize; then the keys must still reach the game
  sleep 0.8
  shot minimized
  key q                           # the save-and-quit question, answered YES
  sleep 0.6
  shot quit_question
  differs minimized quit_question "the keys do not drive the game after a minimize"
  key Return
  sleep 3
  shot menu_again
  [ -f "$work/media/opt.tll" ] || fail "Save & Quit wrote no opt.tll"
  for _ in 1 2 3 4 5; do key Down; sleep 0.3; done
  key Return                      # Exit
  status=""
  for _ in $(seq 50); do
    if ! kill -0 "$game_pid" 2>/dev/null; then wait "$game_pid"; status=$?; break; fi
    sleep 0.1
  done
  if [ -z "$status" ]; then
    fail "the game did not end after Exit"
    kill -9 "$game_pid" 2>/dev/null
  elif [ "$status" -ne 0 ]; then
    fail "the game ended with status $status"
  fi
  game_pid=""
  if grep -v '^forced 16 bpp mode$' "$work/stderr.txt" | grep -q .; then
    fail "messages on standard error:"; cat "$work/stderr.txt"
  fi
  differs menu level1_intro
  differs level1_intro play
  differs level1_intro level2_intro
  differs play restart_question
  differs play_level2 quit_question
  if [ "$profile" = desktop ]; then
    display_changes
  fi
  echo "$profile: screenshots in $shots"
  rm -rf "$work"
  work=""
done

[ "$failures" -eq 0 ] && echo "real window: all checks passed"
exit $((failures > 0))
