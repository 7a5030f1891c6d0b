#!/usr/bin/env bash
# The port's launcher (Tessarine.sh) on its own, with a stand-in game:
#   refusals   started in a root of its own (chroot) holding bash and the
#              tools the launcher uses: without PortMaster, and with a
#              control.txt whose `directory` is empty, it says so in one
#              line, ends with a non-zero status and creates nothing
#   starts     with a stub PortMaster: the C library chosen by PortMaster's
#              CFW_GLIBC ("230" is 2.30), the game's exit status passed on
#              after pm_finish, gptokeyb started without a mapping file
#
# Usage: launcher.sh <Tessarine.sh>
set -euo pipefail
launcher=$(realpath "$1")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-launcher-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL ($case): $*"; failures=$((failures + 1)); }

# ---- Refusals, in a root of the launcher's own ----
# The tools a launcher would reach for (making folders, the log), so that
# what it would create shows in the root.
root=$tmp/root
for tool in env bash mkdir tee cat sed grep getconf; do
  path=$(command -v "$tool")
  for file in "$path" $(ldd "$path" | grep -o '/[^ ]*'); do
    mkdir -p "$root$(dirname "$file")"
    cp -L "$file" "$root$file"
  done
  mkdir -p "$root/bin"
  [ -e "$root/bin/$tool" ] || ln -s "$path" "$root/bin/$tool"
done
cp "$launcher" "$root/Tessarine.sh"
# /dev/null is the host's, bound over an empty file for the run.
mkdir -p "$root/dev"
: >"$root/dev/null"
in_root() {  # runs the command in the root, in a mount namespace of its own
  local as=(-m)
  [ "$(id -u)" -eq 0 ] || as=(-r -m)
  unshare "${as[@]}" bash -c 'mount --bind /dev/null "$0/dev/null" && exec chroot "$0" "$@"' \
    "$root" "$@"
}
refuses() {  # <case> <what the line must say>
  case=$1
  local before after said status=0
  before=$(cd "$root" && find . | sort)
  said=$(in_root /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/player \
    /bin/bash /Tessarine.sh 2>&1) || status=$?
  after=$(cd "$root" && find . | sort)
  [ "$status" -ne 0 ] || fail "the launcher ended with status 0"
  if [ -z "$said" ] || [ "$(printf '%s\n' "$said" | wc -l)" -ne 1 ]; then
    fail "not one line: $(printf '%s' "$said" | head -c 600)"
  fi
  [[ $said == *"$2"* ]] || fail "the line does not say '$2': $said"
  if [ "$before" != "$after" ]; then
    fail "it created: $(comm -13 <(echo "$before") <(echo "$after") | tr '\n' ' ')"
    # The next case starts from the same root.
    comm -13 <(echo "$before") <(echo "$after") | (cd "$root" && xargs rm -rf)
  fi
  echo "--- $case: status $status, said: $said"
}
refuses "no PortMaster" "control.txt"
mkdir -p "$root/roms/ports/PortMaster"
cat >"$root/roms/ports/PortMaster/control.txt" <<'EOF'
directory=""
GPTOKEYB=true
get_controls() { :; }
pm_platform_helper() { :; }
pm_finish() { :; }
EOF
refuses "empty directory" "directory"

# ---- Starts with a stub PortMaster ----
for p in /opt/system/Tools/PortMaster /opt/tools/PortMaster; do
  [ ! -d "$p" ] || { echo "the host has $p, which the launcher would take"; exit 1; }
done
card=$tmp/card
port=$card/ports/tessarine
calls=$tmp/calls
mkdir -p "$port/libs.aarch64/glibc" "$tmp/xdg/PortMaster"
cp "$launcher" "$card/ports/Tessarine.sh"
# The port's loader, standing in: it is given --library-path <folders> and
# the game.
cat >"$port/libs.aarch64/glibc/ld-linux-aarch64.so.1" <<EOF
#!/bin/bash
echo "port's loader" >>"$calls"
shift 2
exec "\$@"
EOF
cat >"$tmp/gptokeyb" <<EOF
#!/bin/bash
echo "gptokeyb \$*" >>"$calls"
EOF
chmod 755 "$port/libs.aarch64/glibc/ld-linux-aarch64.so.1" "$tmp/gptokeyb"
# <CFW_GLIBC>|<the game's exit status>|<which loader runs it>
for row in "230|3|port's loader" "2.30|0|port's loader" "2.99|5|firmware's loader" \
           "299|0|firmware's loader"; do
  IFS='|' read -r glibc game_status route <<<"$row"
  case="CFW_GLIBC $glibc, the game ends with $game_status"
  printf '#!/bin/bash\necho game >>"%s"\nexit %s\n' "$calls" "$game_status" >"$port/tessarine"
  chmod 755 "$port/tessarine"
  cat >"$tmp/xdg/PortMaster/control.txt" <<EOF
directory="${card#/}"
DEVICE_ARCH=aarch64
CFW_NAME=Stub
CFW_GLIBC="$glibc"
GPTOKEYB="$tmp/gptokeyb"
get_controls() { :; }
pm_platform_helper() { :; }
pm_finish() { echo pm_finish >>"$calls"; }
EOF
  : >"$calls"
  status=0
  (cd / && env -i PATH=/usr/bin:/bin HOME="$tmp" XDG_DATA_HOME="$tmp/xdg" \
    bash "$card/ports/Tessarine.sh" >"$tmp/out" 2>&1) || status=$?
  [ "$status" -eq "$game_status" ] || fail "the launcher ended with $status"
  # gptokeyb runs beside the game: its line may come anywhere before the end.
  [ "$(grep -v '^gptokeyb' "$calls" | tr '\n' '|')" = \
    "$( [ "$route" = "port's loader" ] && printf "port's loader|")game|pm_finish|" ] ||
    fail "not the $route, then the game, then pm_finish: $(tr '\n' '|' <"$calls")"
  for _ in $(seq 20); do grep -q '^gptokeyb' "$calls" && break; sleep 0.1; done
  grep -qxF "gptokeyb tessarine" "$calls" ||
    fail "gptokeyb not started with the game's name alone: $(grep gptokeyb "$calls" || echo none)"
done

echo "--- launcher: $failures failures"
[ "$failures" -eq 0 ]
