#!/usr/bin/env bash
# The package on a clean Debian 12 system: a minimal root made by mmdebstrap
# (Debian's packages only), the .deb installed there with apt so that its
# dependencies resolve from their names, then the installed game run by a
# player with a fresh home from another directory under SDL's dummy drivers:
# --help and --version, then a scripted session (New game, level 1 by its
# stored solution, Save & Quit, Exit) that must leave cont.tll = 2 in
# ~/.local/share/tessarine/. Finally apt purge must remove every installed
# file and leave the player's saves.
#
# Usage: clean_root.sh DEB INPUT_SCRIPT_LIB LEVELS_TXT
# The base root and apt's downloads are kept in
# ${XDG_CACHE_HOME:-$HOME/.cache}/tessarine/ for the next run.
set -u
deb=$1
input_lib=$2
levels=$3

if [ "$(id -u)" -ne 0 ]; then exec sudo -n -E bash "$0" "$@"; fi

start=$(date +%s)
mirror=http://deb.debian.org/debian
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessarine"
base="$cache/bookworm-apt-root.tar"
mkdir -p "$cache/apt-archives" "$cache/apt-lists"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
stamp() { echo "[$(( $(date +%s) - start )) s] $*"; }

root=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-root-XXXXXX")
cleanup() { rm -rf "$root"; }
trap cleanup EXIT

# The base root: essential packages and apt, made once and reused for 30 days.
if [ -z "$(find "$base" -mtime -30 2>/dev/null)" ]; then
  stamp "making the base root with mmdebstrap"
  rm -rf "$base.part"
  if ! mmdebstrap --quiet --mode=root --variant=apt --format=tar bookworm "$base.part" "$mirror" \
      </dev/null; then
    echo "mmdebstrap failed"; exit 1
  fi
  mv "$base.part" "$base"
fi
tar -C "$root" -xf "$base" || { echo "cannot unpack $base"; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp -a "$cache/apt-lists/." "$root/var/lib/apt/lists/" 2>/dev/null || true
cp -a "$cache/apt-archives/." "$root/var/cache/apt/archives/" 2>/dev/null || true

inroot() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive "$@"; }

mkdir -p "$root/tmp/package"
cp "$deb" "$root/tmp/package/"
deb_in_root="/tmp/package/$(basename "$deb")"

stamp "installing $(basename "$deb") with apt"
inroot apt-get update -qq || { echo "apt-get update failed in the root"; exit 1; }
if ! inroot apt-get install -y -qq --no-install-recommends "$deb_in_root" >"$root/tmp/install.log" 2>&1
then
  cat "$root/tmp/install.log"; echo "apt could not install the package"; exit 1
fi
cp -a "$root/var/lib/apt/lists/." "$cache/apt-lists/" 2>/dev/null
cp -a "$root/var/cache/apt/archives/"*.deb "$cache/apt-archives/" 2>/dev/null
inroot dpkg -L tessarine >"$root/tmp/files.txt"
stamp "installed: $(grep -c . "$root/tmp/files.txt") paths"

# A player: uid 1000 with a fresh home, playing from a directory of its own.
player=1000
home=/home/player
mkdir -p "$root$home" "$root/tmp/play"
chown "$player:$player" "$root$home" "$root/tmp/play"
as_player() { chroot --userspec=$player:$player "$root" /usr/bin/env -i \
  PATH=/usr/games:/usr/bin:/bin SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@"; }

out=$(as_player HOME=$home /usr/games/tessarine --version)
[ $? -eq 0 ] && [ "$out" = "tessarine $(dpkg-deb -f "$deb" Version)" ] ||
  fail "--version printed '$out'"
help=$(as_player HOME=$home sh -c 'cd /tmp/play && exec tessarine --help')
[ $? -eq 0 ] || fail "--help did not exit with 0"
for line in "Profile:        desktop " "Data directory: /usr/share/games/tessarine/" \
            "Save directory: $home/.local/share/tessarine/"; do
  grep -qF "$line" <<<"$help" || fail "--help lacks '$line': $help"
done
help=$(as_player /usr/games/tessarine --help)
grep -qF "Save directory: none (HOME is not set)" <<<"$help" ||
  fail "--help without HOME: $help"
as_player HOME=$home /usr/games/tessarine --fullscreen 2>/dev/null
[ $? -eq 2 ] || fail "an unknown option did not end with status 2"
[ -e "$root$home/.local" ] && fail "--help or --version made a directory in the home"

# The session, in frames of the game's 20-per-second loop.
solution=$(awk '/^level 1$/ {found=1; next} found && /^solution / {print $2; exit}' "$levels")
[ -n "$solution" ] || { echo "no stored solution for level 1 in $levels"; exit 1; }
{
  echo "# the menu, New game, then the level number goes on a key"
  echo "wait 80"; echo "down return"; echo "wait 1"; echo "up return"
  echo "wait 32"; echo "down space"; echo "wait 1"; echo "up space"
  echo "wait 56"
  echo "# level 1: $solution"
  for ((i = 0; i < ${#solution}; i++)); do
    case "${solution:i:1}" in
      R) k=right ;; L) k=left ;; D) k=down ;; U) k=up ;;
    esac
    echo "down $k"; echo "wait 4"; echo "up $k"; echo "wait 12"
  done
  echo "# the intro of level 2, then Save & Quit answered YES"
  echo "wait 28"; echo "down space"; echo "wait 1"; echo "up space"
  echo "wait 56"; echo "down q"; echo "wait 1"; echo "up q"
  echo "wait 12"; echo "down return"; echo "wait 1"; echo "up return"
  echo "# the menu again: Exit is the last entry"
  echo "wait 60"
  for _ in 1 2 3 4 5; do echo "down down"; echo "wait 1"; echo "up down"; echo "wait 6"; done
  echo "down return"; echo "wait 1"; echo "up return"
} >"$root/tmp/package/session.txt"
cp "$input_lib" "$root/tmp/package/input_script.so"
chmod -R a+rX "$root/tmp/package"

stamp "playing level 1 with the installed game"
timeout -k 5 120 chroot --userspec=$player:$player "$root" /usr/bin/env -i \
  HOME=$home PATH=/usr/games:/usr/bin:/bin SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  LD_PRELOAD=/tmp/package/input_script.so TESS_INPUT_SCRIPT=/tmp/package/session.txt \
  sh -c 'cd /tmp/play && exec tessarine' 2>"$root/tmp/stderr.txt"
status=$?
stamp "the game ended with status $status"
[ "$status" -eq 0 ] || fail "the game ended with status $status (124: it did not end)"
if grep -v '^forced 16 bpp mode$' "$root/tmp/stderr.txt" | grep -q .; then
  fail "messages on standard error:"; cat "$root/tmp/stderr.txt"
fi
saves="$root$home/.local/share/tessarine"
[ "$(cat "$saves/cont.tll" 2>/dev/null)" = "2" ] ||
  fail "cont.tll does not hold 2: '$(cat "$saves/cont.tll" 2>&1)'"
[ -f "$saves/opt.tll" ] || fail "Save & Quit wrote no opt.tll"
[ "$(stat -c %a "$saves" 2>/dev/null)" = "700" ] ||
  fail "the save directory's mode is $(stat -c %a "$saves" 2>&1), not 700"
[ "$(stat -c %u "$saves" 2>/dev/null)" = "$player" ] || fail "the save directory is not the player's"
[ -z "$(ls -A "$root/tmp/play")" ] || fail "the game wrote into its working directory"

stamp "removing the package with apt purge"
inroot apt-get purge -y -qq tessarine >/dev/null 2>&1 || fail "apt-get purge failed"
left=0
while IFS= read -r path; do
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  if [ ! -d "$root$path" ] || [[ "$path" == */tessarine ]]; then
    echo "still there after purge: $path"; left=$((left + 1))
  fi
done <"$root/tmp/files.txt"
[ "$left" -eq 0 ] || fail "$left installed paths survived the purge"
[ "$(cat "$saves/cont.tll" 2>/dev/null)" = "2" ] || fail "the purge took the player's saves"

stamp "clean-root test done"
[ "$failures" -eq 0 ] && echo "clean root: all checks passed"
exit $((failures > 0))
