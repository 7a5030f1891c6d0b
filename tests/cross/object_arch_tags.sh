#!/usr/bin/env bash
# Every object file the project compiled carries the expected ARM
# architecture tag (readelf -A, Tag_CPU_arch): the game's code is built for
# the handheld's processor, whatever Debian's own libraries are built for.
# Arguments: build folder, readelf of the target, expected tag (e.g. v4T).
set -euo pipefail
build=$1
readelf=$2
want=$3

total=0
wrong=0
while IFS= read -r -d '' obj; do
  total=$((total + 1))
  tag=$("$readelf" -A "$obj" | sed -n 's/^ *Tag_CPU_arch: *//p')
  if [ "$tag" != "$want" ]; then
    echo "FAIL ${obj#"$build"/}: Tag_CPU_arch '${tag:-none}', expected $want"
    wrong=$((wrong + 1))
  fi
done < <(find "$build" -name '*.o' -path '*/CMakeFiles/*.dir/*' -print0)

# The game's own code must be among them: the library, the entry point, the
# tools and the tests.
for dir in tessarine_lib.dir tessarine.dir tess_tools.dir tess_harness.dir; do
  if ! find "$build" -path "*/CMakeFiles/$dir/*.o" | grep -q .; then
    echo "FAIL: no objects of ${dir%.dir} under $build"
    wrong=$((wrong + 1))
  fi
done
echo "$((total - wrong)) of $total objects tagged $want"
[ "$wrong" -eq 0 ]
