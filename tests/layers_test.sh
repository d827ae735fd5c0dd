#!/bin/sh
# Layers reach only down: core <- media <- level <- play <- shell. A file may
# include the game's own headers from its own layer and the layers below it,
# never from a layer above. The one upward include kept is the play frame's
# switch to the level-lost, title-card and victory screens: play/play_frame.cpp
# may include shell/screens.h and shell/glut_bridge.h, and no other shell header.
# Usage: layers_test.sh SRC_DIR
set -u
src=${1:?usage: layers_test.sh SRC_DIR}
layers="core media level play shell"

rank() {
    n=0
    for layer in $layers; do
        [ "$layer" = "$1" ] && { echo $n; return; }
        n=$((n + 1))
    done
    echo -1
}

allowed_upward() {
    [ "$1" = "play/play_frame.cpp" ] && { [ "$2" = "shell/screens.h" ] || [ "$2" = "shell/glut_bridge.h" ]; }
}

status=0
for layer in $layers; do
    [ -d "$src/$layer" ] || { echo "missing layer folder $src/$layer"; status=1; continue; }
    own=$(rank "$layer")
    for file in "$src/$layer"/*.h "$src/$layer"/*.cpp; do
        [ -e "$file" ] || continue
        name=$layer/$(basename "$file")
        for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z_]*\/[^"]*\)".*/\1/p' "$file"); do
            target=$(rank "${included%%/*}")
            [ "$target" -lt 0 ] && continue
            if [ "$target" -gt "$own" ] && ! allowed_upward "$name" "$included"; then
                echo "$name includes $included, from a layer above $layer/"
                status=1
            fi
        done
    done
done
[ $status -eq 0 ] && echo "every include reaches down"
exit $status
