#!/usr/bin/env bash
# What the game's music costs: emulated instructions per second of music for
# each module, counted under qemu's user-mode emulator with the counting
# plugin (bench/arm/insn_plugin.c), and the game's peak memory on the handheld
# profile. Run by hand; needs the native build in build/ for the content.
#
# Per module (music_render, the game's own audio path into a file):
#   the whole program's count over 2 s and over 8 s of music; the slope
#   between the two is the cost of one second of music (start-up cancels).
# With --game, also from outside the whole game: the handheld game folder
# sits in its menu with the module as its title music, for 4 s and for 12 s,
# once mixing into a file (SDL's disk driver, paced near real time) and once
# without audio (no audio driver: the mixer does not open). The music's cost
# is (slope with audio - slope without) per second of music mixed. The game
# paces itself by the clock, so this needs an otherwise idle machine: on a
# busy one the emulated game falls behind by varying amounts and the figures
# scatter (even below zero); the per-module figures above do not depend on it.
# Memory (x86-64 only, native): the game in its menu with its music for 6 s:
# peak resident size (VmHWM) and peak heap (valgrind's massif).
#
# Usage: bench/music_cost.sh [--game] [armel|arm64|x86-64]...   (default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
game=0
if [ "${1:-}" = --game ]; then game=1; shift; fi
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(armel arm64 x86-64)
modules=(intro ts_gra ts_gra2 ts_gra3 ts_gra4 ts_gra5)
bytes_per_second=$((22050 * 4))  # the mixer: 22050 Hz, 16-bit stereo

work=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-music-cost-XXXXXX")
trap 'rm -rf "$work"' EXIT
gcc -O2 -shared -fPIC -Wall -pthread -o "$work/insn_plugin.so" bench/arm/insn_plugin.c
[ -d build/gen/common ] || { echo "no content in build/gen: run scripts/setup.sh first" >&2; exit 1; }

# The total instruction count printed by the plugin at exit.
total() { sed -n 's/^insn-count: .* total \([0-9]*\)$/\1/p' "$1"; }
per_second() { awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN {printf "%.2f", (b - a) / s / 1e6}'; }

for arch in "${arches[@]}"; do
  build=build-$arch-bench
  args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_BENCHMARKS=ON -DTESS_HOST_GEN_DIR="$root/build/gen")
  command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  case "$arch" in
    armel | arm64)
      sysroot=$(bash scripts/setup_arm.sh "$arch" | tail -n 1)
      args+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" -DCMAKE_EXE_LINKER_FLAGS=-no-pie)
      if [ "$arch" = armel ]; then emulator=(qemu-arm -cpu arm926 -L "$sysroot")
      else emulator=(qemu-aarch64 -L "$sysroot"); fi ;;
    x86-64)
      bash scripts/install_packages.sh qemu-user valgrind
      emulator=(qemu-x86_64) ;;
    *) echo "usage: $0 [--game] [armel|arm64|x86-64]..." >&2; exit 2 ;;
  esac
  cmake -S . -B "$build" "${args[@]}" >/dev/null
  cmake --build "$build" --target music_render dist_handheld -j"$(nproc)" >/dev/null
  count=("${emulator[@]}" -d plugin -plugin "$work/insn_plugin.so")
  folder=$build/dist/handheld

  for m in "${modules[@]}"; do
    c=()
    for seconds in 2 8; do
      "${count[@]}" "$build/bench/music_render" "$folder/media/" "$m.mod" "$seconds" \
        "$work/out.raw" >"$work/count.txt" 2>&1 || { cat "$work/count.txt"; exit 1; }
      c+=("$(total "$work/count.txt")")
    done
    echo "$arch $m.mod: $(per_second "${c[0]}" "${c[1]}" 6) million instructions per second of music"
  done

  if [ "$game" -eq 1 ]; then
    rm -rf "$work/game" && cp -r "$folder" "$work/game"
    # The whole game for $1 seconds under the counter with audio driver $2;
    # leaves its count and the seconds of music it mixed. qemu ends on the
    # signal without the plugin's exit report: the plugin writes its count
    # into a file as it goes.
    run_game() {
      rm -f "$work/game.raw" "$work/game-count.txt"
      (cd "$work/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=$2 SDL_DISKAUDIOFILE="$work/game.raw" \
         SDL_DISKAUDIODELAY=5 timeout -s TERM "$1" "${emulator[@]}" -d plugin \
         -plugin "$work/insn_plugin.so,out=$work/game-count.txt" ./tessarine >/dev/null 2>&1) || true
      game_count=$(total "$work/game-count.txt")
      [ -n "$game_count" ] || { echo "no count from the game" >&2; exit 1; }
      game_music=$(awk -v b="$(stat -c %s "$work/game.raw" 2>/dev/null || echo 0)" -v r=$bytes_per_second \
                   'BEGIN {print b / r}')
    }
    run_game 4 none; silent_short=$game_count
    run_game 12 none; silent_long=$game_count
    for m in "${modules[@]}"; do
      cp "$folder/media/$m.mod" "$work/game/media/intro.mod"
      run_game 4 disk; short=$game_count; music_short=$game_music
      run_game 12 disk; long=$game_count; music_long=$game_music
      awk -v a="$short" -v b="$long" -v sa="$silent_short" -v sb="$silent_long" \
          -v ma="$music_short" -v mb="$music_long" -v n="$arch $m.mod" 'BEGIN {
        printf "%s in the game: %.2f million instructions per second of music ", n, ((b - a) - (sb - sa)) / (mb - ma) / 1e6
        printf "(%.1f s of music in 8 s; without audio %.2f million per second)\n", mb - ma, (sb - sa) / 8 / 1e6 }'
    done
  fi

  if [ "$arch" = x86-64 ]; then
    rm -rf "$work/game" && cp -r "$folder" "$work/game"
    (cd "$work/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./tessarine >/dev/null 2>&1 &
     pid=$!; peak=0
     for _ in $(seq 60); do
       sleep 0.1
       kb=$(awk '/^VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)
       [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
     done
     kill "$pid"; wait "$pid" 2>/dev/null || true
     echo "x86-64 game on the handheld profile, 6 s in the menu: peak resident $((peak / 1024)) MB")
    (cd "$work/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s TERM 20 \
       valgrind --tool=massif --massif-out-file="$work/massif.out" ./tessarine >/dev/null 2>&1) || true
    awk -F= '/^mem_heap_B=/ {h = $2 > h ? $2 : h} /^mem_heap_extra_B=/ {e = $2 > e ? $2 : e}
             END {printf "x86-64 game on the handheld profile: peak heap %.2f MB (valgrind massif, menu)\n", h / 1048576}' \
      "$work/massif.out"
  fi
done
