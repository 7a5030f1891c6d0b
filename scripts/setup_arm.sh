#!/usr/bin/env bash
# Prepares one ARM cross build: installs the cross compiler and the user-mode
# emulator (apt-get, as root or through sudo) and makes the target's sysroot,
# Debian's libraries and headers for that processor, once. The sysroot is kept
# in ${XDG_CACHE_HOME:-$HOME/.cache}/tessarine/sysroot-<arch> and reused by
# later runs; it is made in a scratch folder and renamed into place only when
# complete, so an interrupted run never leaves half a sysroot behind.
#
# Usage: scripts/setup_arm.sh <armel|arm64>
# Prints the sysroot's path as its last line.
set -euo pipefail

arch="${1:-}"
# Per target: cross compiler package, emulator program.
case "$arch" in
  armel) compiler=g++-arm-linux-gnueabi; triple=arm-linux-gnueabi; emulator=qemu-arm ;;
  arm64) compiler=g++-aarch64-linux-gnu; triple=aarch64-linux-gnu; emulator=qemu-aarch64 ;;
  *) echo "usage: $0 <armel|arm64>" >&2; exit 2 ;;
esac

# Host packages: the compiler, binutils for the target, the emulator, and the
# tool that unpacks Debian packages of another architecture.
packages=("$compiler" qemu-user mmdebstrap)
bash "$(dirname "$0")/install_packages.sh" "${packages[@]}"
command -v "$triple-g++" >/dev/null || { echo "no $triple-g++ after installing $compiler" >&2; exit 1; }
command -v "$emulator" >/dev/null || { echo "no $emulator after installing qemu-user" >&2; exit 1; }

# Target packages: the C++ runtime, SDL 1.2 with its three helper libraries,
# libmikmod (the module player under SDL_mixer, whose mixer the game
# chooses), and the test and benchmark libraries.
target_packages=libc6-dev,libstdc++-12-dev,libsdl1.2-dev,libsdl-image1.2-dev,libsdl-mixer1.2-dev,libsdl-gfx1.2-dev,libmikmod-dev,libgtest-dev,libbenchmark-dev

cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessarine"
sysroot="$cache/sysroot-$arch"
# The sysroot's first line: "bookworm <arch> <packages>" as it was made; later
# lines name packages unpacked into it since.
stamp="$sysroot/.tessarine-sysroot"
mkdir -p "$cache"

# One run at a time per target: a second run waits, then finds the sysroot.
exec 9>"$cache/sysroot-$arch.lock"
flock 9

# Packages of the list that the cached sysroot lacks (all of them when there
# is none, or when it was made for another release or target).
missing_packages() {
  local have=""
  if [ -f "$stamp" ] && [ "$(head -n 1 "$stamp" | cut -d' ' -f1-2)" = "bookworm $arch" ]; then
    have=$(sed '1s/^[^ ]* [^ ]* //' "$stamp" | tr ',' '\n')
  fi
  tr ',' '\n' <<<"$target_packages" | grep -vxF -f <(printf '%s\n' "$have") || true
}

# The -dev packages' .so links (and a few others) point at absolute paths,
# which the cross linker would look for on the host: make every absolute link
# inside a folder relative to its own folder.
relative_links() {  # folder
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    relative=$(realpath -m -s --relative-to="$(dirname "$link")" "$1$target")
    ln -sfn "$relative" "$link"
  done < <(find "$1" -type l -lname '/*' -print0)
}

# The extract variant only unpacks the packages: nothing runs inside the
# sysroot, so no emulator and no foreign dpkg architecture are needed. As a
# normal user the chrootless mode needs no privileges for that.
unpack() {  # packages (comma-separated), folder
  local mode=()
  [ "$(id -u)" -eq 0 ] || mode=(--mode=chrootless)
  mmdebstrap --quiet --variant=extract --arch="$arch" "${mode[@]}" \
    --aptopt='Acquire::Languages "none"' --include="$1" bookworm "$2"
  relative_links "$2"
}

missing=$(missing_packages | paste -sd, -)
if [ -z "$missing" ]; then
  echo "$sysroot"
  exit 0
fi

# A sysroot that lacks only some packages (made from an older list) gets them
# unpacked beside what it holds, so builds using it meanwhile keep working.
if [ -f "$stamp" ] && [ "$missing" != "$target_packages" ]; then
  rm -rf "$cache/sysroot-$arch.add"
  echo "Adding $missing to the $arch sysroot in $sysroot"
  unpack "$missing" "$cache/sysroot-$arch.add"
  cp -a -n "$cache/sysroot-$arch.add/." "$sysroot/"
  rm -rf "$cache/sysroot-$arch.add"
  # Older stamps end without a line break.
  [ -z "$(tail -c 1 "$stamp")" ] || echo >>"$stamp"
  tr ',' '\n' <<<"$missing" >>"$stamp"
  echo "$sysroot"
  exit 0
fi

# Leftovers of an interrupted run (safe to remove while holding the lock).
rm -rf "$cache/sysroot-$arch.part" "$cache/sysroot-$arch.old" "$cache/sysroot-$arch.add"
part="$cache/sysroot-$arch.part"
echo "Making the $arch sysroot in $sysroot (about 100 MB to download)"
unpack "$target_packages" "$part"
printf 'bookworm %s %s\n' "$arch" "$target_packages" >"$part/.tessarine-sysroot"
if [ -e "$sysroot" ]; then mv "$sysroot" "$cache/sysroot-$arch.old"; fi
mv "$part" "$sysroot"
rm -rf "$cache/sysroot-$arch.old"
echo "$sysroot"
