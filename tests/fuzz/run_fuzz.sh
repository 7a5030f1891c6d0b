#!/usr/bin/env bash
# Runs one fuzz target under CTest.
#   run_fuzz.sh replay TARGET CORPUS            every corpus file once
#   run_fuzz.sh fuzz TARGET CORPUS SECONDS ART  fuzzing from a scratch copy of
#                                               the corpus; inputs that fail
#                                               are kept in ART
# Any crash, sanitizer report, leak, out-of-memory or hang (10 s per input)
# fails the test and names the input that caused it.
set -u
mode=$1
target=$2
corpus=$3
name=$(basename "$target")

work=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-fuzzrun-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The target's own scratch files go there too, even when it crashes.
export TMPDIR="$work"
log="$work/log"
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)

case "$mode" in
  replay)
    mapfile -t files < <(find "$corpus" -type f | sort)
    if [ ${#files[@]} -eq 0 ]; then echo "$name: empty corpus $corpus"; exit 1; fi
    # One process per file, so that every failing input is named.
    failed=()
    for input in "${files[@]}"; do
      if ! "$target" "${limits[@]}" "$input" >"$log" 2>&1; then
        grep -v -E '^(INFO|MERGE|Running|Executed|\*\*\*)' "$log" | tail -n 60
        echo "$name: FAILED on $input"
        failed+=("$input")
      fi
    done
    echo "$name: ${#files[@]} corpus files replayed, ${#failed[@]} failed"
    for input in "${failed[@]}"; do echo "  failing input: $input"; done
    [ ${#failed[@]} -eq 0 ] || exit 1
    ;;
  fuzz)
    seconds=$4
    artifacts=$5
    mkdir -p "$work/corpus" "$artifacts"
    cp "$corpus"/* "$work/corpus/"
    # The game's messages about damaged files are left out (closed standard
    # error); libFuzzer's and the sanitizers' reports still come through.
    "$target" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -close_fd_mask=3 -artifact_prefix="$artifacts/" "$work/corpus" >"$log" 2>&1
    status=$?
    # One line of numbers per target, kept beside its artifacts.
    stat() { grep -E "stat::$1:" "$log" | awk '{print $2}'; }
    summary="$name: $(stat number_of_executed_units) runs in $seconds s, $(stat average_exec_per_sec) per second, peak $(stat peak_rss_mb) MB; corpus $(find "$corpus" -type f | wc -l) files, $(du -sk "$corpus" | cut -f1) KB"
    echo "$summary" | tee "$artifacts/stats.txt"
    if [ $status -ne 0 ]; then
      tail -n 80 "$log"
      input=$(grep -oE "Test unit written to [^ ]+" "$log" | tail -n 1 | awk '{print $NF}')
      echo "$name: FAILED (status $status); input: ${input:-see the log above}"
      exit 1
    fi
    ;;
  *)
    echo "usage: run_fuzz.sh replay|fuzz TARGET CORPUS [SECONDS ARTIFACTS]"
    exit 2
    ;;
esac
