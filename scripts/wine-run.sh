#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine with a quiet prefix of its own.
#   wine-run.sh --prepare        make the prefix if it is not there yet
#   wine-run.sh prog.exe args... run a program; the exit code is the program's
# WINEPREFIX names the prefix; CTest sets it to the build tree's own.
set -u
wine=/usr/lib/wine/wine64
: "${WINEPREFIX:=$PWD/wineprefix}"
# winemenubuilder stays off: it would put menu entries for Start-menu shortcuts into this
# machine's own home.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ "${1:-}" = --prepare ]; then
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot -i >/dev/null 2>&1 || exit 1
    /usr/lib/wine/wineserver -w 2>/dev/null || true
  fi
  exit 0
fi
exec "$wine" "$@"
