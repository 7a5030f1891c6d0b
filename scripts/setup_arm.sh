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
# and the test and benchmark libraries. A sysroot made from another list is
# made again.
target_packages=libc6-dev,libstdc++-12-dev,libsdl1.2-dev,libsdl-image1.2-dev,libsdl-mixer1.2-dev,libsdl-gfx1.2-dev,libgtest-dev,libbenchmark-dev
stamp_text="bookworm $arch $target_packages"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessarine"
sysroot="$cache/sysroot-$arch"
stamp="$sysroot/.tessarine-sysroot"
mkdir -p "$cache"

# One run at a time per target: a second run waits, then finds the sysroot.
exec 9>"$cache/sysroot-$arch.lock"
flock 9

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ]; then
  echo "$sysroot"
  exit 0
fi

# Leftovers of an interrupted run (safe to remove while holding the lock).
rm -rf "$cache/sysroot-$arch.part" "$cache/sysroot-$arch.old"
part="$cache/sysroot-$arch.part"

# The extract variant only unpacks the packages: nothing runs inside the
# sysroot, so no emulator and no foreign dpkg architecture are needed. As a
# normal user the chrootless mode needs no privileges for that.
mode=()
[ "$(id -u)" -eq 0 ] || mode=(--mode=chrootless)
echo "Making the $arch sysroot in $sysroot (about 100 MB to download)"
mmdebstrap --quiet --variant=extract --arch="$arch" "${mode[@]}" \
  --aptopt='Acquire::Languages "none"' \
  --include="$target_packages" bookworm "$part"

# The -dev packages' .so links (and a few others) point at absolute paths,
# which the cross linker would look for on the host: make every absolute link
# inside the sysroot relative to its own folder.
while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  relative=$(realpath -m -s --relative-to="$(dirname "$link")" "$part$target")
  ln -sfn "$relative" "$link"
done < <(find "$part" -type l -lname '/*' -print0)

printf '%s' "$stamp_text" >"$part/.tessarine-sysroot"
if [ -e "$sysroot" ]; then mv "$sysroot" "$cache/sysroot-$arch.old"; fi
mv "$part" "$sysroot"
rm -rf "$cache/sysroot-$arch.old"
echo "$sysroot"
