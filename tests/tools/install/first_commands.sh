#!/bin/sh
# A newcomer's first commands on a fresh Debian, run as root inside a fresh root
# on a clone of the tree:  tools/check-in-root RELEASE -- sh tests/tools/install/first_commands.sh
#
# 1. tools/play with no display builds the game and its data and ends with the
#    launcher's "no graphical display" message. It has installed exactly what
#    apt plans for the play list (dpkg-query before and after), none of the
#    browser, web toolchain, fuzzing, packaging or benchmark tools.
# 2. tools/check passes.
# 3. tools/play again installs nothing.
# Prints what tools/play installed (packages, download, disk) and how long it took.
set -eu
cd "$(dirname "$0")/../../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort; }
forbidden='^(chromium|emscripten|clang|libclang-rt-.*|debootstrap|lintian|debhelper|valgrind|hyperfine)$'

# tools/play with no display: its last line is the launcher's message.
play_without_display() {
    status=0
    env -u DISPLAY tools/play >"$work/play.log" 2>&1 || status=$?
    [ "$status" -ne 0 ] || { cat "$work/play.log"; fail "tools/play without a display exited 0"; }
    tail -n 1 "$work/play.log" | grep -q "no graphical display found" || {
        tail -n 40 "$work/play.log"; fail "tools/play did not end with the no-display message (status $status)"; }
    [ -x build/eggwalk ] && [ -s build/data/levels/level20.dat ] && [ -s build/data/menus/newmenu.mnu ] &&
        [ -s build/data/sounds/jungle.ogg ] || fail "tools/play did not build the game and its data"
}

step "$(. /etc/os-release && echo "$PRETTY_NAME"): tools/play with no display"
installed >"$work/before"
apt-get update -qq
# shellcheck disable=SC2046
apt-get -s install --no-install-recommends $(tools/install-deps --list play) |
    sed -n 's/^Inst \([^ :]*\).*/\1/p' | sort >"$work/planned"
began=$(date +%s)
play_without_display
echo "tools/play took $(( $(date +%s) - began )) s to build and reach the no-display message"
grep '^install-deps: ' "$work/play.log" | grep -v '^install-deps: installing' || true
tail -n 1 "$work/play.log"
installed >"$work/after"
comm -13 "$work/before" "$work/after" >"$work/new"
diff "$work/planned" "$work/new" >"$work/diff" ||
    fail "tools/play installed other packages than apt plans for the play list (< planned, > installed):
$(cat "$work/diff")"
! grep -E "$forbidden" "$work/new" || fail "tools/play installed the packages above"
for p in $(tools/install-deps --list play); do
    grep -qx "$p" "$work/after" || fail "tools/play did not install $p"
done
echo "tools/play installed $(wc -l <"$work/new") packages, none of them for tests, the browser, fuzzing, packaging or benchmarks"

step "tools/check"
tools/check

step "tools/play after tools/check"
installed >"$work/before"
play_without_display
installed >"$work/after"
cmp -s "$work/before" "$work/after" || fail "tools/play after tools/check installed: $(comm -13 "$work/before" "$work/after")"
echo "tools/play after tools/check installed nothing"
