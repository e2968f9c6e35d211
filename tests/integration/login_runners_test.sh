#!/usr/bin/env bash
# The entries that --login add writes, started by the login runners that desktops use: GLib's
# (gio launch), openbox's (openbox-xdg-autostart, through PyXDG) and dex. For each list name, in
# an autostart folder of its own: the entry is written, and each runner in turn starts the list,
# whose one program leaves a mark. Names that not every runner passes on unchanged are refused
# with the reason, and no entry is left.
# Usage: login_runners_test.sh LAUNCHER
set -euo pipefail
launcher=$(realpath "$1")
openbox_runner=/usr/lib/x86_64-linux-gnu/openbox-xdg-autostart
for tool in gio dex "$openbox_runner"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian: libglib2.0-bin, dex, openbox with python3-xdg)"
    exit 0
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
export XDG_CONFIG_DIRS=$work/no-system-entries
mkdir -p "$XDG_CONFIG_DIRS"

# Waits up to 30 s for the mark file to hold n lines.
wait_for_marks() {  # file n
  local tries=0
  while [ "$(cat "$1" 2>/dev/null | wc -l)" -lt "$2" ] && [ $tries -lt 300 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  [ "$(cat "$1" 2>/dev/null | wc -l)" -ge "$2" ]
}

# A list in folder/name whose one program appends a line to the mark file beside the folders.
write_list() {  # folder name mark
  mkdir -p "$1"
  printf '[config]\norder=Mark\nvisible=0\n[Mark]\nprogram=/bin/sh\nparams=-c "echo ran >> %s"\nwait=exit\n' \
    "$3" >"$1/$2"
}

case_number=0
runs_everywhere() {  # folder-name list-name
  case_number=$((case_number + 1))
  local home=$work/case$case_number
  local folder=$home/$1 mark=$home/mark.txt
  write_list "$folder" "$2" "$mark"
  local added
  if ! added=$(XDG_CONFIG_HOME=$home/config "$launcher" --login add "$folder/$2" 2>&1); then
    fail "[$1/$2] --login add failed: $added"
    return
  fi
  local entry
  entry=$(ls "$home/config/autostart/"*.desktop)
  if command -v desktop-file-validate >/dev/null 2>&1 && ! desktop-file-validate "$entry" >&2; then
    fail "[$1/$2] desktop-file-validate refuses the entry"
  fi
  local n=0 runner
  for runner in gio dex openbox; do
    n=$((n + 1))
    export XDG_STATE_HOME=$home/state
    case $runner in
      gio) gio launch "$entry" >/dev/null 2>&1 || true ;;
      dex) XDG_CONFIG_HOME=$home/config dex -a >/dev/null 2>&1 || true ;;
      openbox) XDG_CONFIG_HOME=$home/config "$openbox_runner" >/dev/null 2>&1 || true ;;
    esac
    if ! wait_for_marks "$mark" "$n"; then
      fail "[$1/$2] $runner did not start the list (entry: $(cat "$entry"))"
      return
    fi
  done
  # Each run at login kept its record in the user's state folder: three, each to its end.
  local tries=0 records=0
  while [ $tries -lt 100 ]; do
    records=$(cat "$home"/state/zorvi/runs/*/*.jsonl 2>/dev/null | grep -c '"event":"ended"')
    [ "$records" -ge 3 ] && break
    sleep 0.1
    tries=$((tries + 1))
  done
  if [ "$records" -ne 3 ]; then
    fail "[$1/$2] the three runs kept $records records: $(ls -R "$home/state" 2>&1)"
    return
  fi
  echo "login runners: [$1/$2] started by gio, dex and openbox, each run recorded"
}

refused() {  # folder-name list-name reason
  case_number=$((case_number + 1))
  local home=$work/case$case_number
  write_list "$home/$1" "$2" "$home/mark.txt"
  local said
  if said=$(XDG_CONFIG_HOME=$home/config "$launcher" --login add "$home/$1/$2" 2>&1); then
    fail "[$1/$2] was set to run at login: $said"
  elif ! grep -qF -- "$3" <<<"$said"; then
    fail "[$1/$2] refused without the reason \"$3\": $said"
  fi
  if ls "$home/config/autostart/"*.desktop >/dev/null 2>&1; then
    fail "[$1/$2] an entry was left"
  fi
  echo "login runners: [$1/$2] refused: ${said#*: }" | head -n 1
}

runs_everywhere lists login.zrv
runs_everywhere "My Lists" "login (work) & 'x' #1;~*?.zrv"
runs_everywhere "Büro" "Start=früh.zrv"
runs_everywhere lists "$(printf 'l%.0s' {1..240}).zrv"
refused lists "\$HOME.zrv" "holds the character \$"
refused lists "100%.zrv" "holds the character %"
refused lists 'a`b`.zrv' "holds the character \`"
refused lists 'back\slash.zrv' "holds the character \\"
refused lists 'quote".zrv' "holds the character \""
refused lists "$(printf 'esc\033[2J.zrv')" "holds a control character"
refused lists "$(printf 'line\nbreak.zrv')" "holds a control character"
refused "$(printf 'not\377utf8')" login.zrv "is not valid UTF-8"

if [ $failures -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
