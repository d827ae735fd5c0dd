#!/bin/sh
# tools/install-deps against a stand-in apt (apt-get, apt-cache, dpkg-query,
# clang and sudo on PATH) over small package lists: names chosen by release and
# a newer release taking the newest names; nothing done when all is there; a
# package the archive lacks reported once and left out; one that will not
# install with the others tried alone; the exit status set by the game's own
# packages only; the clang runtime following the installed clang.
# Usage: install_rules_test.sh SOURCE_DIR
set -eu
deps="$1/tools/install-deps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/lists" "$work/bin"
printf 'gamelib\noldname  bookworm\nnewname  trixie\n' >"$work/lists/play.txt"
echo testlib >"$work/lists/check.txt"
echo packtool >"$work/lists/package.txt"
echo webtool >"$work/lists/web.txt"
echo browser >"$work/lists/web-test.txt"
echo roottool >"$work/lists/roots.txt"
printf 'hyperfine\nsox\n' >"$work/lists/bench.txt"
printf 'clang\nlibclang-rt-{clang}-dev\n' >"$work/lists/fuzz.txt"

# The stand-in apt: $STUB/archive is what the archive has, $STUB/installed what
# is installed, $STUB/broken what fails to install; apt-get logs each call.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for name; do :; done
grep -qx "$name" "$STUB/installed" && echo "install ok installed"
STUB
cat >"$work/bin/apt-cache" <<'STUB'
#!/bin/sh
for name; do grep -qx -- "$name" "$STUB/archive" && printf 'Package: %s\n\n' "$name"; done
exit 0
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
action="" names=""
for arg; do
    case $arg in -* | *=*) ;; update | install) action=$arg ;; *) names="$names $arg" ;; esac
done
echo "$action$names" >>"$STUB/apt.log"
[ "$action" = install ] || exit 0
for name in $names; do grep -qx "$name" "$STUB/broken" && exit 100; done
for name in $names; do echo "$name" >>"$STUB/installed"; done
echo "0 upgraded, $(echo $names | wc -w) newly installed, 0 to remove and 0 not upgraded."
STUB
cat >"$work/bin/clang" <<'STUB'
#!/bin/sh
grep -qx clang "$STUB/installed" || exit 127
echo "Debian clang version 21.1.8 (3)"
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work"/bin/*

# fresh ARCHIVE...: an empty system over an archive holding the names given.
fresh() {
    printf '%s\n' "$@" >"$work/archive"
    : >"$work/installed"
    : >"$work/broken"
    : >"$work/apt.log"
}
# run [--list] PURPOSE...: install-deps for $release; sets $out and $status.
run() {
    status=0
    out=$(PATH="$work/bin:$PATH" STUB="$work" EGGWALK_PACKAGES_DIR="$work/lists" EGGWALK_RELEASE="$release" \
        "$deps" "$@" 2>&1) || status=$?
}
has() { grep -qx "$1" "$work/installed"; }
all="gamelib oldname newname testlib packtool webtool browser roottool sox clang libclang-rt-19-dev libclang-rt-21-dev"

# Names by release; a release the lists do not name takes the newest names and says so once.
for case in "bookworm:gamelib oldname" "trixie:gamelib newname" "forky:gamelib newname"; do
    release=${case%%:*}
    run --list play
    names=$(echo "$out" | grep -v '^install-deps:' | tr '\n' ' ')
    [ "$names" = "${case#*:} " ] || fail "$release: listed '$names', not '${case#*:}'"
    notes=$(echo "$out" | grep -c "no names for Debian" || true)
    [ "$notes" -eq "$([ "$release" = forky ] && echo 1 || echo 0)" ] || fail "$release: said $notes times that it has no names: $out"
done

release=trixie
# One install of exactly what is missing; a second run, and play after check, do nothing.
# shellcheck disable=SC2086
fresh $all
run check
[ "$status" -eq 0 ] || fail "check exited $status: $out"
[ "$(cat "$work/apt.log")" = "update
install gamelib newname packtool testlib" ] || fail "check ran apt-get as: $(cat "$work/apt.log")"
: >"$work/apt.log"
run check
run play
[ ! -s "$work/apt.log" ] || fail "a second run called apt-get: $(cat "$work/apt.log")"

# A tool the release lacks: reported once by name, the rest installed, exit 0.
# shellcheck disable=SC2086
fresh $all
run bench
[ "$status" -eq 0 ] || fail "bench without hyperfine exited $status: $out"
[ "$(echo "$out" | grep -c "hyperfine")" -eq 1 ] || fail "hyperfine not reported exactly once: $out"
has sox && has browser && has gamelib || fail "bench did not install the rest: $(cat "$work/installed")"

# A package that will not install with the others is tried alone and reported; the rest go in.
# shellcheck disable=SC2086
fresh $all
echo webtool >"$work/broken"
run web-test
[ "$status" -eq 0 ] || fail "web-test with a broken webtool exited $status: $out"
echo "$out" | grep -q "could not install 'webtool'" || fail "webtool not reported: $out"
has gamelib && has browser || fail "the others were not installed: $(cat "$work/installed")"

# The game's own packages decide the exit status.
fresh gamelib testlib packtool
run check
[ "$status" -eq 1 ] || fail "check without the game's newname exited $status"
echo "$out" | grep -q "has no package 'newname'" || fail "newname not reported: $out"
has testlib || fail "the test packages were not installed though they could be"

# The clang runtime follows the clang that got installed (21), whatever else the archive has.
# shellcheck disable=SC2086
fresh $all
run fuzz
has libclang-rt-21-dev && ! has libclang-rt-19-dev || fail "fuzz installed: $(cat "$work/installed")"
echo "install-deps rules hold"
