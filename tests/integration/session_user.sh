# Sourced by the tests that start a compositor: the user they run it as, and a folder for it.
# Compositors refuse to run as root (sway) or as a user of other capabilities (kwin_wayland's
# copy), so as root the test makes a system user of its own; as any other user it runs as itself.
# Sets: user, as_user (a command prefix), work (with run/, home/ and out/ of the user's), fail.
# Usage: session_user NAME-FOR-ROOT TOOL...
session_user() {
  local name=$1 tool
  shift
  for tool in "$@" runuser; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "FAIL: $tool is not installed (scripts/setup.sh installs what these tests need)"
      exit 1
    fi
  done
  user=$(id -un)
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    user=$name
    id "$user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
    as_user=(runuser -u "$user" --)
  fi
  work=$(mktemp -d)
  chmod 755 "$work"
  mkdir -m 700 "$work/run" "$work/home"
  mkdir -m 755 "$work/out"
  chown "$user" "$work/run" "$work/home" "$work/out"
  failures=0
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends what the user still runs from the folder (everything, when the user is the test's own:
# a session bus's daemon names no folder), and removes it.
remove_session_folder() {
  if [ ${#as_user[@]} -gt 0 ]; then
    pkill -u "$user" 2>/dev/null || true
  else
    pkill -u "$user" -f "$work" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# A list of four windows of the Wayland window program: minimized, maximized, hidden, and one
# that comes 1.5 s after its start with no state.
write_states_list() {  # file window-program
  cat >"$1" <<LIST
[config]
order=Min,Max,Hide,Late
visible=0
[Min]
program=$2
params=zorvi-min
wait=window
wait_timeout=20000
window=min
[Max]
program=$2
params=zorvi-max
wait=window
wait_timeout=20000
window=max
[Hide]
program=$2
params=zorvi-hide
wait=window
wait_timeout=20000
window=hide
[Late]
program=$2
params=zorvi-late 1500
wait=window
wait_timeout=20000
LIST
}

# The run of that list as its log, exit code and time tell it ($work/out/states.*): every window
# waited for and seen, every state put, the late window really waited for.
check_states_run() {
  log=$(cat "$work/out/states.log" 2>/dev/null || true)
  [ "$(cat "$work/out/states.rc" 2>/dev/null)" = 0 ] ||
    fail "the run's exit code: $(cat "$work/out/states.rc" 2>/dev/null)"
  local section applied
  for section in Min Max Hide Late; do
    grep -q "\[$section\] its window is shown" <<<"$log" || fail "[$section] no window seen"
  done
  for applied in "\[Min\] window minimized" "\[Max\] window maximized" "\[Hide\] window hidden"; do
    grep -q "$applied" <<<"$log" || fail "not in the log: $applied"
  done
  took_ms=$(cat "$work/out/states.ms" 2>/dev/null || echo 0)
  # The late window comes 1.5 s after its start; the others at once.
  [ "$took_ms" -ge 1500 ] && [ "$took_ms" -lt 15000 ] || fail "the run took $took_ms ms"
}
