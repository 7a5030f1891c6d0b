#!/usr/bin/env bash
# Emulated instruction counts of one play frame on ARM: builds the play-frame
# benchmark for armel (or arm64) in build-<arch>-bench/ (not position
# independent, so the addresses in the program are the ones executed), then
# runs each 320 x 240 case under qemu with insn_plugin.so counting the
# instructions from the entry of play_one_frame to its return, callees and
# SDL included. Run by hand; needs the native build in build/ for content.
#
# With "step" after the architecture it counts bench_step_save instead: the
# frame in which a step ends (and play.tll is written) against the frames of
# the walk, over a walk of 400 steps in $TMPDIR.
#
# Usage: bench/arm/insn_count.sh [armel|arm64] [step]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
arch=${1:-armel}
what=${2:-frame}
case "$arch" in
  armel) triple=arm-linux-gnueabi; emulator=(qemu-arm -cpu arm926) ;;
  arm64) triple=aarch64-linux-gnu; emulator=(qemu-aarch64) ;;
  *) echo "usage: $0 [armel|arm64] [step]" >&2; exit 2 ;;
esac
sysroot=$(bash scripts/setup_arm.sh "$arch" | tail -n 1)

work=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-insn-XXXXXX")
# The benchmark makes its game folders as /tmp/tessarine-bench-*: the ones
# that appear during this run are removed with the work folder.
before=$(ls -d /tmp/tessarine-bench-* 2>/dev/null || true)
cleanup() {
  rm -rf "$work"
  for d in /tmp/tessarine-bench-*; do
    [ -d "$d" ] && ! grep -qxF "$d" <<<"$before" && rm -rf "$d"
  done
  return 0
}
trap cleanup EXIT
gcc -O2 -shared -fPIC -Wall -o "$work/insn_plugin.so" bench/arm/insn_plugin.c

build=build-$arch-bench
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_BENCHMARKS=ON -DCMAKE_EXE_LINKER_FLAGS=-no-pie \
  -DTESS_HOST_GEN_DIR="$root/build/gen" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
bench=bench_play_frame
[ "$what" = step ] && bench=bench_step_save
cmake --build "$build" --target $bench -j"$(nproc)" >/dev/null
program=$build/bench/$bench

# The plugin's arguments for a function: its entry, and the instruction after
# each call of it.
counting() {  # counting FUNCTION
  local entry offs="" call
  entry=$("$triple-nm" "$program" | awk -v f="$1" '$0 ~ f && !a {a = "0x" $1} END {print a}')
  [ -n "$entry" ] || { echo "no $1 in $program" >&2; exit 1; }
  for call in $("$triple-objdump" -d "$program" |
                awk -v e="$(printf '%x' "$entry")" '$0 ~ "bl[ \t]+" e " <" {sub(":", "", $1); print $1}'); do
    offs+=$(printf ',off=0x%x' $((0x$call + 4)))
  done
  [ -n "$offs" ] || { echo "no call of $1 found" >&2; exit 1; }
  echo "on=$entry$offs"
}

if [ "$what" = step ]; then
  for function in frame_walking frame_ending_a_step; do
    args=$(counting "$function")
    out=$("${emulator[@]}" -L "$sysroot" -d plugin -plugin "$work/insn_plugin.so,$args" \
            "$program" 400 2>&1)
    line=$(grep '^insn-count:' <<<"$out")
    passages=$(awk '{print $3}' <<<"$line")
    inside=$(awk '{print $5}' <<<"$line")
    awk -v c="$function" -v a="$arch" -v i="$inside" -v p="$passages" \
      'BEGIN {printf "%s %s: %.1fk instructions per frame over %d frames\n", a, c, i / p / 1000, p}'
  done
  exit 0
fi

args=$(counting play_one_frame)
for case in walking_320x240 full_bursts_320x240; do
  out=$("${emulator[@]}" -L "$sysroot" -d plugin -plugin "$work/insn_plugin.so,$args" \
          "$program" --benchmark_filter="play_frame/$case\$" 2>&1)
  line=$(grep '^insn-count:' <<<"$out")
  frames=$(sed -n 's/^frames played: //p' <<<"$out")
  passages=$(awk '{print $3}' <<<"$line")
  inside=$(awk '{print $5}' <<<"$line")
  [ "$passages" = "$frames" ] || echo "warning: $passages passages counted, $frames frames played"
  awk -v c="$case" -v a="$arch" -v i="$inside" -v p="$passages" \
    'BEGIN {printf "%s %s: %.1fk instructions per frame over %d frames\n", a, c, i / p / 1000, p}'
done
