#!/usr/bin/env bash
# The launcher in a Phosh session's compositor, phoc: a wlroots compositor that offers its windows
# to task bars through the foreign-toplevel management protocol, honors their requests to
# maximize and ignores those to minimize (a phone's shell has no minimized windows). Headless, as
# an unprivileged user. The windows are known by their app ids alone, so each program here is a
# copy of the tests' window program named as its app id. The compositor's own list of windows is
# read back through the same protocol.
# Usage: phoc_session_test.sh LAUNCHER WAYLAND_WINDOW TOPLEVEL_LIST
set -euo pipefail
launcher=$(realpath "$1")
window_program=$(realpath "$2")
toplevel_list=$(realpath "$3")
source "$(dirname "$0")/session_user.sh"
session_user zorvi-phoc-test phoc
phoc_pid=
cleanup() {
  if [ -n "$phoc_pid" ]; then
    kill "$phoc_pid" 2>/dev/null || true
    wait "$phoc_pid" 2>/dev/null || true
  fi
  remove_session_folder
}
trap cleanup EXIT
cp "$launcher" "$work/zorvi"
cp "$toplevel_list" "$work/toplevels"
for app in zorvi-min zorvi-max zorvi-hide zorvi-late zorvi-gone; do
  cp "$window_program" "$work/$app"
done
chmod 755 "$work"/zorvi*  "$work/toplevels"

# phoc names its display itself, in the user's runtime folder of the test's own. Its setting to
# maximize every window, made for phones, is turned off.
mkdir -p "$work/home/config/glib-2.0/settings"
printf '[sm/puri/phoc]\nauto-maximize=false\n' >"$work/home/config/glib-2.0/settings/keyfile"
chown -R "$user" "$work/home/config"
# Without XWayland: no X display to claim beside the tests' own.
printf '[core]\nxwayland=false\n' >"$work/phoc.ini"
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  XDG_CONFIG_HOME="$work/home/config" GSETTINGS_BACKEND=keyfile \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 WLR_XWAYLAND= \
  phoc -C "$work/phoc.ini" >"$work/out/phoc.log" 2>&1 &
phoc_pid=$!
display=
for _ in $(seq 300); do
  display=$(cd "$work/run" && ls wayland-* 2>/dev/null | grep -v lock | head -n 1 || true)
  [ -n "$display" ] && break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "FAIL: phoc did not start:" >&2
  cat "$work/out/phoc.log" >&2
  exit 1
fi
# The session as Phosh sets it.
session=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
  WAYLAND_DISPLAY="$display" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=Phosh:GNOME)
# Its socket is there before it listens: ready once it lists its windows.
for _ in $(seq 100); do
  "${as_user[@]}" "${session[@]}" "$work/toplevels" >/dev/null 2>&1 && break
  sleep 0.1
done

cat >"$work/states.zrv" <<LIST
[config]
order=Min,Max,Hide,Late
visible=0
[Min]
program=$work/zorvi-min
params=zorvi-min
wait=window
wait_timeout=20000
window=min
[Max]
program=$work/zorvi-max
params=zorvi-max
wait=window
wait_timeout=20000
window=max
[Hide]
program=$work/zorvi-hide
params=zorvi-hide
wait=window
wait_timeout=20000
window=hide
[Late]
program=$work/zorvi-late
params=zorvi-late 1500
wait=window
wait_timeout=20000
LIST
started=$(date +%s%N)
"${as_user[@]}" "${session[@]}" "$work/zorvi" --log "$work/out/states.log" "$work/states.zrv" \
  >"$work/out/states.out" 2>&1 && echo 0 >"$work/out/states.rc" || echo $? >"$work/out/states.rc"
echo $((($(date +%s%N) - started) / 1000000)) >"$work/out/states.ms"
log=$(cat "$work/out/states.log" 2>/dev/null || true)
[ "$(cat "$work/out/states.rc")" = 0 ] || fail "the run's exit code: $(cat "$work/out/states.rc")"
for section in Min Max Hide Late; do
  grep -q "\[$section\] its window is shown" <<<"$log" || fail "[$section] no window seen"
done
grep -q "\[Max\] window maximized" <<<"$log" || fail "not in the log: maximized"
# A request the compositor ignored is not reported as done, and costs at most a few seconds.
for section in Min Hide; do
  grep -q "\[$section\] window=[a-z]* has no effect: the compositor did not minimize the window" \
    <<<"$log" || fail "[$section]: the ignored minimize is not said"
done
took_ms=$(cat "$work/out/states.ms")
# The late window comes 1.5 s after its start; the others at once.
[ "$took_ms" -ge 1500 ] && [ "$took_ms" -lt 8000 ] || fail "the run took $took_ms ms"
sleep 0.3
toplevels=$("${as_user[@]}" "${session[@]}" "$work/toplevels" 2>&1 || true)
expect() {  # line
  grep -qx "$1" <<<"$toplevels" || fail "phoc does not hold '$1': $toplevels"
}
expect "zorvi-min"
expect "zorvi-max maximized"
expect "zorvi-hide"
expect "zorvi-late"

# A window whose app id does not name its program is not known as its: the wait runs its time,
# and --check says how windows are known here.
cat >"$work/unnamed.zrv" <<LIST
[config]
order=Unnamed
visible=0
[Unnamed]
program=$work/zorvi-gone
params=another-name
wait=window
wait_timeout=1500
LIST
"${as_user[@]}" "${session[@]}" "$work/zorvi" --log "$work/out/unnamed.log" "$work/unnamed.zrv" \
  >/dev/null 2>&1 || true
grep -q "\[Unnamed\] no window within 1500 ms" "$work/out/unnamed.log" ||
  fail "unnamed: $(cat "$work/out/unnamed.log")"
check=$("${as_user[@]}" "${session[@]}" "$work/zorvi" --check "$work/states.zrv" 2>&1 || true)
grep -q "wait:.*Phosh does not tell a window's process: the window is known by its app id" \
  <<<"$check" || fail "check: the wait: $check"
grep -q "window: *hide (minimized: the compositor gives no way" <<<"$check" ||
  fail "check: hide: $check"

# A compositor that goes away mid-run ends neither the run nor its later entries: a wait for a
# window ends at once, a state still pending is given up, and the launcher ends promptly.
# phoc's own process (as root the test's is runuser's).
compositor=$(pgrep -u "$user" -x phoc | head -n 1)
cat >"$work/gone.zrv" <<LIST
[config]
order=Shown,Away,After
visible=0
[Shown]
program=$work/zorvi-max
params=zorvi-max
wait=window
wait_timeout=20000
[Away]
program=/bin/sh
params=-c "kill $compositor"
wait=exit
[After]
program=/bin/sh
params=-c "sleep 0.5; echo ran >$work/out/after"
wait=window
wait_timeout=20000
window=max
LIST
started=$(date +%s%N)
"${as_user[@]}" "${session[@]}" "$work/zorvi" --log "$work/out/gone.log" "$work/gone.zrv" \
  >/dev/null 2>&1 && rc=0 || rc=$?
took_ms=$((($(date +%s%N) - started) / 1000000))
gone=$(cat "$work/out/gone.log" 2>/dev/null || true)
[ "$rc" = 0 ] || fail "gone: exit code $rc: $gone"
grep -q "\[Away\] ended with exit code 0" <<<"$gone" || fail "gone: phoc was not ended: $gone"
grep -q "\[Shown\] its window is shown" <<<"$gone" || fail "gone: no window before: $gone"
sleep 1
[ -s "$work/out/after" ] || fail "gone: the entry after the compositor went did not run: $gone"
[ "$took_ms" -lt 8000 ] || fail "gone: the run took $took_ms ms: $gone"
grep -q "\[After\] window=max has no effect: the desktop stopped answering" <<<"$gone" ||
  fail "gone: the state given up is not said as such: $gone"
echo "gone: the run took $took_ms ms"

if [ "$failures" -gt 0 ]; then
  echo "--- the launcher's log" >&2
  echo "$log" >&2
  echo "--- phoc's output" >&2
  tail -n 30 "$work/out/phoc.log" >&2
  exit 1
fi
echo "phoc session: all cases passed; the run took $took_ms ms"
