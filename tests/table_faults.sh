#!/usr/bin/env bash
# A fault in the tables the game shares with the picture tools stops the
# build with a message naming the file, instead of becoming a wrong number in
# the game: make_tables.py runs on a copy of content/profiles with one fault
# at a time. Arguments: build folder, source folder.
set -uo pipefail
src=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tess-table-faults-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# file | sed expression that puts the fault in | words the message must hold
cases=(
  "common.txt|s/^cell .*/cell 24 25/|common.txt"
  "common.txt|s/^question_y .*/question_y/|common.txt"
  "common.txt|s/^arrow_up .*/arrow_up right,249/|common.txt"
  "common.txt|s/^control .*/control pointer 2 gamepad/|common.txt"
  "fonts.txt|s/^font /typeface /|fonts.txt"
  "fonts.txt|s/^space .*/space 5 3 4/|fonts.txt"
)

status=0
for c in "${cases[@]}"; do
  IFS='|' read -r file fault words <<<"$c"
  rm -rf "$scratch/profiles" "$scratch/out"
  cp -r "$src/content/profiles" "$scratch/profiles"
  sed -i "$fault" "$scratch/profiles/$file"
  if cmp -s "$src/content/profiles/$file" "$scratch/profiles/$file"; then
    echo "FAIL $file '$fault' changed nothing"
    status=1
    continue
  fi
  if out=$(/usr/bin/python3 "$src/tools/gfx/make_tables.py" --profiles "$scratch/profiles" \
             --texts "$src/content/texts.txt" --assets "$src/content/assets.txt" \
             --out "$scratch/out" 2>&1); then
    echo "FAIL $file '$fault' was taken"
    status=1
  elif [[ "$out" != *"$words"* ]]; then
    echo "FAIL $file '$fault': the message does not name $words: $out"
    status=1
  fi
done
[ $status -eq 0 ] && echo "every fault in the shared tables stops the build with its file named"
exit $status
