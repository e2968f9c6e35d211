#!/usr/bin/env bash
# Takes the picture of ZorviEdit.exe for the documentation: the editor runs in a Wine virtual
# desktop on a virtual X display of its own, with an example list open.
#   screenshot.sh <build dir> <list> <out.png>
set -euo pipefail
build=$(cd "$1" && pwd)
list=$2
out=$3
# A prefix of its own, so that ending its programs afterwards touches nothing else.
export WINEPREFIX=$build/wineprefix-screenshot WINEDEBUG=-all
wine=/usr/lib/wine/wine64
display=:$((90 + RANDOM % 100))

# The screen is larger than the desktop, so that the pointer (in the middle of the screen) rests
# outside the window and raises no tooltip.
Xvfb "$display" -screen 0 1600x1200x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
"$(dirname "$0")/../../scripts/wine-run.sh" --prepare
"$wine" explorer /desktop=zorvi,640x560 \
  "$(winepath -w "$build/src/editor/win32/ZorviEdit.exe" 2>/dev/null)" "$(winepath -w "$list" 2>/dev/null)" &
editor=$!
sleep 8
import -window root -crop 640x560+0+0 +repage "$out"
kill $editor 2>/dev/null || true
wineserver -k 2>/dev/null || true
