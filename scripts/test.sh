#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the host suite, then the
# slow stages (ARM builds under emulation, the sanitizer build with fuzzing,
# the Debian package in a clean root). Ends with one summary line.
#
# TESSARINE_QUICK=1 runs the host suite alone, for a quick local check.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh

# Every test keeps its temporary files under one fresh folder, which must be
# empty again when the run ends.
run_tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-run-XXXXXX")
export TMPDIR="$run_tmp"
mkdir -p build/logs

passed=0
failed=0
stage_failed=()

# run_stage NAME COMMAND...: runs one stage, keeps its log in build/logs, and
# adds the counts of its CTest summary line to the totals.
run_stage() {
  local name=$1; shift
  local log="$root/build/logs/$name.log"
  local status=0
  echo "=== $name"
  "$@" 2>&1 | tee "$log" || status=$?
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -n "$line" ]; then
    local total fail
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    fail=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - fail))
    failed=$((failed + fail))
  fi
  if [ "$status" -ne 0 ] || [ -z "$line" ]; then
    stage_failed+=("$name")
  fi
}

run_stage host bash -c "cd build && ctest --output-on-failure -j$(nproc)"

if [ -z "${TESSARINE_QUICK:-}" ]; then
  for stage in scripts/stages/*.sh; do
    [ -e "$stage" ] || continue
    run_stage "$(basename "$stage" .sh)" bash "$stage"
  done
fi

leftovers=$(find "$run_tmp" -mindepth 1 -maxdepth 1 | head -20)
if [ -n "$leftovers" ]; then
  echo "The tests left files in the temporary folder:"
  echo "$leftovers"
  stage_failed+=("temporary-files")
fi
rm -rf "$run_tmp"

if [ ${#stage_failed[@]} -gt 0 ]; then
  echo "Failed stages: ${stage_failed[*]}"
fi
echo "Total: $passed passed, $failed failed"
[ ${#stage_failed[@]} -eq 0 ] && [ "$failed" -eq 0 ]
