#!/usr/bin/env bash
# The launcher in a sway session, as sway users start it: from sway's own "exec", in a headless
# sway with XWayland, as an unprivileged user (sway refuses to run as root). A program that speaks
# Wayland (foot) and one that runs through XWayland (xmessage) are waited for by their windows,
# minimized and hidden into sway's scratchpad; a maximized one is said to have no effect, and the
# launcher does not stay for it. sway's own tree is read back to see where each window went.
# Without X, the run's status is a notification of mako's; without sway's socket, the windows are
# followed through the protocol of task bars.
# Usage: sway_session_test.sh LAUNCHER
set -euo pipefail
launcher=$(realpath "$1")
source "$(dirname "$0")/session_user.sh"
session_user zorvi-sway-test sway swaymsg foot Xwayland xmessage mako makoctl dbus-daemon
sway_pid=
cleanup() {
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
  fi
  remove_session_folder
}
trap cleanup EXIT
cp "$launcher" "$work/zorvi"
chmod 755 "$work/zorvi"

socket=
start_sway() {  # enable|disable: XWayland
  printf 'xwayland %s\n' "$1" >"$work/config"
  rm -f "$work"/run/sway-ipc.*.sock
  "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  socket=
  for _ in $(seq 100); do
    socket=$(ls "$work"/run/sway-ipc.*.sock 2>/dev/null | head -n 1 || true)
    [ -n "$socket" ] && return 0
    sleep 0.1
  done
  echo "FAIL: sway did not start:" >&2
  cat "$work/sway.log" >&2
  exit 1
}
stop_sway() {
  kill "$sway_pid" 2>/dev/null || true
  wait "$sway_pid" 2>/dev/null || true
  sway_pid=
}
start_sway enable
swaymsg_() { "${as_user[@]}" env SWAYSOCK="$socket" swaymsg "$@"; }

# Runs the launcher on a list from sway's exec, as a login would, and waits for its end. With
# ipc=off the launcher is not told sway's IPC socket and must use what any wlroots compositor
# offers its task bars.
# A session bus, where one runs, is passed on in bus_env.
ipc=on
bus_env=
run_list() {  # name [launcher options...]
  local name=$1 forget=
  shift
  [ "$ipc" = on ] || forget='unset SWAYSOCK; export XDG_CURRENT_DESKTOP=sway; '
  forget="$forget$bus_env"
  # sway splits its commands at semicolons: the run and its exit code go in a script of their own.
  printf '#!/bin/sh\n%s"%s/zorvi" %s "%s/%s.zrv" >"%s/out/%s.out" 2>&1\necho $? >"%s/out/%s.rc"\n' \
    "$forget" "$work" "$*" "$work" "$name" "$work" "$name" "$work" "$name" >"$work/$name-$#.sh"
  chmod 755 "$work/$name-$#.sh"
  rm -f "$work/out/$name.rc"
  swaymsg_ exec "$work/$name-$#.sh" >/dev/null
  for _ in $(seq 600); do
    [ -s "$work/out/$name.rc" ] && return 0
    sleep 0.1
  done
  fail "$name: the launcher did not end within 60 s"
  cat "$work/out/$name.log" >&2 || true
  cat "$work/out/$name.out" >&2 || true
  return 1
}

# Where sway holds the views of a program: the workspace's name for each view of the given app
# id (or, for XWayland, instance name), one line each.
workspaces_of() {  # app
  swaymsg_ -t get_tree -r | python3 -c '
import json, sys
app = sys.argv[1]
def walk(node, workspace):
    if node.get("type") == "workspace":
        workspace = node.get("name")
    props = node.get("window_properties") or {}
    if node.get("pid") and (node.get("app_id") == app or props.get("instance") == app):
        print(workspace)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child, workspace)
walk(json.load(sys.stdin), None)' "$1"
}

# A Wayland terminal waited for by its window and sent to the scratchpad, an X program through
# XWayland the same, and a maximized terminal, which sway has no use for.
cat >"$work/states.zrv" <<LIST
[config]
order=Terminal,XProgram,Tiled
visible=0
[Terminal]
program=/usr/bin/foot
params=--app-id=zorvi-min $work/hold.sh
wait=window
wait_timeout=20000
window=min
[XProgram]
program=/usr/bin/xmessage
params=-name zorvi-hide $work
wait=window
wait_timeout=20000
window=hide
[Tiled]
program=/usr/bin/foot
params=--app-id=zorvi-max $work/hold.sh
wait=window
wait_timeout=20000
window=max
LIST
printf '#!/bin/sh\nexec sleep 60\n' >"$work/hold.sh"
chmod 755 "$work/hold.sh"
started=$(date +%s%N)
if run_list states --log "$work/out/states.log"; then
  took_ms=$((($(date +%s%N) - started) / 1000000))
  log=$(cat "$work/out/states.log" 2>/dev/null || true)
  [ "$(cat "$work/out/states.rc")" = 0 ] || fail "states: exit code $(cat "$work/out/states.rc")"
  for section in Terminal XProgram Tiled; do
    grep -q "\[$section\] its window is shown" <<<"$log" ||
      fail "states: [$section] no window seen: $log"
  done
  grep -q "\[Tiled\] window=max has no effect: sway tiles" <<<"$log" ||
    fail "states: maximized not said to have no effect: $log"
  # Three windows that come at once must not take anything near a timeout of 20 s.
  [ "$took_ms" -lt 15000 ] || fail "states: the run took $took_ms ms"
  sleep 0.5
  [ "$(workspaces_of zorvi-min)" = "__i3_scratch" ] ||
    fail "states: the minimized terminal is on '$(workspaces_of zorvi-min)', not in the scratchpad"
  [ "$(workspaces_of zorvi-hide)" = "__i3_scratch" ] ||
    fail "states: the hidden X program is on '$(workspaces_of zorvi-hide)', not in the scratchpad"
  [ "$(workspaces_of zorvi-max)" = "1" ] ||
    fail "states: the maximized terminal is on '$(workspaces_of zorvi-max)', not on its workspace"
  echo "states: the run took $took_ms ms"
fi

# --check in the same session says what each state does in sway and has no word against waits.
if run_list states --check; then
  check=$(cat "$work/out/states.out")
  grep -q "window: *min (moved to sway's scratchpad" <<<"$check" || fail "check: min: $check"
  grep -q "window: *max (no effect: sway tiles its windows" <<<"$check" || fail "check: max: $check"
  if grep -q "wait:.*no effect" <<<"$check"; then fail "check: a wait said to have no effect: $check"; fi
fi

# Without XWayland there is no X display at all; the wait still sees a window that comes late.
stop_sway
start_sway disable
cat >"$work/late.zrv" <<LIST
[config]
order=Late
visible=0
[Late]
program=/bin/sh
params=-c "sleep 2; exec foot --app-id=zorvi-late $work/hold.sh"
wait=window
wait_timeout=20000
LIST
if run_list late --log "$work/out/late.log"; then
  log=$(cat "$work/out/late.log" 2>/dev/null || true)
  shown=$(grep -c "\[Late\] its window is shown" <<<"$log" || true)
  [ "$shown" = 1 ] || fail "late: the window was not waited for: $log"
  [ -n "$(workspaces_of zorvi-late)" ] || fail "late: no window in sway's tree"
fi

# The run's status in a session without X is a notification of the session's notification server,
# here mako on a session bus of the test's own: shown while the run lasts, closed at its end.
bus="unix:path=$work/run/bus"
"${as_user[@]}" dbus-daemon --session --address="$bus" --fork --nopidfile >/dev/null
display=$(cd "$work/run" && ls wayland-* | grep -v lock | head -n 1)
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  WAYLAND_DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$bus" mako >"$work/mako.log" 2>&1 &
notifications() {
  "${as_user[@]}" env XDG_RUNTIME_DIR="$work/run" DBUS_SESSION_BUS_ADDRESS="$bus" makoctl list
}
for _ in $(seq 50); do notifications >/dev/null 2>&1 && break; sleep 0.1; done
bus_env="export DBUS_SESSION_BUS_ADDRESS=$bus; "
cat >"$work/status.zrv" <<LIST
[config]
order=Step
visible=1
[Step]
program=/bin/sh
params=-c "sleep 3"
wait=exit
LIST
run_list status --log "$work/out/status.log" &
runner=$!
shown=
for _ in $(seq 40); do
  sleep 0.1
  shown=$(notifications 2>/dev/null | grep -o '"Zorvi"\|Step' | sort -u | tr '\n' ' ' || true)
  [ "$shown" = '"Zorvi" Step ' ] && break
done
[ "$shown" = '"Zorvi" Step ' ] || fail "status: mako shows no notification of the run: $(notifications 2>&1)"
wait "$runner" || true
sleep 0.3
if notifications 2>/dev/null | grep -q '"Zorvi"'; then
  fail "status: the notification is still shown after the run: $(notifications 2>&1)"
fi
bus_env=

# Without the IPC socket, through the protocol of task bars: the windows are known by their app
# ids, which name the program's file (foot's is "foot"), also when a script starts it late; the
# states have no effect in sway, and the launcher says so and does not stay for them.
ipc=off
cat >"$work/toplevel.zrv" <<LIST
[config]
order=Terminal,Late
visible=0
[Terminal]
program=/usr/bin/foot
params=$work/hold.sh
wait=window
wait_timeout=20000
window=max
[Late]
program=/bin/sh
params=-c "sleep 1.5; exec foot $work/hold.sh"
wait=window
wait_timeout=20000
window=min
LIST
started=$(date +%s%N)
if run_list toplevel --log "$work/out/toplevel.log"; then
  took_ms=$((($(date +%s%N) - started) / 1000000))
  log=$(cat "$work/out/toplevel.log" 2>/dev/null || true)
  [ "$(cat "$work/out/toplevel.rc")" = 0 ] ||
    fail "toplevel: exit code $(cat "$work/out/toplevel.rc")"
  for section in Terminal Late; do
    grep -q "\[$section\] its window is shown" <<<"$log" ||
      fail "toplevel: [$section] no window seen: $log"
  done
  grep -q "\[Terminal\] window=max has no effect: sway tiles" <<<"$log" ||
    fail "toplevel: maximized not said to have no effect: $log"
  grep -q "\[Late\] window=min has no effect: sway has no minimized state" <<<"$log" ||
    fail "toplevel: minimized not said to have no effect: $log"
  [ "$took_ms" -ge 1500 ] || fail "toplevel: the late window was not waited for ($took_ms ms)"
  [ "$took_ms" -lt 15000 ] || fail "toplevel: the run took $took_ms ms"
  echo "toplevel: the run took $took_ms ms"
fi
if run_list toplevel --check; then
  check=$(cat "$work/out/toplevel.out")
  grep -q "wait:.*known by its app id" <<<"$check" || fail "toplevel check: wait: $check"
  grep -q "window: *max (no effect: sway tiles its windows" <<<"$check" ||
    fail "toplevel check: max: $check"
fi

if [ "$failures" -gt 0 ]; then
  echo "--- sway's log" >&2
  tail -n 30 "$work/sway.log" >&2
  exit 1
fi
echo "sway session: all cases passed"
