#!/usr/bin/env bash
# What a hint costs: the game's hint search at every position along every
# level's stored solution and at each allowed step off it (bench/hint_cost.cpp),
# with the budgets the game gives it on the desktop and on the handheld.
# For each architecture it prints the share decided (a direction, or a proven
# "no way"), the median and worst cost per hint, and the worst level and
# position: emulated instructions under qemu's user-mode emulator with the
# counting plugin (bench/arm/insn_plugin.c, one count per hint, callees
# included), and on x86-64 also the time on this machine. Run by hand; needs
# the native build in build/ for the content.
#
# With --plain, each position is searched by the solver's solve_from alone,
# with the same budget: the figures of the search before the hint's.
#
# Usage: bench/hint_cost.sh [--plain] [armel|x86-64]...   (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
plain=()
if [ "${1:-}" = --plain ]; then plain=(--plain); shift; fi
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(x86-64 armel)

# The budgets of content/profiles/layout.txt: positions in all, positions per frame.
budget_of() { awk -v p="$1" -v row="$2" '$1 == "layout" {for (i = 2; i <= NF; i++) c[$i] = i}
                                         $1 == row {print $c[p]}' content/profiles/layout.txt; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-hint-cost-XXXXXX")
trap 'rm -rf "$work"' EXIT
gcc -O2 -shared -fPIC -Wall -pthread -o "$work/insn_plugin.so" bench/arm/insn_plugin.c

# The per-position lines of hint_cost joined with the instruction counts, then
# the figures over them.
figures() {  # label, hint_cost output, counts
  paste -d ' ' <(grep -v '^summary' "$2") "$3" >"$work/joined.txt"
  local n ins_median ins_worst us_median us_p999 us_worst
  n=$(wc -l <"$work/joined.txt")
  nth() { sort -n | sed -n "$1p"; }  # the $1-th smallest of a column
  ins_median=$(awk '{print $7}' "$work/joined.txt" | nth $(((n + 1) / 2)))
  ins_worst=$(awk '{print $7}' "$work/joined.txt" | nth "$n")
  us_median=$(awk '{print $6}' "$work/joined.txt" | nth $(((n + 1) / 2)))
  us_p999=$(awk '{print $6}' "$work/joined.txt" | nth $((n * 999 / 1000)))
  us_worst=$(awk '{print $6}' "$work/joined.txt" | nth "$n")
  awk -v label="$1" -v n="$n" -v im="$ins_median" -v iw="$ins_worst" -v um="$us_median" \
      -v up="$us_p999" -v uw="$us_worst" '
    $4 == "step" || $4 == "no_way" { decided++ }
    $7 + 0 > worst + 0 { worst = $7; where = "level " $1 " step " $2 " off " $3 " (" $4 ", " $5 " positions)" }
    $7 + 0 > 100e6 { over++ }
    END {
      printf "%s: %d positions, %.2f %% decided (%d undecided); instructions per hint: median %.3f million, worst %.1f million at %s; %d hints over 100 million\n",
        label, n, 100 * decided / n, n - decided, im / 1e6, iw / 1e6, where, over
      printf "%s: time per hint under the emulator median %.3f ms, p99.9 %.3f ms, worst %.3f ms\n",
        label, um / 1e3, up / 1e3, uw / 1e3
    }' "$work/joined.txt"
}

for arch in "${arches[@]}"; do
  build=build-$arch-bench
  args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_BENCHMARKS=ON -DTESS_HOST_GEN_DIR="$root/build/gen")
  command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  case "$arch" in
    armel)
      sysroot=$(bash scripts/setup_arm.sh "$arch" | tail -n 1)
      args+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" -DCMAKE_EXE_LINKER_FLAGS=-no-pie)
      emulator=(qemu-arm -cpu arm926 -L "$sysroot"); nm=arm-linux-gnueabi-nm; objdump=arm-linux-gnueabi-objdump
      profile=handheld ;;
    x86-64)
      bash scripts/install_packages.sh qemu-user >/dev/null
      args+=(-DCMAKE_EXE_LINKER_FLAGS=-no-pie -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
      emulator=(qemu-x86_64); nm=nm; objdump=objdump
      profile=desktop ;;
    *) echo "usage: $0 [armel|x86-64]..." >&2; exit 2 ;;
  esac
  cmake -S . -B "$build" "${args[@]}" >/dev/null
  cmake --build "$build" --target hint_cost -j4 >/dev/null
  program=$build/bench/hint_cost
  budget=$(budget_of "$profile" hint_positions)
  frame=$(budget_of "$profile" hint_frame_positions)
  # hint_one's entry and the instruction after each call of it.
  entry=$("$nm" "$program" | awk '/ T .*hint_one/ && !a {a = "0x" $1} END {print a}')
  [ -n "$entry" ] || { echo "no hint_one in $program" >&2; exit 1; }
  offs=""
  for call in $("$objdump" -d "$program" |
                awk -v e="$(printf '%x' "$entry")" '$0 ~ "call[q]?[ \t]+0*" e " <|bl[ \t]+" e " <" {sub(":", "", $1); print $1}'); do
    len=4; [ "$arch" = x86-64 ] && len=5
    offs+=$(printf ',off=0x%x' $((0x$call + len)))
  done
  [ -n "$offs" ] || { echo "no call of hint_one found" >&2; exit 1; }
  "${emulator[@]}" -d plugin -plugin "$work/insn_plugin.so,on=$entry$offs,each=$work/counts.txt" \
    "$program" --budget "$budget" --frame "$frame" "${plain[@]}" >"$work/emulated.txt"
  figures "$arch ${plain[*]:+(solve_from) }($profile budget: $budget positions, $frame a frame)" "$work/emulated.txt" "$work/counts.txt"
  if [ "$arch" = x86-64 ]; then
    "$program" --budget "$budget" --frame "$frame" "${plain[@]}" >"$work/native.txt"
    echo "x86-64 native: $(tail -n 1 "$work/native.txt")"
  fi
done
