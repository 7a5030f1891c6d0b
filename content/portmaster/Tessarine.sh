#!/bin/bash
# PortMaster launcher for Tessarine, a tile puzzle.
# The game brings its own C library and loader (tessarine/libs.aarch64/glibc/)
# and SDL 1.2 (sdl12-compat) in tessarine/libs.aarch64/, so it runs whatever
# glibc the firmware has; the firmware's own libSDL2-2.0.so.0 does the
# video, the sound and the pad. The port's loader is started by name with
# --library-path, never through LD_LIBRARY_PATH: the port's libc.so.6 must
# not reach the firmware's own programs (gptokeyb, the platform helper).

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}

if [ -d "/opt/system/Tools/PortMaster/" ]; then
  controlfolder="/opt/system/Tools/PortMaster"
elif [ -d "/opt/tools/PortMaster/" ]; then
  controlfolder="/opt/tools/PortMaster"
elif [ -d "$XDG_DATA_HOME/PortMaster/" ]; then
  controlfolder="$XDG_DATA_HOME/PortMaster"
else
  controlfolder="/roms/ports/PortMaster"
fi

# Without PortMaster there is no card to run from: the launcher says so and
# leaves everything as it was.
if [ ! -f "$controlfolder/control.txt" ]; then
  echo "Tessarine: PortMaster is not installed (no $controlfolder/control.txt)" >&2
  exit 1
fi
source "$controlfolder/control.txt"
if [ -z "$directory" ]; then
  echo "Tessarine: $controlfolder/control.txt names no directory for the ports" >&2
  exit 1
fi
[ -f "$controlfolder/mod_${CFW_NAME}.txt" ] && source "$controlfolder/mod_${CFW_NAME}.txt"
get_controls

GAMEDIR="/$directory/ports/tessarine"
cd "$GAMEDIR" || exit 1
# The settings and the saved level: kept in conf/, which an update of the
# port leaves alone. The game says so on screen when it cannot save there.
CONFDIR="$GAMEDIR/conf/"
mkdir -p "$CONFDIR" 2>/dev/null
# Everything the game says also goes to log.txt, where the card can take it.
: 2>/dev/null >"$GAMEDIR/log.txt" && exec > >(tee "$GAMEDIR/log.txt") 2>&1

libs="$GAMEDIR/libs.${DEVICE_ARCH:-aarch64}"
# The pad through the firmware's mapping: sdl12-compat reports it with SDL2's
# game-controller numbers, so the button labelled A is A in the game.
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
export TESSARINE_SAVE_DIR="$CONFDIR"

# No mapping file: gptokeyb only ends the game on the exit hot key, and the
# game reads the pad itself.
$GPTOKEYB "tessarine" &
pm_platform_helper "$GAMEDIR/tessarine"

# The firmware's glibc ("2.30"), or nothing when it cannot be told: as
# PortMaster tells it (CFW_GLIBC, "230" for 2.30), else as the system does.
device_glibc() {
  if [[ $CFW_GLIBC =~ ^([0-9])\.?([0-9]+)$ ]]; then
    echo "${BASH_REMATCH[1]}.${BASH_REMATCH[2]}"
    return
  fi
  getconf GNU_LIBC_VERSION 2>/dev/null | sed -n 's/^glibc //p' | grep . && return
  ldd --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9]*\.[0-9][0-9]*\)$/\1/p'
}
# True when version $1 is at least $2 (both "major.minor").
at_least() {
  local a1 a2 b1 b2
  IFS=. read -r a1 a2 _ <<<"$1"
  IFS=. read -r b1 b2 _ <<<"$2"
  [ -n "$a1" ] && [ "$a1" -gt "$b1" ] 2>/dev/null && return 0
  [ "$a1" = "$b1" ] && [ "${a2:-0}" -ge "$b2" ] 2>/dev/null
}

# A firmware whose glibc is as new as the port's (@GLIBC@) runs the game on
# its own loader and C library: its SDL2 and drivers may need their newer
# symbols. An older one, or one that cannot be told, runs it on the port's
# loader and C library (libs.aarch64/glibc/). Either way the device's own
# library folders come after the port's, for libSDL2 and the drivers it
# loads.
if at_least "$(device_glibc)" "@GLIBC@"; then
  LD_LIBRARY_PATH="$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$GAMEDIR/tessarine"
else
  "$libs/glibc/ld-linux-aarch64.so.1" --library-path "$libs/glibc:$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$GAMEDIR/tessarine"
fi
status=$?

pm_finish
# A game that failed fails the launcher too, for the firmware's log.
exit "$status"
