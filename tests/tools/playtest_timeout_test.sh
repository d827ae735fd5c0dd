#!/bin/sh
# tools/playtest at its time-out: it says so, fails without a traceback, and
# leaves none of its processes behind (it runs in a session of its own here, so
# whatever is left of it can be found, and is ended by its id).
# Usage: playtest_timeout_test.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
. "$src/tests/support/script_test.sh"

setsid -w sh -c 'echo $$ >"$1/session"; exec "$2/tools/playtest" --build "$3" --no-build --no-docs --timeout 5 1' \
    sh "$work" "$src" "$build" >"$work/out" 2>&1
status=$?
session=$(cat "$work/session")
cat "$work/out"
# Running ones only: a game that has just died may wait a moment to be reaped.
# /proc/PID/stat: pid (name) state ppid pgrp session ...
left=""
for stat in /proc/[0-9]*/stat; do
    line=$(cat "$stat" 2>/dev/null) || continue
    # shellcheck disable=SC2086
    set -- ${line##*) }
    if [ "$4" = "$session" ] && [ "$1" != Z ]; then
        pid=${stat#/proc/}
        pid=${pid%/stat}
        left="$left $pid ${line#* }"
        kill -KILL "$pid" 2>/dev/null
    fi
done
[ -z "$left" ] || fail "processes of the play-test outlived it:$left"
[ "$status" -ne 0 ] || fail "a level stopped at its time-out counted as won"
grep -q "stopped at its time-out" "$work/out" || fail "the play-test did not say it stopped the level"
grep -q "Traceback" "$work/out" && fail "the play-test died with a traceback"
echo "the play-test stopped the level at its time-out and left nothing running"
