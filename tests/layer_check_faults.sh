#!/usr/bin/env bash
# The layer check finds what it is there to find: a small tree with two
# layers passes as it stands, and fails, naming the fault, once an include
# points up a layer or once two files include each other in a circle (a
# header and its source count as one file). Arguments: build folder, source
# folder.
set -uo pipefail
src=$2
check=$src/tests/layer_check.py
python=${TESS_PYTHON:-python3}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tess-layer-check-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The fixture: src/top above src/low; in low, a.cpp includes b.h.
plant() {
  rm -rf "$scratch/tree"
  mkdir -p "$scratch/tree/src/top" "$scratch/tree/src/low"
  printf '# T\n\n## Layout\n\n- `src/top` the top\n- `src/low` the ground\n' \
    >"$scratch/tree/README.md"
  local f
  for f in low/a low/b low/c top/t; do
    printf '#pragma once\n' >"$scratch/tree/src/$f.h"
    printf '#include "%s.h"\n' "$f" >"$scratch/tree/src/$f.cpp"
  done
  printf '#include "low/a.h"\n' >>"$scratch/tree/src/top/t.cpp"
  printf '#include "low/b.h"\n' >>"$scratch/tree/src/low/a.cpp"
}

status=0
# name | includes planted ("file>header", separated by ";") | words the report must hold
cases=(
  "as it stands||"
  "include up a layer|src/low/c.cpp>top/t.h|src/low/c.cpp:2: src/low includes top/t.h from src/top"
  "two files|src/low/b.cpp>low/a.h|circle: src/low/a -> src/low/b -> src/low/a"
  "header to header|src/low/b.h>low/a.h|circle: src/low/a -> src/low/b -> src/low/a"
  "three files|src/low/b.cpp>low/c.h;src/low/c.h>low/a.h|circle: src/low/a -> src/low/b -> src/low/c -> src/low/a"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name includes words <<<"$c"
  plant
  IFS=';' read -ra planted <<<"$includes"
  for p in "${planted[@]}"; do
    printf '#include "%s"\n' "${p#*>}" >>"$scratch/tree/${p%%>*}"
  done
  out=$("$python" "$check" "$scratch/tree" 2>&1)
  rc=$?
  if [ -z "$words" ]; then
    if [ "$rc" -ne 0 ]; then echo "FAIL $name: the check failed: $out"; status=1; fi
  elif [ "$rc" -ne 1 ]; then
    echo "FAIL $name: exit status $rc, not 1: $out"
    status=1
  elif ! grep -qF -- "$words" <<<"$out"; then
    echo "FAIL $name: the report lacks '$words': $out"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "layer check faults: all ${#cases[@]} cases as expected"
exit "$status"
