#!/usr/bin/env bash
# Proof that a change leaves the game as the player knows it: builds <git-rev>
# in a temporary git worktree and this tree in build/, plays the same scripted
# sessions with both, and fails on any difference in what the player sees,
# hears or saves.
#
#   bash scripts/compare_player_view.sh <git-rev>
#
# For each build it records, with scripts/player_view/recorder.c loaded into
# the game (LD_PRELOAD; the game's code is not touched, so any revision can be
# recorded):
#   - the executable of every profile (build/dist/<profile>) in two sessions
#     (scripts/player_view/sessions.sh): every scene, the questions, a lost
#     level, the end of the game, the options changed; every frame shown as a
#     hash, named screenshots (shots/*.ppm), every sound and music call, every
#     write of opt.tll and cont.tll, the keys taken, the exit status;
#   - the playthrough test program (test_playthrough: all 80 levels by their
#     stored solutions, a lost level, Save & Quit and Continue) in the same way.
# The game runs on the dummy video and audio drivers with a virtual clock, so
# nothing is paced and each run is the same every time.
#
# Then every log and every screenshot must be byte for byte the same. On a
# difference it names the first differing line of each log, and for the
# frames it saves the first differing frame of both builds beside each other
# (and a picture of the difference, with ImageMagick's compare).
#
# Environment:
#   TESS_VIEW_WORK    keep the recordings in this folder (default: a temporary
#                     folder, removed at the end unless something differs)
#   TESS_VIEW_CACHE   where built revisions stay for the next run (default
#                     ~/.cache/tessarine/player_view; a revision never changes)
#   TESS_VIEW_PROFILES  the profiles to play (default: all of content/profiles)
#   TESS_VIEW_BUILD   this tree's build folder (default build)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

[ $# -eq 1 ] || { echo "usage: $0 <git-rev>"; exit 2; }
rev=$(git rev-parse --verify "$1^{commit}") || { echo "no such revision: $1"; exit 2; }

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-/work} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
cache=${TESS_VIEW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessarine/player_view}
build=${TESS_VIEW_BUILD:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
profiles=${TESS_VIEW_PROFILES:-$(ls content/profiles)}
work=${TESS_VIEW_WORK:-}
if [ -z "$work" ]; then
  work=$(mktemp -d /tmp/player-view.XXXXXX)
  remove_work=1
else
  rm -rf "$work"
  mkdir -p "$work"
  remove_work=0
fi

# What each build must make: the dist folders and the playthrough program.
targets=(test_playthrough)
for p in $profiles; do targets+=("dist_$p"); done

configure_and_build() {  # configure_and_build SOURCE BUILD
  if [ ! -f "$2/CMakeCache.txt" ]; then
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >"$work/cmake-$(basename "$1").log" 2>&1 || return 1
  fi
  nice -n 5 cmake --build "$2" -j2 --target "${targets[@]}" >"$work/build-$(basename "$1").log" 2>&1
}

# The revision: built once in a git worktree kept in the cache.
ref_src="$cache/$rev"
echo "building $rev in $ref_src"
if [ ! -f "$ref_src/.built" ]; then
  mkdir -p "$cache"
  git worktree remove --force "$ref_src" 2>/dev/null
  rm -rf "$ref_src"
  git worktree add --detach "$ref_src" "$rev" >/dev/null 2>&1 ||
    { echo "cannot make a worktree of $rev"; exit 2; }
  configure_and_build "$ref_src" "$ref_src/build" ||
    { echo "the build of $rev failed: $work/build-$rev.log"; remove_work=0; exit 2; }
  touch "$ref_src/.built"
else
  echo "(built before)"
fi

echo "building this tree in $build"
configure_and_build "$root" "$build" ||
  { echo "the build of this tree failed: $work/build-$(basename "$root").log"; remove_work=0; exit 2; }

# One recorder for both, so that both are measured alike.
recorder="$work/recorder.so"
cc -O2 -shared -fPIC -o "$recorder" scripts/player_view/recorder.c $(sdl-config --cflags) -ldl -lpthread ||
  { echo "cannot build the recorder"; exit 2; }
bash scripts/player_view/sessions.sh "$work/sessions" content/levels/levels.txt || exit 2

# play BUILD-DIR PROFILE SESSION OUT [FRAMES-TO-SAVE]: one session of the
# executable on a fresh copy of its dist folder.
play() {
  local game status
  mkdir -p "$4/shots"
  game=$(mktemp -d /tmp/player-view-game.XXXXXX)
  cp -r "$1/dist/$2/." "$game/"
  rm -f "$game/media/opt.tll" "$game/media/cont.tll"
  [ "$3" = last ] && printf 80 >"$game/media/cont.tll"
  (cd "$game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$game" \
    TESS_VIEW_OUT="$4" TESS_VIEW_SCRIPT="$work/sessions/$3.txt" \
    TESS_VIEW_MAX_FRAMES=20000 TESS_VIEW_DUMP="${5:-}" \
    timeout 600 env LD_PRELOAD="$recorder" ./tessarine >"$4/stdout.txt" 2>"$4/stderr.txt")
  status=$?
  rm -rf "$game"
  echo "exit status $status" >"$4/status.log"
}

# record BUILD-DIR OUT: every session of every profile and the playthrough.
record() {
  local p session dir="$2/playthrough"
  for p in $profiles; do
    for session in first last; do play "$1" "$p" "$session" "$2/$p-$session"; done
  done
  mkdir -p "$dir/shots"
  (cd "$dir" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    TESS_VIEW_OUT="$dir" \
    timeout 1200 env LD_PRELOAD="$recorder" "$1/tests/test_playthrough" --gtest_filter='Playthrough.*' >"$dir/test-output.txt" 2>&1)
  echo "exit status $?" >"$dir/status.log"
}

echo "recording $rev"
record "$ref_src/build" "$work/reference"
echo "recording this tree"
record "$build" "$work/current"

# The reference itself must have played through: every session ends by the
# menu's Exit, the playthrough passes.
broken=0
for dir in "$work"/reference/*; do
  if ! grep -qx "exit status 0" "$dir/status.log"; then
    echo "the reference run $(basename "$dir") did not end well ($(cat "$dir/status.log")): see $dir"
    broken=1
  fi
done

differences=0
for dir in "$work"/reference/*; do
  name=$(basename "$dir")
  other="$work/current/$name"
  for log in status.log video.log audio.log saves.log input.log; do
    if ! cmp -s "$dir/$log" "$other/$log"; then
      differences=$((differences + 1))
      echo "DIFFERENT $name/$log; first difference (frame, then what):"
      diff "$dir/$log" "$other/$log" | head -6 | sed 's/^/    /'
    fi
  done
  for shot in "$dir"/shots/*.ppm "$other"/shots/*.ppm; do
    [ -e "$shot" ] || continue
    base=$(basename "$shot")
    if ! cmp -s "$dir/shots/$base" "$other/shots/$base"; then
      differences=$((differences + 1))
      echo "DIFFERENT $name/shots/$base"
    fi
  done
  # The first frame shown differently, from both builds, for a look.
  first=$(diff <(grep -E '^[0-9]+ (flip|update) ' "$dir/video.log" 2>/dev/null) \
               <(grep -E '^[0-9]+ (flip|update) ' "$other/video.log" 2>/dev/null) |
          awk '/^[<>]/ {print $4; exit}')
  if [ -n "$first" ] && [ "$name" != playthrough ]; then
    for side in reference current; do
      src="$ref_src/build"
      [ "$side" = current ] && src="$build"
      play "$src" "${name%-*}" "${name##*-}" "$work/dump-$side" "$first"
      cp "$work/dump-$side/shots/shown-$first.ppm" "$work/$name-frame-$first-$side.ppm" 2>/dev/null
      rm -rf "$work/dump-$side"
    done
    echo "    frame $first shown: $work/$name-frame-$first-{reference,current}.ppm"
    if command -v compare >/dev/null; then
      compare "$work/$name-frame-$first-reference.ppm" "$work/$name-frame-$first-current.ppm" \
        "$work/$name-frame-$first-difference.png" 2>/dev/null
    fi
  fi
done

if [ "$differences" -eq 0 ] && [ "$broken" -eq 0 ]; then
  echo "identical: $rev and this tree show, play and save the same ($(ls "$work/reference" | wc -l) runs, $(cat "$work"/reference/*/video.log | grep -cE '^[0-9]+ (flip|update) ') frames)"
  [ "$remove_work" -eq 1 ] && rm -rf "$work"
  exit 0
fi
echo "$differences difference(s); the recordings stay in $work"
exit 1
