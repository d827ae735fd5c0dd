#!/bin/sh
# The Debian package built from the build tree: its control fields, its file
# list in the Debian games layout, and lintian's verdict (no error, no warning).
# Usage: deb_test.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1
build=$2
. "$src/tests/support/script_test.sh"
out=$work

deb=$("$src/tools/package" --from "$build" --out "$out") || fail "tools/package failed"
version=$("$build/bin/eggwalk" --version | sed -n 's/^eggwalk //p')
arch=$(dpkg --print-architecture)
[ "$deb" = "$out/eggwalk_${version}_${arch}.deb" ] || fail "unexpected package name $deb"

# Control fields; Depends comes from the program's libraries, with versions.
field() { dpkg-deb -f "$deb" "$1"; }
for pair in "Package=eggwalk" "Version=$version" "Architecture=$arch" "Section=games" "Priority=optional"; do
    [ "$(field "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*} is '$(field "${pair%%=*}")', not '${pair#*=}'"
done
depends=$(field Depends)
for lib in libc6 libstdc++6 libsdl1.2debian libsdl-mixer1.2 libglut libopengl0 libglu1; do
    echo ", $depends" | sed 's/ | /, /g' | grep -Fq ", $lib" || fail "Depends lacks $lib: $depends"
done
for lib in libc6 libsdl1.2debian libsdl-mixer1.2; do
    echo ", $depends" | grep -Fq ", $lib (>= " || fail "Depends has no minimum version of $lib: $depends"
done

# The file list: the Debian games layout and nothing outside it.
list=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/games/eggwalk /usr/lib/games/eggwalk/eggwalk \
         /usr/share/games/eggwalk/levels/level1.dat /usr/share/games/eggwalk/levels/level20.dat \
         /usr/share/games/eggwalk/sounds/jungle.ogg /usr/share/games/eggwalk/sounds/panther.wav \
         /usr/share/applications/eggwalk.desktop \
         /usr/share/metainfo/io.github.eggwalk.Eggwalk.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/eggwalk.svg \
         /usr/share/man/man6/eggwalk.6.gz \
         /usr/share/doc/eggwalk/changelog.gz /usr/share/doc/eggwalk/copyright; do
    echo "$list" | grep -qx "$f" || fail "package lacks $f"
done
for size in 16 24 32 48 64 128 256; do
    echo "$list" | grep -qx "/usr/share/icons/hicolor/${size}x$size/apps/eggwalk.png" || fail "no $size px icon"
done
stray=$(echo "$list" | grep -v '/$' | grep -Ev '^/usr/(games/eggwalk|lib/games/eggwalk/|share/(games/eggwalk/|applications/|metainfo/|icons/hicolor/|man/man6/|doc/eggwalk/))' || true)
[ -z "$stray" ] || fail "files outside the games layout: $stray"
for sub in sprites movies menus levels sounds; do
    echo "$list" | grep -q "^/usr/share/games/eggwalk/$sub/." || fail "the data folder lacks $sub/"
done

# The unpacked package: a stripped program, and the launcher of the package's
# version (configure holds the metainfo, changelog and man page to the same).
unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
readelf -S "$unpacked/usr/lib/games/eggwalk/eggwalk" | grep -q '\.debug_info' && fail "the program is not stripped"
[ "$(env -u DISPLAY "$unpacked/usr/games/eggwalk" --version)" = "eggwalk $version" ] || fail "launcher --version"

# lintian: errors and warnings fail; overrides carry their reasons beside them.
lintian --fail-on error,warning --info "$deb" >"$out/lintian.txt" 2>&1 || {
    cat "$out/lintian.txt" >&2
    fail "lintian reports errors or warnings"
}
cat "$out/lintian.txt"
echo "package checks passed: $deb"
