#!/usr/bin/env bash
# The media files the game loads by name (content/assets.txt) must all be
# made, or the build stops naming the one that is missing: a pack without one
# of its pictures, a table naming a module no score makes, and faults in the
# table itself. Arguments: build folder, source folder.
set -uo pipefail
build=$1 src=$2
run=${TESS_RUN_PREFIX:-}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tess-asset-names-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
py=/usr/bin/python3
status=0

# expect_failure WHAT WORDS COMMAND...: the command must fail, its message
# holding WORDS.
expect_failure() {
  local what=$1 words=$2
  shift 2
  local out
  if out=$("$@" 2>&1); then
    echo "FAIL $what was taken"
    status=1
  elif [[ "$out" != *"$words"* ]]; then
    echo "FAIL $what: the message does not name $words: $out"
    status=1
  fi
}

# A pack of every picture and glyph sheet but one. The pack builder takes any
# bytes, so one-byte stand-ins do.
mkdir -p "$scratch/work" "$scratch/out"
names=$($py -c "
import sys; sys.path.insert(0, '$src/tools/gfx')
from gfxlib import tables
print('\n'.join(tables.asset_files(tables.read_assets(), 'font', 'picture')))")
for n in $names; do echo x >"$scratch/work/$n"; done
grep -vx 'klocki5.jpg' <<<"$names" >"$scratch/work/pictures.txt"
expect_failure "a pack without klocki5.jpg" "klocki5.jpg" \
  $py "$src/tools/gfx/make_gfx.py" --pack "$build/tools/pack/tess_pack" --runner "$run" \
  --work "$scratch/work" --out "$scratch/out"
[ -e "$scratch/out/gfx.def" ] && { echo "FAIL the faulty pack's directory was left"; status=1; }
# ... and the whole list packs.
printf '%s\n' $names >"$scratch/work/pictures.txt"
$py "$src/tools/gfx/make_gfx.py" --pack "$build/tools/pack/tess_pack" --runner "$run" \
  --work "$scratch/work" --out "$scratch/out" ||
  { echo "FAIL the full list did not pack"; status=1; }

# Sound content without its scores: the modules the table names are not made.
mkdir -p "$scratch/audio"
cp "$src/content/audio/effects.txt" "$src/content/audio/instruments.txt" "$scratch/audio/"
expect_failure "sound content without scores" "intro.mod" \
  $py -B "$src/tools/audio/make_audio.py" "$scratch/audio" "$scratch/audio-out" \
  "$src/content/assets.txt"

# Faults in the table: make_tables.py names the table.
# sed expression that puts the fault in | words the message must hold
cases=(
  "s/^effect   step_sound .*/effect   click_sound step.wav/|'click_sound' stands twice"
  "s/^picture  end_thanks .*/picture  end_thanks end3.jpg/|'end3.jpg' stands twice"
  "s/^levels /level /|'level' is no kind"
  "s/^picture  marker .*/picture  marker/|names no file"
  "s/^font     small_font .*/font     small_font verdana7 verdana8/|one face"
)
for c in "${cases[@]}"; do
  IFS='|' read -r fault words <<<"$c"
  sed "$fault" "$src/content/assets.txt" >"$scratch/assets.txt"
  if cmp -s "$src/content/assets.txt" "$scratch/assets.txt"; then
    echo "FAIL '$fault' changed nothing"
    status=1
    continue
  fi
  expect_failure "the table fault '$fault'" "$words" \
    $py "$src/tools/gfx/make_tables.py" --profiles "$src/content/profiles" \
    --texts "$src/content/texts.txt" --assets "$scratch/assets.txt" --out "$scratch/tables"
done

[ $status -eq 0 ] && echo "every missing media file and table fault stops the build, named"
exit $status
