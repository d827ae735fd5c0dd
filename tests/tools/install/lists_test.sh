#!/bin/sh
# What tools/install-deps would install, listed without apt or network, for
# Debian 12, 13 and testing (forky, which the lists do not name): the play set
# builds the game and holds no browser, web toolchain, fuzzing, packaging or
# benchmark tool; every later purpose holds the whole play set, so no command
# after tools/play needs to install anything tools/play did; the package
# purpose holds what dpkg-buildpackage asks for (build-essential and the
# source's Build-Depends).
# Usage: lists_test.sh SOURCE_DIR
set -eu
deps="$1/tools/install-deps"
fail() { echo "FAIL: $*" >&2; exit 1; }
build_depends=$(awk '/^Build-Depends:/ {f = 1; sub(/^Build-Depends:/, "")} f && /^[A-Z][A-Za-z-]*:/ && !/^Build-Depends:/ {f = 0} f' \
    "$1/packaging/debian/control" | tr ',' '\n' | sed 's/(.*//; s/ //g; s/^debhelper-compat$/debhelper/' | awk 'NF')
[ -n "$build_depends" ] || fail "no Build-Depends read from packaging/debian/control"
forbidden='^(chromium|emscripten|clang|libclang-rt-.*|debootstrap|lintian|debhelper|valgrind|hyperfine)$'

for release in bookworm trixie forky; do
    play=$("$deps" --list --release "$release" play 2>/dev/null) || fail "$release: listing the play set failed"
    bad=$(echo "$play" | grep -E "$forbidden" || true)
    [ -z "$bad" ] || fail "$release: the play set holds" $bad
    for needed in cmake g++ libsdl1.2-dev libsdl-mixer1.2-dev libglut-dev fluidsynth; do
        echo "$play" | grep -qx "$needed" || fail "$release: the play set lacks $needed"
    done
    for purpose in check web web-test package fuzz bench; do
        later=$("$deps" --list --release "$release" "$purpose" 2>/dev/null)
        lost=$(echo "$play" | grep -vxF "$later" || true)
        [ -z "$lost" ] || fail "$release: '$purpose' lacks the play packages" $lost
    done
    package=$("$deps" --list --release "$release" package 2>/dev/null)
    for needed in build-essential $build_depends; do
        echo "$package" | grep -qx "$needed" || fail "$release: the package purpose lacks $needed, which dpkg-buildpackage asks for"
    done
    echo "$release: play set of $(echo "$play" | wc -l) packages"
done
