#!/usr/bin/env bash
# The device bundle as a player gets it: the archive unpacks into one folder
# with the program, its launcher, the keys and the media (and none of a
# player's own files); the launcher, started from another working directory,
# runs the game from its own folder under the dummy drivers until it is
# stopped, with no message. The program in it is stripped, and its debugging
# information lies beside the archive as <name>.debug, which the program names.
# Only the armel bundle's program knows the GP2X launcher.
# Arguments: the bundle's .tar.gz, its folder name.
# TESS_RUN_PREFIX (the emulator) is handed to the launcher.
set -u
archive=$1
name=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-bundle-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail=0
failed() { echo "FAIL: $*"; fail=1; }

mkdir "$scratch/card" "$scratch/elsewhere"
tar -xzf "$archive" -C "$scratch/card" || { echo "FAIL: cannot unpack $archive"; exit 1; }
top=$(ls "$scratch/card")
[ "$top" = "$name" ] || failed "the archive holds '$top', expected the one folder $name"
bundle="$scratch/card/$name"

for f in tessarine tessarine.sh README.txt media/config.tll media/level.txt media/gfx.def \
         media/gfx.pak media/verdana12.txt media/intro.mod media/ts_1.wav; do
  [ -s "$bundle/$f" ] || failed "no $f in the bundle"
done
[ -x "$bundle/tessarine.sh" ] || failed "the launcher is not executable"
[ -x "$bundle/tessarine" ] || failed "the program is not executable"
for f in media/opt.tll media/cont.tll; do
  [ ! -e "$bundle/$f" ] || failed "the bundle ships a player's $f"
done
grep -q "restart the level" "$bundle/README.txt" || failed "README.txt does not give the keys"

debug=$(dirname "$archive")/$name.debug
sections() { readelf -S -W "$1" 2>/dev/null | awk '{print $2}'; }
! sections "$bundle/tessarine" | grep -q -e '^\.debug_' -e '^\.symtab$' ||
  failed "the program in the bundle is not stripped"
sections "$debug" | grep -qx '\.debug_info' || failed "no debugging information in $debug"
readelf --string-dump=.gnu_debuglink "$bundle/tessarine" 2>/dev/null | grep -qF "$name.debug" ||
  failed "the program does not name $name.debug"
# Only the GP2X-class handheld's bundle (armel) returns to the handheld's
# launcher when the game ends; the others end normally.
launcher=/usr/gp2x/gp2xmenu
if grep -qaF "$launcher" "$bundle/tessarine"; then has=yes; else has=no; fi
case $name in
  handheld-armel) [ "$has" = yes ] || failed "the program does not start $launcher at its end" ;;
  *) [ "$has" = no ] || failed "the program starts $launcher at its end, a launcher only the GP2X-class handheld has" ;;
esac

cd "$scratch/elsewhere"
TESSARINE_EMULATOR="${TESS_RUN_PREFIX:-}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout -k 2 5 "$bundle/tessarine.sh" 2>"$scratch/stderr.txt"
status=$?
if [ "$status" -ne 124 ]; then
  failed "the game ended with status $status before it was stopped"
  cat "$scratch/stderr.txt"
elif grep -v "^forced 16 bpp mode$" "$scratch/stderr.txt" | grep -q .; then
  failed "unexpected messages (media not found from the launcher?):"
  cat "$scratch/stderr.txt"
fi
[ -z "$(ls -A "$scratch/elsewhere")" ] || failed "the game wrote into the caller's folder"
[ "$fail" -eq 0 ] && echo "$name: unpacked, started from its launcher, ran until stopped"
exit $fail
