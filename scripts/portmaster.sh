#!/usr/bin/env bash
# Makes the PortMaster port from the arm64 device bundle
# (build/dist/handheld-arm64/, left by the arm64 cross build), twice over:
# - build/dist/portmaster/ports/tessarine/, the folder a submission to
#   PortMaster's repository holds: port.json, README.md, gameinfo.xml,
#   screenshot.png and Tessarine.sh beside the game's folder tessarine/;
# - build/dist/portmaster/tessarine.zip, the port to unpack into a card's
#   ports/ by hand: Tessarine.sh and tessarine/, with the four files above
#   inside tessarine/, where PortMaster's own release build puts them.
#
# The port brings Debian 12's own loader and C library with everything else
# the game needs (libstdc++, SDL_image, SDL_mixer, SDL_gfx and what they need,
# and sdl12-compat's libSDL-1.2.so.0) in tessarine/libs.aarch64/; the
# launcher starts the game through that loader, so the firmware's glibc may
# be as old as it likes. Only libSDL2-2.0.so.0 and what it loads (video,
# sound and pad drivers) come from the device. Libraries the game never
# calls get stand-ins (scripts/portmaster_stub.py). Each shipped Debian
# library's copyright file goes into tessarine/licenses/.
#
# Debian's arm64 packages are unpacked once into
# ${XDG_CACHE_HOME:-$HOME/.cache}/tessarine/portmaster-arm64/ (root/ and the
# packages themselves in debs/); the simulated device of the test stage takes
# its libSDL2 from the same root.
#
# Usage: scripts/portmaster.sh [screenshot.png]
# The screenshot (640 x 480) defaults to the handheld profile's level in play
# from the real-window test (build/screens/handheld/play.png), doubled.
# Prints the zip's path as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$PWD
bundle=build/dist/handheld-arm64
out=build/dist/portmaster
shot_source=${1:-build/screens/handheld/play.png}

[ -x "$bundle/tessarine" ] || { echo "no $bundle/tessarine: run the arm64 build first" >&2; exit 1; }
[ -f "$shot_source" ] || { echo "no screenshot $shot_source: run the real-window test (ctest -R real_window in build/)" >&2; exit 1; }
bash scripts/install_packages.sh mmdebstrap binutils-aarch64-linux-gnu gcc-aarch64-linux-gnu python3-pil

# ---- Debian's packages, once ----
packages=libsdl1.2-compat,libsdl-image1.2,libsdl-mixer1.2,libsdl-gfx1.2,libmikmod3,libstdc++6,libsdl2-2.0-0
cache="${XDG_CACHE_HOME:-$HOME/.cache}/tessarine"
pm="$cache/portmaster-arm64"
mkdir -p "$cache"
exec 9>"$cache/portmaster-arm64.lock"
flock 9
if [ "$(cat "$pm/.packages" 2>/dev/null)" != "bookworm $packages" ]; then
  echo "Unpacking Debian's arm64 libraries into $pm"
  rm -rf "$pm.part"
  mkdir -p "$pm.part"
  mode=()
  [ "$(id -u)" -eq 0 ] || mode=(--mode=chrootless)
  # The packages stay in the root's apt cache; they name each file's package.
  mmdebstrap --quiet --variant=extract --arch=arm64 "${mode[@]}" \
    --skip=cleanup/apt,cleanup/apt/cache,download/empty \
    --aptopt='Acquire::Languages "none"' --include="$packages" bookworm "$pm.part/root"
  mkdir -p "$pm.part/debs"
  mv "$pm.part"/root/var/cache/apt/archives/*.deb "$pm.part/debs/"
  echo "bookworm $packages" >"$pm.part/.packages"
  rm -rf "$pm"
  mv "$pm.part" "$pm"
fi
flock -u 9
droot="$pm/root"
multiarch="$droot/usr/lib/aarch64-linux-gnu"
compat_dir="$multiarch/sdl12-compat"

# ---- The submission's folder ----
rm -rf "$out/ports.part"
work="$out/ports.part/tessarine"
game="$work/tessarine"
mkdir -p "$game/libs.aarch64" "$game/licenses"
cp "$bundle/tessarine" "$game/"
cp -r "$bundle/media" "$game/"

# The libraries the game needs, followed through their own needs; the C
# library comes with them (and the loader, which libc.so.6 needs), SDL2
# stays the device's.
find_library() {  # soname
  local dir
  # (libpulse finds its common part in its own folder, by its RUNPATH.)
  for dir in "$compat_dir" "$droot/lib/aarch64-linux-gnu" "$multiarch" "$multiarch/pulseaudio" "$droot/lib"; do
    if [ -e "$dir/$1" ]; then echo "$dir/$1"; return 0; fi
  done
  return 1
}
needed() { aarch64-linux-gnu-readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
# The C library's files (package libc6).
c_library_files=(ld-linux-aarch64.so.1 libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1
                 libresolv.so.2 libutil.so.1 libmvec.so.1 libanl.so.1)
c_library="^($(IFS='|'; echo "${c_library_files[*]}" | sed 's/\./\\./g'))\$"
# The libraries the game never calls (SDL_mixer's MIDI, libmikmod's OpenAL
# and PulseAudio outputs) get small stand-ins below: their real ones would
# bring a sound stack of their own ahead of the firmware's, for its SDL2.
stubbed='^(libfluidsynth\.so\.3|libopenal\.so\.1|libpulse-simple\.so\.0)$'
mkdir -p "$game/libs.aarch64/glibc"
queue=("$game/tessarine")
declare -A shipped=() stub_users=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  for lib in $(needed "$file"); do
    [ "$lib" != libSDL2-2.0.so.0 ] || continue
    if [[ $lib =~ $stubbed ]]; then
      stub_users[$lib]+=" $file"
      continue
    fi
    [ -z "${shipped[$lib]:-}" ] || continue
    path=$(find_library "$lib") || { echo "no $lib for the port (needed by ${file##*/})" >&2; exit 1; }
    shipped[$lib]=$(realpath "$path")
    # The C library's own pieces go apart: only the port's loader may see
    # them, never a firmware's own loader.
    dest="$game/libs.aarch64"
    [[ ! $lib =~ $c_library ]] || dest="$game/libs.aarch64/glibc"
    cp -L "$path" "$dest/$lib"
    queue+=("$dest/$lib")
  done
done
# All of the C library's pieces, needed or not by the port's own files: the
# firmware's SDL2 and drivers, loaded by the port's loader, may need any of
# them and must never get the firmware's own. (Debian 12 has no libmvec for
# aarch64.)
for lib in "${c_library_files[@]}"; do
  [ -z "${shipped[$lib]:-}" ] || continue
  path=$(find_library "$lib") || continue
  shipped[$lib]=$(realpath "$path")
  cp -L "$path" "$game/libs.aarch64/glibc/$lib"
done
# Each stand-in holds what the shipped files import from the real library,
# every function failing; it needs no library at all.
stubs="$work/stubs"
mkdir -p "$stubs"
for lib in "${!stub_users[@]}"; do
  path=$(find_library "$lib") || { echo "no $lib to make a stand-in from" >&2; exit 1; }
  # shellcheck disable=SC2086 # the users are a list
  /usr/bin/python3 scripts/portmaster_stub.py aarch64-linux-gnu-readelf "$path" \
    "$stubs/$lib.c" "$stubs/$lib.map" ${stub_users[$lib]}
  aarch64-linux-gnu-gcc -O2 -fPIC -shared -nostdlib -Wl,-soname,"$lib" \
    -Wl,--version-script,"$stubs/$lib.map" -o "$game/libs.aarch64/$lib" "$stubs/$lib.c"
done
rm -rf "$stubs"

# Each shipped file's package, from the packages' file lists, and that
# package's copyright file.
index="$pm/file-packages.txt"
if [ ! -s "$index" ]; then
  for deb in "$pm"/debs/*.deb; do
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -c "$deb" | awk -v p="$name" '{ sub(/^\.\//, "/", $6); print $6 " " p }'
  done >"$index.part"
  mv "$index.part" "$index"
fi
declare -A licensed=()
for lib in "${!shipped[@]}"; do
  file=/${shipped[$lib]#"$droot"/}
  package=$(awk -v f="$file" '$1 == f { print $2; exit }' "$index")
  # Debian installs the libraries of /lib under /usr/lib too (merged /usr).
  [ -n "$package" ] || package=$(awk -v f="/usr$file" '$1 == f { print $2; exit }' "$index")
  [ -n "$package" ] || package=$(awk -v f="${file#/usr}" '$1 == f { print $2; exit }' "$index")
  [ -n "$package" ] || { echo "no Debian package holds $file" >&2; exit 1; }
  [ -z "${licensed[$package]:-}" ] || continue
  licensed[$package]=1
  copyright="$droot/usr/share/doc/$package/copyright"
  [ -f "$copyright" ] || { echo "no copyright file for $package" >&2; exit 1; }
  cp -L "$copyright" "$game/licenses/$package.copyright"
done
cp LICENSE "$game/licenses/tessarine.license"

# The launcher learns the shipped glibc's version (Debian's "2.36-9+deb12u4").
glibc=$(dpkg-deb -f "$(ls "$pm"/debs/libc6_*.deb | head -n 1)" Version | sed 's/-.*//')
sed "s/@GLIBC@/$glibc/g" content/portmaster/Tessarine.sh >"$work/Tessarine.sh"
chmod 755 "$work/Tessarine.sh" "$game/tessarine" "$game/libs.aarch64/glibc/ld-linux-aarch64.so.1"
/usr/bin/python3 - "$shot_source" "$work/screenshot.png" <<'EOF'
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
assert shot.size == (320, 240), shot.size
shot.resize((640, 480), Image.NEAREST).save(sys.argv[2], optimize=True)
EOF

# The texts. The README gives the sizes of the unpacked port and of the zip
# (written below, then the README is filled in and the zip made again).
version=$(sed -n 's/^project(tessarine VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
homepage=$(sed -n 's/^set(TESS_HOMEPAGE "\([^"]*\)".*/\1/p' packaging/CMakeLists.txt)
[ -n "$homepage" ] || { echo "no TESS_HOMEPAGE in packaging/CMakeLists.txt" >&2; exit 1; }
# The newest glibc that files ask for (their symbol versions), for the
# README: SDL 1.2's, and that of everything shipped.
glibc_needed() {  # file...
  local file
  for file in "$@"; do
    aarch64-linux-gnu-readelf -V "$file" | sed -n '/Version needs/,$p'
  done | grep -o 'Name: GLIBC_2\.[0-9]*' | sed 's/.*GLIBC_//' | sort -t. -k2 -n | tail -n 1
}
sdl_glibc=$(glibc_needed "$game"/libs.aarch64/libSDL*)
# shellcheck disable=SC2046 # sonames, without spaces
needs_glibc=$(glibc_needed "$game/tessarine" $(find "$game/libs.aarch64" -maxdepth 1 -type f))
make_texts() {  # unpacked size, zip size
  local libs_list
  libs_list=$(cd "$game/libs.aarch64" && find . -type f | sed 's|^\./|- |' | sort)
  sed -e "s/@VERSION@/$version/g" -e "s/@UNPACKED@/$1/g" -e "s/@ZIPPED@/$2/g" \
      -e "s|@HOMEPAGE@|$homepage|g" -e "s/@GLIBC@/$glibc/g" -e "s/@NEEDS_GLIBC@/$needs_glibc/g" \
      -e "s/@SDL_GLIBC@/$sdl_glibc/g" \
    content/portmaster/README.md.in | awk -v libs="$libs_list" '{ if ($0 == "@LIBRARIES@") print libs; else print }' \
    >"$work/README.md"
  sed -e "s/@VERSION@/$version/g" content/portmaster/port.json.in >"$work/port.json"
  sed -e "s/@VERSION@/$version/g" content/portmaster/gameinfo.xml.in >"$work/gameinfo.xml"
}
# The zip: the launcher, then the game's folder with PortMaster's four files.
pack() {
  rm -f "$out/tessarine.zip.part"
  (cd "$work" && /usr/bin/python3 - "$root_dir/$out/tessarine.zip.part" <<'EOF'
import os, sys, zipfile
# Folders first, then files, in a fixed order; each entry keeps its Unix mode.
entries = [("Tessarine.sh", "Tessarine.sh")]
for d, dirs, files in os.walk("tessarine"):
    dirs.sort()
    entries.append((d, d + "/"))
    if d == "tessarine":
        files += ["../README.md", "../gameinfo.xml", "../port.json", "../screenshot.png"]
    for f in sorted(files, key=os.path.basename):
        entries.append((os.path.join(d, f), os.path.join(d, os.path.basename(f))))
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for source, name in entries:
        z.write(source, name)
EOF
  )
}
mib() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1048576 }'; }
make_texts "?" "?"
unpacked=$(du -sb "$work" | cut -f1)
pack
zipped=$(stat -c %s "$out/tessarine.zip.part")
make_texts "$(mib "$unpacked")" "$(mib "$zipped")"
pack
rm -rf "$out/ports" "$out/port"
mv "$out/ports.part" "$out/ports"
mv "$out/tessarine.zip.part" "$out/tessarine.zip"
echo "--- portmaster: ${#shipped[@]} libraries and ${#stub_users[@]} stand-ins, $(mib "$unpacked") unpacked, $(mib "$zipped") zipped"
echo "--- portmaster: the submission's folder is $root_dir/$out/ports/tessarine/"
echo "$root_dir/$out/tessarine.zip"
