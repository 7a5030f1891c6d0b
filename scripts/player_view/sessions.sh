#!/usr/bin/env bash
# Writes the scripted sessions of scripts/compare_player_view.sh into the
# folder $1, with the stored solutions of content/levels/levels.txt in $2:
#   <folder>/first.txt   a fresh start: every menu scene, level 1 lost once,
#                        restarted, won; level 2 with undo, minimize and
#                        Save & Quit; Continue; touches; Exit
#   <folder>/last.txt    cont.tll holding 80: the new-game question, level 80
#                        won and the end of the game; the options changed
#                        (fade effects or full screen), then every scene again
#                        with the changed settings; Exit
# A frame is one pass of the game's main loop (20 a second).
set -euo pipefail
out="$1"
levels="$2"

solution() {
  awk -v n="$1" '$0 == "level " n {found = 1; next} found && /^solution / {print $2; exit}' "$levels"
}

# Steps, each a tap and then time for the marker to walk the cell.
walk() {
  local steps="$1" i
  for ((i = 0; i < ${#steps}; i++)); do
    case "${steps:i:1}" in
      R) echo "tap right" ;; L) echo "tap left" ;; D) echo "tap down" ;; U) echo "tap up" ;;
    esac
    echo "wait 14"
  done
}

# The level's number is shown, a key cuts the wait, the board comes in.
opening() {  # opening NAME
  echo "wait 40"
  echo "shot $1_opening"
  echo "tap space"
  echo "wait 60"
  echo "shot $1_play"
}

# Menu entry N (0 New game ... 5 Exit), from the top of the menu.
menu_entry() {
  local i
  for ((i = 0; i < $1; i++)); do echo "tap down"; echo "wait 12"; done
  echo "tap return"
}

# How to play (three pages), Credits, each back to the menu.
menu_scenes() {  # menu_scenes SUFFIX
  menu_entry 2
  echo "wait 50"
  echo "shot howtoplay_1$1"
  echo "tap space"; echo "wait 40"; echo "shot howtoplay_2$1"
  echo "tap space"; echo "wait 40"; echo "shot howtoplay_3$1"
  echo "tap space"; echo "wait 120"; echo "shot menu_after_howtoplay$1"
  menu_entry 4
  echo "wait 40"; echo "shot credits$1"
  echo "wait 80"; echo "shot credits_later$1"
  echo "tap space"; echo "wait 120"; echo "shot menu_after_credits$1"
}

level1=$(solution 1)
level2=$(solution 2)
level80=$(solution 80)
[ -n "$level1" ] && [ -n "$level2" ] && [ -n "$level80" ] || { echo "no stored solutions in $levels"; exit 1; }
# Level 1 walked into a corner: no step is possible after these.
level1_dead_end="RULUURRDDD"

mkdir -p "$out"
{
  echo "wait 120"
  echo "shot menu"
  menu_scenes ""
  echo "tap return"               # New game
  opening level1
  echo "tap r"; echo "wait 20"; echo "shot restart_question"
  echo "tap right"; echo "wait 12"; echo "tap return"; echo "wait 20"   # NO
  walk "$level1_dead_end"
  echo "wait 30"; echo "shot lost"
  echo "tap space"
  opening level1_again
  echo "tap r"; echo "wait 20"
  echo "tap return"; echo "wait 40"   # YES: the level starts again
  opening level1_restarted
  walk "$level1"
  echo "wait 40"
  opening level2
  walk "${level2:0:2}"
  echo "tap u"; echo "wait 20"; echo "shot undone"
  echo "tap backquote"; echo "wait 10"; echo "shot minimized"
  echo "tap q"; echo "wait 20"; echo "shot quit_question"
  echo "tap return"; echo "wait 120"; echo "shot menu_after_save"
  menu_entry 1                    # Continue: level 2
  opening level2_continued
  # The pointer: the touch screen's up arrow and Undo, then the sound switch
  # (on other screens these land elsewhere, as a player's stray touch would).
  echo "click 117 265"; echo "wait 14"; echo "shot touch_step"
  echo "click 10 310"; echo "wait 14"; echo "shot touch_undo"
  echo "click 215 310"; echo "wait 14"; echo "shot touch_sound"
  echo "tap q"; echo "wait 20"; echo "tap return"; echo "wait 120"
  # Credits by a touch on its menu text at scale 1, left by a touch.
  echo "click 50 145"; echo "wait 60"; echo "shot touch_credits"
  echo "click 5 5"; echo "wait 120"; echo "shot touch_menu"
  menu_entry 5                    # Exit
} >"$out/first.txt"

{
  echo "wait 120"
  echo "tap return"               # New game: the saved game would be lost
  echo "wait 40"; echo "shot new_game_question"
  echo "tap right"; echo "wait 12"; echo "tap return"   # NO
  echo "wait 120"; echo "shot menu_after_no"
  menu_entry 1                    # Continue: level 80
  opening level80
  walk "$level80"
  for n in 1 2 3 4 5 6; do echo "wait 40"; echo "shot end_$n"; done
  echo "tap space"; echo "wait 60"; echo "shot end_after_key"
  echo "tap space"; echo "wait 200"; echo "shot menu_after_end"
  menu_entry 3                    # Options
  echo "wait 50"; echo "shot options"
  echo "tap right"; echo "wait 12"         # music one louder
  echo "tap down"; echo "wait 12"; echo "tap left"; echo "wait 12"   # effects one softer
  echo "tap down"; echo "wait 12"; echo "tap return"; echo "wait 30"  # fade effects / full screen
  echo "shot options_changed"
  echo "tap down"; echo "wait 12"; echo "tap return"; echo "wait 120"  # Exit
  echo "shot menu_after_options"
  menu_scenes "_changed"
  menu_entry 1
  opening level80_changed
  echo "tap q"; echo "wait 20"; echo "tap return"; echo "wait 120"
  menu_entry 5
} >"$out/last.txt"
