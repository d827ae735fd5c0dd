#!/bin/sh
# The converter writes a good source, and on a bad one exits non-zero naming file and line and writes nothing.
convert="$1"
fixtures="$2"
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT

"$convert" "$fixtures/good.map" "$out/levels/level1.dat" || { echo "good.map did not convert"; exit 1; }
head -2 "$out/levels/level1.dat" | tr '\n' ' ' | grep -q '^1 1 $' || { echo "good.map: wrong theme or egg count"; exit 1; }

if "$convert" "$fixtures/unknown_char.map" "$out/bad.dat" 2>"$out/err"; then
    echo "unknown_char.map was accepted"; exit 1
fi
grep -q 'unknown_char.map:25: unknown map character' "$out/err" || { echo "message lacks file and line:"; cat "$out/err"; exit 1; }
[ ! -e "$out/bad.dat" ] || { echo "a level file was written for a bad source"; exit 1; }

"$convert" "$out/missing.map" "$out/x.dat" 2>/dev/null && { echo "a missing source was accepted"; exit 1; }
"$convert" 2>/dev/null && { echo "no arguments was accepted"; exit 1; }
exit 0
