#!/bin/bash
# bad_input_test.sh -- the art tool refuses bad input with a clear message and a non-zero exit,
# and still draws level cards when a level's map is missing.
# usage: bad_input_test.sh TOOL ART_DIR FONT_BOLD FONT_REGULAR
set -u
tool=$1 art=$2
fonts=(--font "$3" --font "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect CODE PATTERN -- ARGS...: runs the tool, checks the exit code class and the message
expect() {
    local want=$1 pattern=$2
    shift 3
    "$tool" "$@" >"$work/out" 2>&1
    local code=$?
    if [[ $want == fail && $code -eq 0 ]] || [[ $want == ok && $code -ne 0 ]] || ! grep -q -- "$pattern" "$work/out"; then
        echo "FAILED: $* -> exit $code, wanted $want with \"$pattern\":"
        cat "$work/out"
        failures=$((failures + 1))
    fi
}

# a map with one row too few
mkdir -p "$work/short"
{
    echo "name: Too Short"
    echo "theme: grass  # comment"
    echo "map:"
    for _ in $(seq 47); do printf '%064d\n' 0 | tr 0 .; done
} >"$work/short/level1.map"
# a map with an unknown character
mkdir -p "$work/odd"
{
    echo "name: Odd"
    echo "theme: snow"
    echo "map:"
    for _ in $(seq 47); do printf '%064d\n' 0 | tr 0 .; done
    printf '%063d' 0 | tr 0 .; echo "X"
} >"$work/odd/level1.map"
# a palette lacking colours
mkdir -p "$work/art"
echo "ink 000000" >"$work/art/palette.txt"

expect fail "unknown group" -- nonsense --art "$art" "${fonts[@]}"
expect fail "no group given" --
expect fail "unknown option" -- sprites --bogus x
expect fail "needs --data" -- sprites --art "$art" "${fonts[@]}"
expect fail "cannot load font" -- sprites --art "$art" --font "$work/none.ttf" --data "$work/data"
expect fail "has no colour" -- sprites --art "$work/art" "${fonts[@]}" --data "$work/data"
expect fail "level1.map:50: map has 47 rows" -- cards --art "$art" "${fonts[@]}" --data "$work/data" --levels "$work/short"
expect fail "unknown map character 'X'" -- cards --art "$art" "${fonts[@]}" --data "$work/data" --levels "$work/odd"
# a pad line that is not a list of BUTTON=action pairs
cp -r "$art" "$work/unpaired"
sed -i 's/^pad .*/pad the D-pad walks/' "$work/unpaired/screens/instrmenu.txt"
expect fail "a pad line lists BUTTON=what it does" -- screens --art "$work/unpaired" "${fonts[@]}" --data "$work/data"
expect ok "level20.map not there yet" -- cards --art "$art" "${fonts[@]}" --data "$work/data" --levels "$work/none"
[[ -s $work/data/menus/level20.mnu ]] || { echo "FAILED: no card drawn without its map"; failures=$((failures + 1)); }

exit $((failures > 0))
