#!/usr/bin/env bash
# Test programs whose tests share the game's globals, each run whole in one
# process: every test must start from a fresh game, whatever ran before it.
set -u
build="$1"
status=0
for name in test_assets test_audio_content test_audio_state test_draw test_rules \
            test_screens test_startup test_menu test_gameplay test_overlay; do
  program="$build/tests/$name"
  [ -x "$program" ] || { echo "missing $program"; status=1; continue; }
  if ! out=$(${TESS_RUN_PREFIX:-} "$program" 2>&1); then
    echo "$name fails when run whole:"
    grep -E '^\[  FAILED  \]' <<<"$out" | head -20
    status=1
  fi
done
exit $status
