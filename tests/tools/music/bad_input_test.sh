#!/bin/sh
# The music tools refuse bad input with a clear message and a non-zero exit, never a crash.
# usage: bad_input_test.sh PYTHON make_sound.py eggwalk-music-finish eggwalk-music-bench themes.json
python=$1 make_sound=$2 finish=$3 bench=$4 themes=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect WHAT MESSAGE COMMAND...: the command must fail and its error output must contain MESSAGE.
expect() {
    what=$1 message=$2
    shift 2
    if "$@" >"$work/out" 2>"$work/err"; then
        echo "FAIL: $what: succeeded"; failures=$((failures + 1)); return
    fi
    if ! grep -qF -- "$message" "$work/err" || grep -q Traceback "$work/err"; then
        echo "FAIL: $what: expected '$message', got:"; cat "$work/err"; failures=$((failures + 1))
    fi
}

track() { # NAME JSON: write a track description and try to build it
    printf '%s\n' "$2" >"$work/$1.json"
    "$python" "$make_sound" track --out "$work/$1.ogg" --spec "$work/$1.json" --themes "$themes" \
        --work "$work" --finish "$finish"
}
good='"theme": "grass", "seed": 1, "key": "C", "scale": "major", "tension": 0, "form": "AABA", "bars_per_section": 8,
      "instruments": {"lead": 73, "counter": 71, "pad": 48, "comp": 25, "bass": 32}'

printf 'not a wave file\n' >"$work/text.wav"
expect "finisher without arguments" "usage:" "$finish"
expect "finisher given a number it cannot read" "is not a number" "$finish" a.wav b.wav --loop x 10 --loudness -16
expect "finisher given a text file" "not a RIFF/WAVE file" "$finish" "$work/text.wav" "$work/o.wav" --effect 1 --peak -1
expect "finisher given a missing file" "cannot open" "$finish" "$work/none.wav" "$work/o.wav" --effect 1 --peak -1
expect "unknown effect" "no effect called 'moo.ogg'" "$python" "$make_sound" effect --out "$work/moo.ogg" \
    --work "$work" --finish "$finish"
expect "description of another track" "describes 'other'" track mine \
    "{\"name\": \"other\", \"tempo\": 120, \"progressions\": {\"A\": \"I\", \"B\": \"I\"}, $good}"
expect "unreadable chord" "cannot read chord 'Q7'" track chords \
    "{\"name\": \"chords\", \"tempo\": 120, \"progressions\": {\"A\": \"I Q7\", \"B\": \"I\"}, $good}"
expect "track too short" "40 to 90 s" track rushed \
    "{\"name\": \"rushed\", \"tempo\": 300, \"progressions\": {\"A\": \"I\", \"B\": \"I\"}, $good}"
expect "missing field" "missing field" track bare '{"name": "bare", "theme": "grass"}'
expect "bench on a missing file" "does not decode" "$bench" --runs 1 "$work/none.ogg"

[ "$failures" -eq 0 ] && echo "all bad input refused cleanly"
exit "$failures"
