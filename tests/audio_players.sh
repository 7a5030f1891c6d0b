#!/usr/bin/env bash
# The game's music in two independent module players (xmp and openmpt123),
# each rendering every module to a file: the audio is not silent, does not
# clip, plays at least 45 s before the loop and is silent at the loop point.
# Also: the generator gives the same bytes on every run.
# Args: build dir, source dir.
set -euo pipefail
build=$1
src=$2
gen=$build/gen/common
modules=(intro ts_gra ts_gra2 ts_gra3 ts_gra4 ts_gra5)
# Every effect is a section of effects.txt.
mapfile -t effects < <(sed -n 's/^\[\([^]]*\)\].*/\1/p' "$src/content/audio/effects.txt")
min_seconds=45

for tool in xmp openmpt123 sox; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-players-XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# One figure of a `sox ... stat` report (sox writes it to standard error).
figure() { awk -F: -v k="$2" '$1 ~ k {gsub(/ /, "", $2); print $2}' <<<"$1"; }
# a > b for decimal numbers
gt() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

check_render() {  # player module wav
  local player=$1 name=$2 wav=$3
  [ -s "$wav" ] || { fail "$player wrote nothing for $name"; return; }
  local all end len peak_max peak_min rms tail
  all=$(sox "$wav" -n stat 2>&1)
  end=$(sox "$wav" -n trim -0.1 stat 2>&1)
  len=$(figure "$all" "Length")
  peak_max=$(figure "$all" "Maximum amplitude")
  peak_min=$(figure "$all" "Minimum amplitude")
  rms=$(figure "$all" "RMS +amplitude")
  tail=$(figure "$end" "RMS +amplitude")
  printf '%-11s %-12s %6.1f s  peak %s/%s  rms %s  last 0.1 s rms %s\n' \
    "$player" "$name" "$len" "$peak_max" "$peak_min" "$rms" "$tail"
  gt "$len" "$min_seconds" || fail "$player: $name lasts $len s before the loop"
  gt 0.97 "$peak_max" && gt "$peak_min" -0.97 || fail "$player: $name clips ($peak_max/$peak_min)"
  gt "$rms" 0.02 || fail "$player: $name is nearly silent (rms $rms)"
  gt 0.002 "$tail" || fail "$player: $name still sounds at the loop point (rms $tail)"
}

for m in "${modules[@]}"; do
  mod=$gen/$m.mod
  [ -f "$mod" ] || { fail "$mod missing"; continue; }
  # Without a loop option both players stop where the song would loop.
  xmp --norc --nocmd -q -o "$work/$m.xmp.wav" "$mod" >/dev/null 2>&1 || fail "xmp cannot play $m"
  check_render xmp "$m" "$work/$m.xmp.wav"
  cp "$mod" "$work/$m.mod"
  openmpt123 --render --output-type wav --no-float --force -q "$work/$m.mod" >/dev/null 2>&1 ||
    fail "openmpt123 cannot play $m"
  check_render openmpt123 "$m" "$work/$m.mod.wav"
done

# The same sources give the same bytes.
/usr/bin/python3 -B "$src/tools/audio/make_audio.py" "$src/content/audio" "$work/again" >/dev/null
for f in "${modules[@]/%/.mod}" "${effects[@]/%/.wav}"; do
  cmp -s "$gen/$f" "$work/again/$f" || fail "$f differs from a second generator run"
done

exit $failed
