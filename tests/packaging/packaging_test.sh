#!/bin/sh
# Desktop integration files validate (the metainfo declaring keyboard and game
# controller), the man page renders, an install into a temporary prefix has the
# usual layout, and the installed game explains a missing display and answers
# --version and --help.
# Usage: packaging_test.sh SOURCE_DIR BUILD_DIR
set -eu
src=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$src/packaging/eggwalk.desktop" || fail "desktop file does not validate"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$src/packaging/io.github.eggwalk.Eggwalk.metainfo.xml" >/dev/null ||
        fail "metainfo does not validate"
fi
for control in keyboard gamepad; do
    grep -q "<control>$control</control>" "$src/packaging/io.github.eggwalk.Eggwalk.metainfo.xml" ||
        fail "metainfo does not declare $control control"
done
page=$(MANWIDTH=80 man -l "$src/packaging/eggwalk.6" 2>&1) || fail "man page does not render"
echo "$page" | grep -q "EXIT STATUS" || fail "man page lacks its exit statuses"

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "install failed"
for f in bin/eggwalk lib/games/eggwalk/eggwalk share/applications/eggwalk.desktop \
         share/metainfo/io.github.eggwalk.Eggwalk.metainfo.xml share/man/man6/eggwalk.6; do
    [ -e "$prefix/$f" ] || fail "install lacks $f"
done
[ -x "$prefix/bin/eggwalk" ] || fail "launcher is not executable"

out=$(cd / && env -u DISPLAY "$prefix/bin/eggwalk" 2>&1) && fail "launcher without a display exited 0"
[ "$(echo "$out" | wc -l)" -eq 1 ] || fail "expected one line without a display, got: $out"
echo "$out" | grep -q "xvfb-run" || fail "no hint how to try it anyway: $out"
# The game answers --version and --help before it looks for a display;
# its version is the one the release list names.
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$src/packaging/io.github.eggwalk.Eggwalk.metainfo.xml" | head -n 1)
[ "$(env -u DISPLAY "$prefix/bin/eggwalk" --version)" = "eggwalk $release" ] ||
    fail "--version does not name release $release"
env -u DISPLAY "$prefix/bin/eggwalk" --help | grep -q '^Usage: eggwalk' || fail "--help has no usage line"
echo "packaging checks passed"
