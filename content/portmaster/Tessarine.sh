#!/bin/bash
# PortMaster launcher for Tessarine, a tile puzzle.
# The game brings its own C library, loader and SDL 1.2 (sdl12-compat) in
# tessarine/libs.aarch64/, so it runs whatever glibc the firmware has; the
# firmware's own libSDL2-2.0.so.0 does the video, the sound and the pad.
# The loader is started by name with --library-path, never through
# LD_LIBRARY_PATH: the port's libc.so.6 must not reach the firmware's own
# programs (gptokeyb, the platform helper), which need their own.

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

source "$controlfolder/control.txt"
[ -f "$controlfolder/mod_${CFW_NAME}.txt" ] && source "$controlfolder/mod_${CFW_NAME}.txt"
get_controls

GAMEDIR="/$directory/ports/tessarine"
# The settings and the saved level: kept in conf/, which an update of the
# port leaves alone. The game says so on screen when it cannot save there.
CONFDIR="$GAMEDIR/conf/"
mkdir -p "$CONFDIR" 2>/dev/null
cd "$GAMEDIR" || exit 1
# Everything the game says also goes to log.txt, where the card can take it.
: 2>/dev/null >"$GAMEDIR/log.txt" && exec > >(tee "$GAMEDIR/log.txt") 2>&1

libs="$GAMEDIR/libs.${DEVICE_ARCH:-aarch64}"
# The pad through the firmware's mapping: sdl12-compat reports it with SDL2's
# game-controller numbers, so the button labelled A is A in the game.
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
export TESSARINE_SAVE_DIR="$CONFDIR"

# The exit hot key only: the game reads the pad itself.
$GPTOKEYB "tessarine" -c "$GAMEDIR/tessarine.gptk" &
pm_platform_helper "$GAMEDIR/tessarine"

# The device's own library folders come after the port's, for libSDL2 and
# the drivers it loads. TESSARINE_EMULATOR is for trying the port on a PC.
$TESSARINE_EMULATOR "$libs/ld-linux-aarch64.so.1" \
  --library-path "$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
  "$GAMEDIR/tessarine"

pm_finish
