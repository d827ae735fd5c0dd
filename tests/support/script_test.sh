# script_test.sh -- sourced by the shell tests: a private temporary folder,
# $work, removed when the test ends, and fail, which ends the test with a reason.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
