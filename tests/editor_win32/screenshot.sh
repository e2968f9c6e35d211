#!/usr/bin/env bash
# Takes the picture of ZorviEdit.exe for the documentation: the editor runs in a Wine virtual
# desktop on a virtual X display of its own, with an example list open; with a language file, the
# editor shows that file's texts.
#   screenshot.sh <build dir> <list> <out.png> [language file]
set -euo pipefail
build=$(cd "$1" && pwd)
list=$2
out=$3
language=${4:-}
# A prefix of its own, so that ending its programs afterwards touches nothing else.
export WINEPREFIX=$build/wineprefix-screenshot WINEDEBUG=-all
wine=/usr/lib/wine/wine64
display=:$((90 + RANDOM % 100))
# A path of this machine as Windows programs under Wine name it: /tmp/x is Z:\tmp\x.
windows_path() { printf 'Z:%s' "$(realpath "$1")" | tr / '\\'; }

# The screen is larger than the desktop, so that the pointer (in the middle of the screen) rests
# outside the window and raises no tooltip.
Xvfb "$display" -screen 0 1600x1200x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
"$(dirname "$0")/../../scripts/wine-run.sh" --prepare
if [ -n "$language" ]; then
  "$wine" reg add 'HKLM\Software\Zorvi' /v 'Language file' /d "$(windows_path "$language")" /f >/dev/null
else
  "$wine" reg delete 'HKLM\Software\Zorvi' /v 'Language file' /f >/dev/null 2>&1 || true
fi
"$wine" explorer /desktop=zorvi,640x600 \
  "$(windows_path "$build/src/editor/win32/ZorviEdit.exe")" "$(windows_path "$list")" &
editor=$!
sleep "${SCREENSHOT_WAIT:-8}"
# The window's frame at its designed place (173, 128), as Wine's theme draws it.
import -window root -crop 439x433+173+128 +repage "$out"
kill $editor 2>/dev/null || true
/usr/lib/wine/wineserver -k 2>/dev/null || true
