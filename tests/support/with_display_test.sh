#!/bin/bash
# with_display_test.sh -- tools/with-display: exit status, environment, tidying up after exit and SIGTERM, Xvfb fallback, bad input, parallel runs
# Usage: with_display_test.sh PATH/TO/with-display
set -u
tool=${1:?usage: with_display_test.sh PATH/TO/with-display}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Run inside the display: prints "DISPLAY TEMP_FOLDER SERVER_KIND SHELL_PID".
report='echo "$DISPLAY $(dirname "$XAUTHORITY") $EGGWALK_DISPLAY_SERVER $$"'

# Processes whose command line mentions $1 (the server is started with files in
# with-display's private folder). Reads /proc with builtins only, so the search
# never finds itself.
processes_mentioning() {
    local cmdline args
    for cmdline in /proc/[0-9]*/cmdline; do
        { mapfile -d '' args < "$cmdline"; } 2>/dev/null || continue
        [[ "${args[*]}" == *"$1"* ]] && echo "${cmdline//[^0-9]/}"
    done
}

# After with-display has returned: its server, command and temporary folder must be gone.
check_tidied() { # label report-file
    local display folder kind shell_pid left
    read -r display folder kind shell_pid < "$2" || { fail "$1: no report from inside the display"; return; }
    [[ "$folder" == /*eggwalk-display-* ]] || { fail "$1: odd report: $(cat "$2")"; return; }
    left=$(processes_mentioning "$folder")
    [ -n "$left" ] && fail "$1: X server for $display still running (pid $left)"
    [ -e "$folder" ] && fail "$1: $folder left behind"
    kill -0 "$shell_pid" 2>/dev/null && fail "$1: the command ($shell_pid) still running"
}

expect_status() { # label expected actual
    [ "$2" = "$3" ] || fail "$1: exit status $3, expected $2"
}

# Status and environment pass through; Xorg by default, Xvfb at the asked size on request.
"$tool" -- sh -c "$report > $scratch/xorg; xdpyinfo | grep -q 'depth of root window: *16 planes' && exit 7"
expect_status "xorg run" 7 $?
grep -q ' xorg ' "$scratch/xorg" || fail "xorg run: reported $(cat "$scratch/xorg")"
check_tidied "xorg run" "$scratch/xorg"

"$tool" --xvfb --size 640x480 -- sh -c "$report > $scratch/xvfb; xdpyinfo | grep -q 'dimensions: *640x480 '"
expect_status "xvfb run" 0 $?
grep -q ' xvfb ' "$scratch/xvfb" || fail "xvfb run: reported $(cat "$scratch/xvfb")"
check_tidied "xvfb run" "$scratch/xvfb"

# A display of our own is private: clients without its cookie are turned away.
"$tool" -- sh -c 'XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1'
expect_status "stranger without the cookie" 1 $?

# SIGTERM to with-display reaches the command and still takes the server down.
"$tool" -- sh -c "$report > $scratch/term.tmp; mv $scratch/term.tmp $scratch/term; exec sleep 30" &
wrapper=$!
for _ in $(seq 100); do [ -s "$scratch/term" ] && break; sleep 0.1; done
kill -TERM "$wrapper"
wait "$wrapper"
expect_status "SIGTERM" 143 $?
check_tidied "SIGTERM" "$scratch/term"

# When Xorg cannot start, Xvfb takes over and says so.
printf 'Section "Device"\n    Identifier "broken"\n    Driver "eggwalk-no-such-driver"\nEndSection\n' > "$scratch/broken.conf"
EGGWALK_XORG_CONFIG=$scratch/broken.conf "$tool" -- sh -c "$report > $scratch/fallback" 2> "$scratch/fallback.err"
expect_status "fallback" 0 $?
grep -q ' xvfb ' "$scratch/fallback" || fail "fallback: reported $(cat "$scratch/fallback")"
grep -q 'falling back to Xvfb' "$scratch/fallback.err" || fail "fallback: stderr was: $(cat "$scratch/fallback.err")"
check_tidied "fallback" "$scratch/fallback"

# Bad command lines: a clear message and the documented status, never a traceback.
while IFS='|' read -r expected args; do
    # shellcheck disable=SC2086 # the table's arguments are meant to split
    "$tool" $args > /dev/null 2> "$scratch/bad.err"
    status=$?
    expect_status "with-display $args" "$expected" "$status"
    grep -q '^with-display: ' "$scratch/bad.err" || fail "with-display $args: no message"
    grep -q 'Traceback' "$scratch/bad.err" && fail "with-display $args: crashed: $(cat "$scratch/bad.err")"
done <<'EOF'
2|
2|--
2|--size 10x10 true
2|--size big true
2|--size
2|--frobnicate true
127|-- /nonexistent/eggwalk
126|-- /
EOF

# Two at once get two different displays.
"$tool" -- sh -c "$report > $scratch/one; sleep 1" &
one=$!
"$tool" -- sh -c "$report > $scratch/two; sleep 1" &
two=$!
wait "$one"; expect_status "parallel one" 0 $?
wait "$two"; expect_status "parallel two" 0 $?
read -r display_one _ < "$scratch/one"
read -r display_two _ < "$scratch/two"
[ -n "$display_one" ] && [ "$display_one" != "$display_two" ] ||
    fail "parallel runs shared display '$display_one' / '$display_two'"

[ "$failures" -eq 0 ] && echo "with-display: all checks passed"
exit $((failures > 0))
