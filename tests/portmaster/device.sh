#!/usr/bin/env bash
# The port on a simulated handheld under qemu-aarch64: a device root holding
# Debian's arm64 SDL2 and the libraries SDL2 needs but no C library of its
# own (so the loader and libc.so.6 can only come from the port), the zip
# unpacked into its ports/, and a stub PortMaster whose control.txt defines
# what the real one does (CFW_GLIBC says the firmware's glibc). The launcher
# is started as the firmware starts it: by bash (the host's), with
# PortMaster's control.txt found by the usual search, the game through the
# port's loader. The device's copy of the launcher differs from the shipped
# one in the two lines that start the game: here under qemu-aarch64 -L
# <device root>. SDL2 draws offscreen and plays to its disk driver: rows
# check that the sound it wrote is not silence.
#
# A virtual pad (virtual_pad.c, preloaded into the game) is the firmware's
# pad, seen by the game through sdl12-compat's game-controller numbers. Rows:
#   640x480    the menu, A asks to restart (YES starts the level again), then
#              level 1 solved by the D-pad: conf/cont.tll holds 2
#   720x720    the menu and the level in play at that display size, then
#              the level at 1280x720 and 480x320 (the window resized)
#   read-only  conf/ that nobody may write (run as uid 65534) holding a
#              saved level 7: level 1 solved, one clear line says saving is
#              off, and conf/ keeps what it held
#   newer-glibc  a firmware whose glibc is as new as the port's: the game
#              runs on the firmware's loader and C library, the port's
#              taken away
# The glibc rows but the last have no C library in the device root.
# Screenshots (PNG) go to <out>/screens/, the memory notes to <out>/memory.txt;
# each must show the whole 320 x 240 picture scaled to the display, 4:3,
# centred.
#
# Usage: device.sh <tessarine.zip> <package root> <out folder>
set -euo pipefail
zip=$(realpath "$1")
packages=$(realpath "$2")
out=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
start=$SECONDS

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-device-XXXXXX")
game_pid=""
# The ordinary user of the read-only row must reach the device root: the
# folders above it that others cannot enter are opened for the run and get
# their modes back after.
opened=()
cleanup() {
  [ -z "$game_pid" ] || kill -9 "$game_pid" 2>/dev/null || true
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
  local entry
  for entry in "${opened[@]}"; do chmod "${entry%% *}" "${entry#* }"; done
}
trap cleanup EXIT
chmod 755 "$tmp"
dir=$(dirname "$tmp")
while [ "$dir" != / ]; do
  if [ "$(( 0$(stat -c %a "$dir") & 01 ))" -eq 0 ]; then
    opened+=("$(stat -c %a "$dir") $dir")
    chmod o+x "$dir"
  fi
  dir=$(dirname "$dir")
done
mkdir -p "$out/screens" "$tmp/sound"
chmod 1777 "$tmp/sound"
failures=0
fail() { echo "FAIL ($row): $*"; failures=$((failures + 1)); }

# ---- The device root: SDL2 and its needs, no C library ----
dev=$tmp/device
lib=$dev/usr/lib/aarch64-linux-gnu
mkdir -p "$lib" "$dev/etc"
# An empty library cache: the host's (x86-64) one is not the device's.
: >"$dev/etc/ld.so.cache"
proot=$packages
c_library='^(ld-linux-aarch64\.so\.1|libc\.so\.6|libm\.so\.6|libdl\.so\.2|libpthread\.so\.0|librt\.so\.1|libresolv\.so\.2|libutil\.so\.1|libmvec\.so\.1|libanl\.so\.1)$'
queue=(libSDL2-2.0.so.0)
declare -A copied=()
while [ ${#queue[@]} -gt 0 ]; do
  name=${queue[0]}
  queue=("${queue[@]:1}")
  [ -z "${copied[$name]:-}" ] || continue
  copied[$name]=1
  found=""
  for dir in "$proot/usr/lib/aarch64-linux-gnu" "$proot/lib/aarch64-linux-gnu" \
             "$proot/usr/lib/aarch64-linux-gnu/pulseaudio"; do
    [ -e "$dir/$name" ] && { found=$dir/$name; break; }
  done
  [ -n "$found" ] || { echo "no $name for the device root"; exit 1; }
  cp -L "$found" "$lib/$name"
  for need in $(aarch64-linux-gnu-readelf -d "$found" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    [[ $need =~ $c_library ]] || queue+=("$need")
  done
done
# The proof stands only if no C library can be found elsewhere: not in the
# device root, nor where qemu falls back to (the host's own paths).
if find "$dev" -name 'libc.so.6' -o -name 'ld-linux-aarch64.so.1' | grep -q .; then
  echo "the device root holds a C library"; exit 1
fi
for p in /lib/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu /lib /usr/lib; do
  if [ -e "$p/libc.so.6" ] && file -L "$p/libc.so.6" | grep -q aarch64; then
    echo "the host holds an arm64 C library in $p: the proof would not stand"; exit 1
  fi
done
for p in /opt/system/Tools/PortMaster /opt/tools/PortMaster; do
  [ ! -d "$p" ] || { echo "the host has $p, which the launcher would take"; exit 1; }
done

/usr/bin/python3 -c 'import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("Tessarine.sh").decode())' \
  "$zip" >"$tmp/port-launcher.sh"
# The device's copy: the emulator, and the virtual pad preloaded into the
# game only, before the two commands that start the game.
emulator="qemu-aarch64 -L $dev -E LD_PRELOAD=$tmp/virtual_pad.so"
sed -e "s|^\(  LD_LIBRARY_PATH=\"[^\"]*\" \)\"\\\$GAMEDIR/tessarine\"\$|\1$emulator \"\$GAMEDIR/tessarine\"|" \
    -e "s|^  \"\\\$libs/glibc/ld-linux-aarch64\\.so\\.1\" |  $emulator \"\$libs/glibc/ld-linux-aarch64.so.1\" |" \
    "$tmp/port-launcher.sh" >"$tmp/device-launcher.sh"
if [ "$(diff "$tmp/port-launcher.sh" "$tmp/device-launcher.sh" | grep -c '^>')" != 2 ]; then
  echo "the launcher's two lines that start the game are not as the device's copy expects:"
  diff "$tmp/port-launcher.sh" "$tmp/device-launcher.sh" || true
  exit 1
fi

# ---- The virtual pad ----
aarch64-linux-gnu-gcc -O2 -shared -fPIC -Wall -Werror -o "$tmp/virtual_pad.so" \
  "$here/virtual_pad.c" -ldl
# SDL2 (2.26) maps a virtual game controller in its own button order whatever
# SDL_GAMECONTROLLERCONFIG says, so the stub's line for the pad names that
# order; the pad's numbers are then SDL2's game-controller numbers, in which
# a game reading raw joystick numbers (SDL 1.2's, or the handheld's own)
# finds other buttons and does not solve the level.
guid=ff0013db5669727475616c2043007601
mapping="$guid,Virtual pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,platform:Linux,"
declare -A pad=([A]=0 [B]=1 [X]=2 [Y]=3 [START]=6 [U]=11 [D]=12 [L]=13 [R]=14)

solution=$(awk '/^level 1$/ {found=1; next} found && /^solution / {print $2; exit}' \
  "$src/content/levels/levels.txt")
[ -n "$solution" ] || { echo "no stored solution for level 1"; exit 1; }
solve_steps() {  # the level's moves on the D-pad, then time to finish
  local i
  for ((i = 0; i < ${#solution}; i++)); do echo "25 press ${pad[${solution:i:1}]}"; done
  echo "200 memory play"
}

# ---- One start of the port as the firmware starts it ----
# run_port <row> <uid> <script>: a fresh ports/ from the zip, the stub
# PortMaster, then the launcher; its output in $tmp/<row>.log.
run_port() {
  row=$1
  local uid=$2 script=$3
  rm -rf "$dev/roms"
  mkdir -p "$dev/roms/ports" "$tmp/xdg/PortMaster"
  /usr/bin/python3 - "$zip" "$dev/roms/ports" <<'EOF'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for info in z.infolist():
        path = z.extract(info, sys.argv[2])
        mode = info.external_attr >> 16
        if mode and not info.is_dir():
            os.chmod(path, mode & 0o777)
EOF
  cp "$tmp/device-launcher.sh" "$dev/roms/ports/Tessarine.sh"
  ${prepare:-true}
  local calls=$tmp/$row.calls
  : >"$calls"
  chmod 666 "$calls"
  # gptokeyb ends the game by its process name on the exit hot key: the
  # stub looks for a process of that name beside it (a child of the
  # launcher) while the game runs.
  cat >"$tmp/gptokeyb" <<EOF
#!/bin/bash
echo "gptokeyb \$*" >>"$calls"
for _ in \$(seq 300); do
  pgrep -x -P "\$PPID" "\$1" >/dev/null && { echo "gptokeyb found \$1" >>"$calls"; exit 0; }
  sleep 0.1
done
EOF
  chmod 755 "$tmp/gptokeyb"
  cat >"$tmp/xdg/PortMaster/control.txt" <<EOF
# The stub of PortMaster's control.txt: what a port's launcher uses.
directory="${dev#/}/roms"
DEVICE_ARCH=aarch64
CFW_NAME=Simulated
CFW_GLIBC="$device_glibc"
ESUDO=""
GPTOKEYB="$tmp/gptokeyb"
sdl_controllerconfig="$mapping"
get_controls() { ANALOGSTICKS=1; LOWRES=N; echo get_controls >>"$calls"; }
pm_platform_helper() { echo "pm_platform_helper \$*" >>"$calls"; }
pm_finish() { echo pm_finish >>"$calls"; }
EOF
  printf '%s\n' "$script" >"$tmp/$row.script"
  chmod -R a+rX "$tmp"
  local as=()
  [ "$uid" = 0 ] || as=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
  # qemu reads the device's paths first (-L); the pad goes into the game only.
  # An offscreen window never has the keyboard focus, without which SDL2
  # drops pad events unless told otherwise; a device's screen has it.
  # LD_BIND_NOW: a function that no shipped library (a stand-in's included)
  # defines stops the game at its start, not only once it is called.
  (cd / && env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_DATA_HOME="$tmp/xdg" LD_BIND_NOW=1 \
    SDL_VIDEODRIVER=offscreen SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/sound/$row.raw" \
    TESS_PAD_SCRIPT="$tmp/$row.script" "${as[@]}" timeout 600 bash "$dev/roms/ports/Tessarine.sh" >"$tmp/$row.log" 2>&1) &
  game_pid=$!
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the launcher ended with status $status"
  for call in get_controls "pm_platform_helper $dev/roms/ports/tessarine/tessarine" pm_finish \
              "gptokeyb tessarine" \
              "gptokeyb found tessarine"; do
    grep -qxF "$call" "$calls" || fail "the launcher did not call: $call"
  done
  grep '^memory ' "$tmp/$row.log" | sed "s/^/$row /" >>"$out/memory.txt" || true
  if grep -q 'virtual pad:.*\(no \|cannot\|unknown\)' "$tmp/$row.log"; then
    fail "the virtual pad failed"; cat "$tmp/$row.log"
  fi
  echo "--- $row: $(( SECONDS - row_start )) s"
}
# heard <row> <what>: the row's sound, as the device's SDL2 wrote it (22050
# Hz, 16-bit stereo, as the game opens the mixer), is a second or more and
# not silence; no file means the mixer never opened SDL2's audio.
heard() {
  local said
  said=$(/usr/bin/python3 - "$tmp/sound/$1.raw" 2>&1 <<'EOF'
import array, math, os, sys
path = sys.argv[1]
if not os.path.exists(path):
    sys.exit("no sound at all: the mixer did not open the device's audio")
samples = array.array("h")
with open(path, "rb") as f:
    samples.frombytes(f.read())
seconds = len(samples) / 2 / 22050
rms = math.sqrt(sum(v * v for v in samples) / max(len(samples), 1))
loud = sum(1 for v in samples if abs(v) > 256) / max(len(samples), 1)
if seconds < 1 or rms < 50 or loud < 0.01:
    sys.exit(f"{seconds:.1f} s of sound, RMS {rms:.0f}, {loud:.0%} of samples above 256: silence")
print(f"{seconds:.1f} s, RMS {rms:.0f}, {loud:.0%} of samples above 256")
EOF
  ) || { fail "$2: $said"; return; }
  echo "--- $1: heard $2 ($said)"
}
# to_png <row> <name>...: the row's BMP screenshots as PNGs in <out>/screens/.
to_png() {
  /usr/bin/python3 - "$tmp" "$out/screens" "$@" <<'EOF'
import sys
from PIL import Image
tmp, out, row, names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
for name in names:
    shot = Image.open(f"{tmp}/{name}.bmp").convert("RGB")
    colours = len(shot.getcolors(1 << 20) or [])
    if colours < 16:
        print(f"FAIL ({row}): {name} looks blank ({colours} colours)")
    # The display's size is in the name ("play-480x320"): the game's 4:3
    # picture fills it as far as it can, centred, black around it.
    w, h = map(int, name.rsplit("-", 1)[1].split("x"))
    fit_w, fit_h = min(w, h * 4 / 3), min(h, w * 3 / 4)
    want = ((w - fit_w) / 2, (h - fit_h) / 2, (w + fit_w) / 2, (h + fit_h) / 2)
    box = shot.convert("L").point(lambda v: 255 if v else 0).getbbox()
    if shot.size != (w, h) or not box or any(abs(a - b) > 2 for a, b in zip(box, want)):
        print(f"FAIL ({row}): {name}: the picture is at {box} of {shot.size}, not "
              f"{tuple(round(v) for v in want)} of {(w, h)}")
    shot.save(f"{out}/{name}.png")
    print(f"{name}.png {shot.size[0]}x{shot.size[1]}")
EOF
}

# The launcher's choice of C library: the firmware's own from the port's
# version on, the port's below it or when the version cannot be told.
eval "$(sed -n '/^at_least() {/,/^}/p' "$tmp/port-launcher.sh")"
for case in "2.30|2.36|no" "2.36|2.36|yes" "2.40|2.36|yes" "3.1|2.36|yes" "2.9|2.36|no" \
            "|2.36|no" "unknown|2.36|no"; do
  IFS='|' read -r have port want <<<"$case"
  got=no
  at_least "$have" "$port" && got=yes
  [ "$got" = "$want" ] || { row=launcher; fail "glibc $have against $port: $got, not $want"; }
done

rm -f "$out/memory.txt" "$out/screens"/*.png
# An old firmware (ArkOS's glibc, as PortMaster writes it) for the rows
# below, unless one says otherwise.
device_glibc=230
conf=$dev/roms/ports/tessarine/conf

row_start=$SECONDS
run_port 640x480 0 "5 size 640 480
120 shot $tmp/menu-640x480.bmp
0 memory menu
10 press ${pad[START]}
150 shot $tmp/play-640x480.bmp
0 press ${pad[${solution:0:1}]}
25 press ${pad[A]}
30 press ${pad[START]}
150 memory intro
$(solve_steps)
0 exit"
[ "$(cat "$conf/cont.tll" 2>/dev/null)" = "2" ] ||
  { fail "conf/cont.tll does not hold 2 after level 1 (it holds '$(cat "$conf/cont.tll" 2>&1)')"; cat "$tmp/$row.log"; }
[ -f "$conf/opt.tll" ] || fail "no conf/opt.tll"
[ ! -e "$dev/roms/ports/tessarine/media/cont.tll" ] || fail "the game saved into media/"
grep -q 'attached as' "$tmp/$row.log" || fail "the virtual pad was not attached"
grep -qxF "virtual pad: attached as $guid, SDL_GAMECONTROLLERCONFIG $mapping" "$tmp/$row.log" ||
  fail "the pad or the launcher's SDL_GAMECONTROLLERCONFIG is not the stub's: $(grep 'attached as' "$tmp/$row.log")"
to_png "$row" menu-640x480 play-640x480
heard "$row" "the music and the effects"

# The music alone (the effects' volume 0), and the other display sizes.
row_start=$SECONDS
music_only() { mkdir -p "$conf"; printf '4 0 0 0 1' >"$conf/opt.tll"; }
prepare=music_only
run_port 720x720 0 "5 size 720 720
120 shot $tmp/menu-720x720.bmp
0 press ${pad[START]}
150 shot $tmp/play-720x720.bmp
0 size 1280 720
20 shot $tmp/play-1280x720.bmp
0 size 480 320
20 shot $tmp/play-480x320.bmp
0 exit"
prepare=""
to_png "$row" menu-720x720 play-720x720 play-1280x720 play-480x320
heard "$row" "the music"

# A card nobody may write: conf/ and its files are root's, holding a saved
# level 7 and the music's volume 0; the game runs as uid 65534.
row_start=$SECONDS
keep_conf() {
  mkdir -p "$conf"
  printf '7' >"$conf/cont.tll"
  printf '0 4 0 0 1' >"$conf/opt.tll"
  chmod 444 "$conf"/*
  chmod 555 "$conf"
}
prepare=keep_conf
run_port read-only 65534 "120 press ${pad[START]}
40 press ${pad[START]}
150 memory intro
$(solve_steps)
0 exit"
prepare=""
[ "$(cat "$conf/cont.tll")" = "7" ] || fail "the saved level was changed"
[ "$(cat "$conf/opt.tll")" = "0 4 0 0 1" ] || fail "the saved settings were changed"
heard "$row" "the effects"
said=$(grep -c '^No saves: save directory .*conf/ cannot be made or written (Permission denied)' "$tmp/$row.log" || true)
[ "$said" = 1 ] || { fail "not one clear line that saving is off (said $said times)"; cat "$tmp/$row.log"; }
[ -z "$(find "$conf" -newer "$tmp/$row.script")" ] || fail "something in conf/ changed"

# A firmware as new as the port's glibc: its own loader and C library run
# the game (they are put into the device root for this row), and the
# port's own are taken away to show they are not used.
row_start=$SECONDS
mkdir -p "$dev/lib"
cp -L "$packages/lib/ld-linux-aarch64.so.1" "$dev/lib/"
for f in libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0; do
  cp -L "$packages/lib/aarch64-linux-gnu/$f" "$lib/"
done
without_port_glibc() { rm -rf "$dev/roms/ports/tessarine/libs.aarch64/glibc"; }
prepare=without_port_glibc
device_glibc=238
run_port newer-glibc 0 "120 press ${pad[START]}
150 memory play
0 exit"
prepare=""
grep -q '^memory play' "$tmp/$row.log" || { fail "the game did not reach play"; cat "$tmp/$row.log"; }

echo "--- memory (peak and now, kB, of the qemu process running the game):"
cat "$out/memory.txt"
echo "--- simulated device: $(( SECONDS - start )) s, $failures failures"
[ "$failures" -eq 0 ]
