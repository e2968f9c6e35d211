#!/usr/bin/env bash
# The launcher in a KDE Plasma session: KWin on Wayland (kwin_wayland --virtual, with XWayland) on
# a session bus of the test's own, as an unprivileged user. Programs that speak Wayland (a window
# program of the tests') are waited for by their windows, also one that shows its window late, and
# get their states, as does an X program through XWayland (which does not tell KWin its process);
# KWin itself is then asked, by a script of the test's, what each window's state is, and whether
# the launcher's own scripts were unloaded at its end.
# Usage: kwin_session_test.sh LAUNCHER WAYLAND_WINDOW
set -euo pipefail
launcher=$(realpath "$1")
window_program=$(realpath "$2")
source "$(dirname "$0")/session_user.sh"
session_user zorvi-kwin-test kwin_wayland dbus-run-session dbus-send Xwayland xmessage
trap remove_session_folder EXIT
# The packaged kwin_wayland carries a file capability that a user here may not execute with; a
# copy has none.
cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
cp "$launcher" "$work/zorvi"
cp "$window_program" "$work/window"
chmod 755 "$work/kwin_wayland" "$work/zorvi" "$work/window"

write_states_list "$work/states.zrv" "$work/window"
# And an X program through XWayland: found on X11, as it does not tell KWin its process.
cat >>"$work/states.zrv" <<LIST
[XHide]
program=/usr/bin/xmessage
params=-name zorvi-xhide x
wait=window
wait_timeout=20000
window=hide
LIST
sed -i 's/^order=Min,Max,Hide,Late$/order=Min,Max,Hide,Late,XHide/' "$work/states.zrv"
# What KWin holds of each window, one line each in KWin's output.
cat >"$work/readback.js" <<'SCRIPT'
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (const w of windows) {
    print("zorvi-test " + w.resourceClass + " " + w.resourceName + " minimized=" + w.minimized +
          " skipTaskbar=" +
          w.skipTaskbar + " size=" + w.frameGeometry.width + "x" + w.frameGeometry.height);
}
SCRIPT
cat >"$work/inside.sh" <<INSIDE
#!/bin/sh
# Inside the session bus: KWin, the launcher, then KWin's word on the windows.
ask() { dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting."\$@"; }
KWIN_COMPOSE=Q "$work/kwin_wayland" --xwayland --virtual --no-lockscreen --width 1024 --height 768 \\
  --socket wayland-zorvi "$work/tell-display.sh" >"$work/out/kwin.log" 2>&1 &
kwin=\$!
for _ in \$(seq 300); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \\
    org.freedesktop.DBus.NameHasOwner string:org.kde.KWin 2>/dev/null | grep -q true && break
  sleep 0.1
done
export WAYLAND_DISPLAY=wayland-zorvi XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=wayland
# KWin passes its XWayland display to the programs it starts.
for _ in \$(seq 100); do
  [ -s "$work/out/display" ] && break
  sleep 0.1
done
export DISPLAY=\$(cat "$work/out/display")
started=\$(date +%s%N)
"$work/zorvi" --log "$work/out/states.log" "$work/states.zrv" >"$work/out/states.out" 2>&1
echo \$? >"$work/out/states.rc"
echo \$(((\$(date +%s%N) - started) / 1000000)) >"$work/out/states.ms"
"$work/zorvi" --check "$work/states.zrv" >"$work/out/check.out" 2>&1
pid=\$(sed -n 's/.*zorvi\\[\\([0-9]*\\)\\].*/\\1/p' "$work/out/states.log" | head -n 1)
ask isScriptLoaded string:zorvi-\$pid-0 >"$work/out/loaded.out" 2>&1
ask loadScript string:"$work/readback.js" string:zorvi-test-readback >/dev/null
ask start >/dev/null
sleep 1
kill \$kwin
wait \$kwin
INSIDE
chmod 755 "$work/inside.sh"
printf '#!/bin/sh\necho "$DISPLAY" >"%s/out/display"\n' "$work" >"$work/tell-display.sh"
chmod 755 "$work/tell-display.sh"
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  timeout 120 dbus-run-session -- "$work/inside.sh" >"$work/out/session.out" 2>&1 || true

check_states_run
kwin_says=$(grep "zorvi-test " "$work/out/kwin.log" || true)
expect() {  # app what
  grep -q "zorvi-test $1 .*$2" <<<"$kwin_says" || fail "KWin does not hold $1 with $2: $kwin_says"
}
expect zorvi-min "minimized=true skipTaskbar=false"
expect zorvi-max "minimized=false skipTaskbar=false size=1024x768"
expect zorvi-hide "minimized=true skipTaskbar=true"
expect zorvi-late "minimized=false"
expect "xmessage zorvi-xhide" "minimized=true skipTaskbar=true"
grep -q "\[XHide\] window hidden" <<<"$log" || fail "the X program's window was not hidden: $log"
grep -q "boolean false" "$work/out/loaded.out" ||
  fail "the launcher's script is still loaded in KWin after its end: $(cat "$work/out/loaded.out")"
check=$(cat "$work/out/check.out" 2>/dev/null || true)
if grep -q "no effect\|cannot be seen\|only on programs" <<<"$check"; then
  fail "--check says a state or wait has no effect in KWin: $check"
fi

if [ "$failures" -gt 0 ]; then
  echo "--- the launcher's log" >&2
  echo "$log" >&2
  echo "--- the session" >&2
  tail -n 20 "$work/out/session.out" >&2
  echo "--- KWin's output" >&2
  tail -n 30 "$work/out/kwin.log" >&2
  exit 1
fi
echo "KWin session: all cases passed; the run took $took_ms ms"
