#!/usr/bin/env bash
# Checks of the built .deb, one per CTest test:
#   check_package.sh control DEB VERSION   the control fields and the file list
#   check_package.sh lintian DEB           lintian reports no error or warning
#   check_package.sh desktop DEB           desktop-file-validate on the menu entry
#   check_package.sh metainfo DEB          appstreamcli validate on the metadata
set -u
check=$1
deb=$2

for tool in dpkg-deb lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool"; exit 1; }
done
[ -f "$deb" ] || { echo "no package $deb: build it first (cmake --build . --target package)"; exit 1; }

# The package's files, unpacked into a temporary folder removed on exit.
unpack() {
  tree=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-deb-XXXXXX")
  trap 'rm -rf "$tree"' EXIT
  dpkg-deb -x "$deb" "$tree" || { echo "dpkg-deb cannot unpack $deb"; exit 1; }
}

case "$check" in
  control)
    version=$3
    failures=0
    field() { dpkg-deb -f "$deb" "$1"; }
    expect() {  # expect FIELD VALUE
      [ "$(field "$1")" = "$2" ] || { echo "$1 is '$(field "$1")', not '$2'"; failures=1; }
    }
    expect Package tessarine
    expect Section games
    expect Priority optional
    expect Version "$version"
    depends=$(field Depends)
    echo "Depends: $depends"
    echo "Installed-Size: $(field Installed-Size) KiB, package $(stat -c %s "$deb") bytes"
    # Computed from the executable's libraries, so each SDL library is named.
    for lib in libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-gfx1.2 libmikmod3 libc6 libstdc++6; do
      grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib"; failures=1; }
    done
    [ -n "$(field Description)" ] || { echo "no Description"; failures=1; }
    listing=$(dpkg-deb -c "$deb" | awk '{print $1, $6}')
    for entry in "-rwxr-xr-x ./usr/games/tessarine" \
        "-rw-r--r-- ./usr/share/games/tessarine/config.tll" \
        "-rw-r--r-- ./usr/share/games/tessarine/level.txt" \
        "-rw-r--r-- ./usr/share/games/tessarine/gfx.pak" \
        "-rw-r--r-- ./usr/share/games/tessarine/gfx.def" \
        "-rw-r--r-- ./usr/share/games/tessarine/intro.mod" \
        "-rw-r--r-- ./usr/share/games/tessarine/ts_1.wav" \
        "-rw-r--r-- ./usr/share/applications/tessarine.desktop" \
        "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/tessarine.png" \
        "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/tessarine.svg" \
        "-rw-r--r-- ./usr/share/metainfo/org.example.tessarine.metainfo.xml" \
        "-rw-r--r-- ./usr/share/man/man6/tessarine.6.gz" \
        "-rw-r--r-- ./usr/share/doc/tessarine/copyright" \
        "-rw-r--r-- ./usr/share/doc/tessarine/changelog.gz" \
        "-rw-r--r-- ./usr/share/doc/tessarine/README.md"; do
      grep -qxF -- "$entry" <<<"$listing" || { echo "the package lacks: $entry"; failures=1; }
    done
    if grep -E 'opt\.tll|cont\.tll' <<<"$listing"; then
      echo "the package ships a player's file"; failures=1
    fi
    unpack
    for size in 16 24 32 48 64 128 256; do
      png="$tree/usr/share/icons/hicolor/${size}x${size}/apps/tessarine.png"
      got=$(file -b "$png" 2>/dev/null | grep -oE '[0-9]+ x [0-9]+')
      [ "$got" = "$size x $size" ] || { echo "icon ${size}x${size} is '$got'"; failures=1; }
    done
    [ "$failures" -eq 0 ] && echo "control fields and files as expected"
    exit "$failures"
    ;;
  lintian)
    # Errors and warnings fail the check; the information tags are shown too.
    # lintian leaves scratch files of its own behind: give it a folder of ours.
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessarine-lintian-XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    TMPDIR=$scratch lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb"
    status=$?
    [ "$status" -eq 0 ] && echo "lintian: no errors, no warnings"
    exit "$status"
    ;;
  desktop)
    unpack
    desktop-file-validate "$tree/usr/share/applications/tessarine.desktop" &&
      echo "desktop entry valid"
    ;;
  metainfo)
    unpack
    appstreamcli validate --no-net --explain \
      "$tree/usr/share/metainfo/org.example.tessarine.metainfo.xml"
    ;;
  *)
    echo "unknown check $check"; exit 1
    ;;
esac
