#!/usr/bin/env bash
# The launcher's speed and memory against the bare start loop of its system, measured side by side
# in one run: entries of a trivial program (pauses 0, no status window). Prints both times and their
# ratio (target <= 1.10x), the same with --log, and on Linux the launcher's peak resident memory
# (target < 8 MB). On Linux the run is under Xvfb with openbox, for a last row: window=max on every
# entry, which the launcher puts on the windows through the window manager.
# With --compare OTHER, another build of the launcher (say, one of the commit before a change)
# runs beside this one in each round, and the ratios of the two are printed.
#   scripts/bench-launcher.sh [--compare OTHER] [entries] [rounds]  Linux: zorvi against posix_spawn
#   scripts/bench-launcher.sh --sway [entries] [rounds]  the same inside a headless sway (without
#     XWayland), started from sway's exec as a login would; as root, as a user of its own
#   scripts/bench-launcher.sh --windows [entries] [rounds]  Zorvi.exe under Wine against CreateProcessA
set -euo pipefail
cd "$(dirname "$0")/.."
compare=()
if [ "${1:-}" = --compare ]; then
  compare=(--compare "$(realpath "$2")")
  shift 2
fi
scripts/setup.sh
if [ "${1:-}" = --windows ]; then
  shift
  build=build/bench-windows
  cmake --preset windows-x64 -B "$build" -DZORVI_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" -j2 --target launcher_bench_win32 >/dev/null
  export WINEPREFIX="$PWD/$build/wineprefix"
  scripts/wine-run.sh --prepare
  z() { echo "Z:$(realpath "$1" | tr / '\\')"; }
  exec scripts/wine-run.sh "$build/bench/launcher/launcher_bench_win32.exe" \
    "$(z "$build/src/launcher/Zorvi.exe")" "$(z "$build/bench/launcher/create_loop.exe")" \
    "$(z "$build/bench/launcher/noop.exe")" "${1:-100}" "${2:-5}"
fi
build=build/bench-launcher
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" -j2 --target launcher_bench >/dev/null
if [ "${1:-}" = --sway ]; then
  shift
  work=$(mktemp -d)
  chmod 755 "$work"
  as_user=()
  user=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then  # sway refuses to run as root
    user=zorvi-bench
    id "$user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
    as_user=(runuser -u "$user" --)
  fi
  mkdir -m 700 "$work/run" "$work/home"
  chown "$user" "$work/run" "$work/home"
  cp "$build/src/launcher/zorvi" "$build/bench/launcher/launcher_bench" \
     "$build/bench/launcher/spawn_loop" "$work/"
  printf 'xwayland disable\n' >"$work/config"
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  trap 'kill $sway_pid 2>/dev/null || true; rm -rf "$work"' EXIT
  socket=
  for _ in $(seq 100); do
    socket=$(ls "$work"/run/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
    [ -n "$socket" ] && break
    sleep 0.1
  done
  [ -n "$socket" ] || { cat "$work/sway.log"; exit 1; }
  printf '#!/bin/sh\ncd "%s" && TMPDIR="%s/run" ./launcher_bench ./zorvi ./spawn_loop /bin/true %s %s >"%s/run/out" 2>&1\necho $? >"%s/run/rc"\n' \
    "$work" "$work" "${1:-1000}" "${2:-5}" "$work" "$work" >"$work/bench.sh"
  chmod 755 "$work/bench.sh"
  "${as_user[@]}" env SWAYSOCK="$socket" swaymsg exec "$work/bench.sh" >/dev/null
  while [ ! -s "$work/run/rc" ]; do sleep 1; done
  cat "$work/run/out"
  exit "$(cat "$work/run/rc")"
fi
bench=("$build/bench/launcher/launcher_bench" ${compare[@]+"${compare[@]}"} "$build/src/launcher/zorvi"
       "$build/bench/launcher/spawn_loop" /bin/true "${1:-1000}" "${2:-5}")
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" sh -c \
  'openbox --sm-disable >/dev/null 2>&1 & sleep 2; "$@"; status=$?; kill $! 2>/dev/null; exit $status' \
  bench "${bench[@]}"
