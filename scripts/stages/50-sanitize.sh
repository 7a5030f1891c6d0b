#!/usr/bin/env bash
# The sanitizer stage: builds build-sanitize/ with clang (AddressSanitizer,
# UndefinedBehaviorSanitizer, the first report stops the program), reusing
# the host build's generated content, then runs the whole suite there, the
# real-window test and the 80-level playthrough included, and the fuzz
# targets: every corpus file replayed, then a bounded fuzzing run per target.
# Any sanitizer report, leak of the game's own, crash or hang fails the run.
#
# TESS_FUZZ_SECONDS sets the fuzzing time per target (default 20).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)

# clang, its sanitizer and libFuzzer runtimes, and llvm-symbolizer for
# readable reports.
bash scripts/install_packages.sh clang-14 libclang-rt-14-dev llvm-14

[ -d build/gen ] || { echo "the host build (build/gen) is missing: run scripts/setup.sh first"; exit 1; }

start=$(date +%s)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" \
  -DTESS_SANITIZE=ON -DTESS_FUZZ=ON -DTESS_HOST_GEN_DIR="$root/build/gen" \
  -DTESS_FUZZ_SECONDS="${TESS_FUZZ_SECONDS:-20}" >/dev/null
cmake --build build-sanitize -j"$(nproc)"
built=$(date +%s)

# llvm-symbolizer-14 names the functions in reports; the options make every
# report, leak or not, end the program with a failure.
export PATH="/usr/lib/llvm-14/bin:$PATH"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"

cd build-sanitize
status=0
# One CTest run for the summary line; each fuzzing run has the machine to
# itself (RUN_SERIAL) for its fixed time.
rm -f fuzz-artifacts/*/stats.txt
ctest --output-on-failure -j"$(nproc)" || status=1
finished=$(date +%s)
cat fuzz-artifacts/*/stats.txt 2>/dev/null || true
echo "sanitize stage: build $((built - start)) s, tests and fuzzing $((finished - built)) s"
exit $status
