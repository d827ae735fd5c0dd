#!/bin/sh
# The layers test itself, on small source trees: the play frame may reach up to
# the two shell headers it switches screens through and to no other; any other
# file reaching up fails.
# Usage: layers_rule_test.sh LAYERS_TEST
set -u
layers_test=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# tree_with FILE INCLUDE...: a tree of the five layers where FILE includes these headers.
tree_with() {
    rm -rf "$work/src"
    for layer in core media level play shell; do mkdir -p "$work/src/$layer"; done
    file=$1
    shift
    for header in "$@"; do echo "#include \"$header\""; done >"$work/src/$file"
}

# expect PASS|FAIL FILE INCLUDE...
expect() {
    wanted=$1
    shift
    tree_with "$@"
    if out=$(sh "$layers_test" "$work/src" 2>&1); then got=PASS; else got=FAIL; fi
    if [ "$got" != "$wanted" ]; then
        echo "FAIL: $* should $( [ "$wanted" = PASS ] && echo pass || echo fail ): $out"
        status=1
    fi
}

expect PASS play/play_frame.cpp shell/screens.h shell/glut_bridge.h level/hud.h
expect FAIL play/play_frame.cpp shell/keys.h
expect FAIL play/player.cpp shell/screens.h
expect FAIL media/sprite.cpp level/level_grid.h
expect PASS shell/keys.cpp play/player.h core/clock.h
[ $status -eq 0 ] && echo "the layers test lets through only what reaches down, and the play frame's two screen headers"
exit $status
