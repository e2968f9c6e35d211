#!/usr/bin/env bash
# The launcher in GNOME on Wayland (gnome-shell --headless) with Zorvi's Shell extension turned on,
# on session buses of the test's own, as an unprivileged user. Programs that speak Wayland (a
# window program of the tests') are waited for by their windows, also one that shows its window
# late, and get their states; the Shell is then asked, through its own Eval (which a probe
# extension of the tests' opens), what each window's state is. With the extension turned off,
# --check says how to turn it on.
# Usage: gnome_session_test.sh LAUNCHER WAYLAND_WINDOW EXTENSION_DIR PROBE_EXTENSION_DIR
set -euo pipefail
launcher=$(realpath "$1")
window_program=$(realpath "$2")
extension=$(realpath "$3")
probe=$(realpath "$4")
source "$(dirname "$0")/session_user.sh"
session_user zorvi-gnome-test gnome-shell dbus-run-session dbus-daemon dbus-send gdbus gsettings
trap remove_session_folder EXIT
uuid=$(basename "$extension")
extensions=$work/home/.local/share/gnome-shell/extensions
mkdir -p "$extensions"
cp -r "$extension" "$extensions/$uuid"
cp -r "$probe" "$extensions/zorvi-test-probe@zorvi"
chown -R "$user" "$work/home"
cp "$launcher" "$work/zorvi"
cp "$window_program" "$work/window"
chmod 755 "$work/zorvi" "$work/window"

write_states_list "$work/states.zrv" "$work/window"
cat >"$work/inside.sh" <<INSIDE
#!/bin/sh
# Inside the session bus. The Shell also asks the system bus (logind), which is a bus of the
# test's own here, with nobody on it.
dbus-daemon --session --fork --print-address=3 3>"$work/out/system-bus"
export DBUS_SYSTEM_BUS_ADDRESS=\$(head -n 1 "$work/out/system-bus")
has_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \\
    org.freedesktop.DBus.NameHasOwner string:"\$1" 2>/dev/null | grep -q true
}
gsettings set org.gnome.shell enabled-extensions "['$uuid', 'zorvi-test-probe@zorvi']"
gnome-shell --headless --wayland --virtual-monitor 1024x768 --wayland-display wayland-zorvi \\
  >"$work/out/shell.log" 2>&1 &
shell=\$!
for _ in \$(seq 300); do has_owner org.zorvi.Windows && break; sleep 0.1; done
export WAYLAND_DISPLAY=wayland-zorvi XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
unset DISPLAY
started=\$(date +%s%N)
"$work/zorvi" --log "$work/out/states.log" "$work/states.zrv" >"$work/out/states.out" 2>&1
echo \$? >"$work/out/states.rc"
echo \$(((\$(date +%s%N) - started) / 1000000)) >"$work/out/states.ms"
"$work/zorvi" --check "$work/states.zrv" >"$work/out/check-on.out" 2>&1
gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \\
  --method org.gnome.Shell.Eval "global.get_window_actors().map(a => a.meta_window).map(w => 'zorvi-test ' + w.get_wm_class() + ' minimized=' + w.minimized + ' maximized=' + w.get_maximized()).join(';')" \\
  >"$work/out/windows.out" 2>&1
gsettings set org.gnome.shell enabled-extensions "['zorvi-test-probe@zorvi']"
for _ in \$(seq 50); do has_owner org.zorvi.Windows || break; sleep 0.1; done
"$work/zorvi" --check "$work/states.zrv" >"$work/out/check-off.out" 2>&1
"$work/zorvi" --login add "$work/states.zrv" >"$work/out/login.out" 2>&1
kill \$shell
wait \$shell
INSIDE
chmod 755 "$work/inside.sh"
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
  timeout 120 dbus-run-session -- "$work/inside.sh" >"$work/out/session.out" 2>&1 || true

check_states_run
shell_says=$(tr ';' '\n' <"$work/out/windows.out" 2>/dev/null || true)
expect() {  # app what
  grep -q "zorvi-test $1 $2" <<<"$shell_says" || fail "the Shell does not hold $1 with $2: $shell_says"
}
expect zorvi-min "minimized=true maximized=0"
expect zorvi-max "minimized=false maximized=3"
expect zorvi-hide "minimized=true"
expect zorvi-late "minimized=false maximized=0"
if grep -q "no effect\|cannot be seen\|only on programs\|extension" "$work/out/check-on.out"; then
  fail "--check with the extension on: $(cat "$work/out/check-on.out")"
fi
grep -q "window: *hide (minimized: GNOME has no task bar" "$work/out/check-on.out" ||
  fail "--check does not say what hide does in GNOME: $(cat "$work/out/check-on.out")"
grep -q "gnome-extensions enable zorvi-windows@zorvi" "$work/out/check-off.out" ||
  fail "--check with the extension off does not say how to turn it on: $(cat "$work/out/check-off.out")"
grep -q "now runs at every login" "$work/out/login.out" &&
  grep -q "set window states here, turn on Zorvi's GNOME Shell extension" "$work/out/login.out" ||
  fail "--login add does not offer the extension: $(cat "$work/out/login.out")"

if [ "$failures" -gt 0 ]; then
  echo "--- the launcher's log" >&2
  echo "$log" >&2
  echo "--- the session" >&2
  tail -n 20 "$work/out/session.out" >&2
  echo "--- the Shell's output" >&2
  grep -v "^libmutter-Message" "$work/out/shell.log" | tail -n 30 >&2
  exit 1
fi
echo "GNOME session: all cases passed; the run took $took_ms ms"
