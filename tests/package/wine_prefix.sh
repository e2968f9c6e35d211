# Sourced by the package tests that run Windows programs: a Wine prefix of the test's own in a
# folder that goes away at the end, together with its wine server; wine() runs a program in it,
# fail() ends the test. Set test_name (the start of each failure message) before sourcing.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
wineserver=/usr/lib/wine/wineserver
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "$test_name: $*" >&2; exit 1; }
wine() { "$repo/scripts/wine-run.sh" "$@"; }
wine --prepare || fail "the Wine prefix could not be made"
