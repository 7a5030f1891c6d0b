#!/usr/bin/env bash
# The picture pipeline gives the same bytes every time: each profile's pictures
# and fonts are drawn and packed again into a scratch folder and compared with
# what the build made. Arguments: build folder, source folder. In a cross
# build the pack builder runs under the emulator in TESS_RUN_PREFIX.
set -euo pipefail
build=$1
src=$2
pack=$build/tools/pack/tess_pack
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tess-gfx-repeat-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

status=0
for profile in $(bash "$src/scripts/profiles.sh"); do
  made=$build/gen/$profile
  if [ ! -f "$made/gfx.pak" ]; then
    echo "FAIL $profile: the build made no $made/gfx.pak"
    status=1
    continue
  fi
  /usr/bin/python3 "$src/tools/gfx/make_gfx.py" --profile "$profile" \
    --config "$src/content/profiles/$profile/config.tll" \
    --layout "$src/content/profiles/layout.txt" \
    --work "$scratch/$profile/work" --out "$scratch/$profile/out"
  /usr/bin/python3 "$src/tools/gfx/make_gfx.py" --pack "$pack" --runner "${TESS_RUN_PREFIX:-}" \
    --work "$scratch/$profile/work" --out "$scratch/$profile/out"
  for f in gfx.pak gfx.def verdana12.txt verdana7.txt verdana10.txt bravo80.txt; do
    if ! cmp -s "$made/$f" "$scratch/$profile/out/$f"; then
      echo "FAIL $profile: $f differs between two runs"
      status=1
    fi
  done
done
[ $status -eq 0 ] && echo "every profile's pictures and fonts came out byte for byte the same"
exit $status
