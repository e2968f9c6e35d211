#!/usr/bin/env bash
# The Windows installer under Wine, in a prefix of the test's own, run silently as a user would
# from a script: per user (the default), then for all users (/AllUsers). Each time: the files in
# the folder the installer chose, the file association and the Add/Remove Programs entry in the
# registry, the shell's "open" on a list runs it with the installed launcher and "edit" opens the
# installed editor; then the silent uninstall, after which no file and no key of ours is left.
# Usage: windows_installer_test.sh <installer.exe> <zorvi_shell_verb.exe> <version>
# Needs an X display (the launcher's status window, the editor).
set -euo pipefail
installer=$(realpath "$1")
shell_verb=$(realpath "$2")
version=$3
test_name="installer test"
source "$(dirname "$0")/wine_prefix.sh"
# The value of a registry entry, or nothing when it is not there.
reg_value() {  # key [name]
  local args=(/ve)
  [ $# -gt 1 ] && args=(/v "$2")
  wine reg query "$1" "${args[@]}" 2>/dev/null | tr -d '\r' \
    | sed -n 's/^ *[^ ].*REG_[A-Z_]* *\(.*\)$/\1/p' | head -n 1
}
# The program that zorvi_shell_verb says the shell started, in lower case.
started() { sed -n 's/^program: //p' <<<"$1" | tr '[:upper:]' '[:lower:]'; }
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
# Every file below drive_c and every registry line that names us; what an uninstall must undo.
# The uninstaller runs from a copy of itself in the temporary folder, which Windows deletes at
# the next start; that copy is not counted.
traces() {
  "$wineserver" -w 2>/dev/null || true
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -type f -print \
     | grep -v '/Temp/~nsu[0-9]*\.tmp/Un\.exe$' | LC_ALL=C sort)
  grep -i -h 'zorvi' "$WINEPREFIX"/*.reg || true
}

before=$(traces)

# A list whose one entry leaves a mark: the launcher ran it.
list_dir=$work/lists
mkdir -p "$list_dir"
mark_win=$(wine winepath -w "$list_dir/ran.txt" 2>/dev/null | tr -d '\r')
cat >"$list_dir/mark list.zrv" <<LIST
[config]
order=Mark
visible=0
[Mark]
program=C:\\windows\\system32\\cmd.exe
params=/c echo ran> "$mark_win"
wait=exit
LIST
list_win=$(wine winepath -w "$list_dir/mark list.zrv" 2>/dev/null | tr -d '\r')

check_install() {  # mode root-key
  local mode=$1 root=$2
  local classes="$root\\Software\\Classes" uninstall="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorvi"
  local location
  location=$(reg_value "$uninstall" InstallLocation)
  [ -n "$location" ] || fail "$mode: no Add/Remove Programs entry in $root"
  local dir
  dir=$(wine winepath -u "$location" 2>/dev/null | tr -d '\r')
  for file in Zorvi.exe ZorviEdit.exe LICENSE.txt CHANGELOG.md Deutsch.lng register-zrv.cmd \
              Uninstall.exe examples/hello-windows.zrv examples/mail-notes-windows.zrv; do
    [ -f "$dir/$file" ] || fail "$mode: $file is not in $location"
  done
  local shortcuts
  shortcuts=$(cd "$WINEPREFIX/drive_c" && find . -path '*/Start Menu/Programs/ZorviEditor.lnk')
  [ "$(wc -l <<<"$shortcuts")" -eq 1 ] && [ -n "$shortcuts" ] \
    || fail "$mode: not one Start-menu shortcut for the editor: $shortcuts"
  [ "$(reg_value "$uninstall" DisplayVersion)" = "$version" ] || fail "$mode: DisplayVersion is not $version"
  reg_value "$uninstall" UninstallString | grep -q 'Uninstall.exe' || fail "$mode: no UninstallString"
  [ "$(reg_value "$classes\\.zrv")" = Zorvi.List ] || fail "$mode: .zrv is not Zorvi.List in $root"
  reg_value "$classes\\Zorvi.List\\DefaultIcon" | grep -q 'Zorvi.exe",-2' \
    || fail "$mode: the list type has not the launcher's list icon"
  reg_value "$classes\\Zorvi.List\\shell\\open\\command" | grep -q 'Zorvi.exe" %1$' \
    || fail "$mode: Open does not run the launcher"
  reg_value "$classes\\Zorvi.List\\shell\\edit\\command" | grep -q 'ZorviEdit.exe" %1$' \
    || fail "$mode: Edit does not open the editor"

  # Windows reads the classes as the user's over the machine's; Wine 8 reads only the machine's.
  # For the shell steps the user's keys are laid into the machine's view, as Windows would see
  # them, and taken out again before the uninstall.
  local type
  if [ "$root" = HKCU ]; then
    for type in .zrv Zorvi.List; do
      wine reg copy "$classes\\$type" "HKLM\\Software\\Classes\\$type" /s /f >/dev/null \
        || fail "$mode: the user's classes could not be laid into the machine's view"
    done
  fi

  rm -f "$list_dir/ran.txt"
  local answer
  answer=$(wine "$shell_verb" open "$list_win" --until-exit 30000 | tr -d '\r') \
    || fail "$mode: the shell's open failed: $answer"
  [ "$(started "$answer")" = "${location,,}\\zorvi.exe" ] \
    || fail "$mode: open did not start the installed launcher: $answer"
  grep -qx 'exit code: 0' <<<"$answer" || fail "$mode: the launcher did not end well: $answer"
  [ -f "$list_dir/ran.txt" ] || fail "$mode: the list's entry did not run"

  answer=$(wine "$shell_verb" edit "$list_win" --until-window 30000 | tr -d '\r') \
    || fail "$mode: the shell's edit failed: $answer"
  [ "$(started "$answer")" = "${location,,}\\zorviedit.exe" ] \
    || fail "$mode: edit did not start the installed editor: $answer"
  grep -qx 'window: ZorviEditor' <<<"$answer" || fail "$mode: the editor showed no window: $answer"

  if [ "$root" = HKCU ]; then
    for type in .zrv Zorvi.List; do
      wine reg delete "HKLM\\Software\\Classes\\$type" /f >/dev/null
    done
  fi

  # Login entries: the one of this install's launcher goes with the uninstall; another install's
  # and another program's stay.
  local run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run' runs
  wine "$dir/Zorvi.exe" --login add "$list_win" >/dev/null 2>&1 || fail "$mode: --login add failed"
  wine reg add "$run_key" /v 'Zorvi: other.zrv (C:\Elsewhere)' /d '"C:\Elsewhere\Zorvi.exe" "C:\l.zrv"' /f >/dev/null
  wine reg add "$run_key" /v 'Other tool' /d 'C:\Tools\tool.exe' /f >/dev/null
  runs=$(wine reg query "$run_key" 2>/dev/null | tr -d '\r')
  grep -qiF "\"$location\\Zorvi.exe\" --keep-record \"$list_win\"" <<<"$runs" \
    || fail "$mode: --login add made no Run value: $runs"

  local uninstaller
  uninstaller=$(reg_value "$uninstall" QuietUninstallString)
  [ -n "$uninstaller" ] || fail "$mode: no QuietUninstallString"
  # The uninstaller copies itself to the temporary folder and returns at once; the wine server
  # waits for it.
  eval "wine $(sed 's/\\/\\\\/g' <<<"$uninstaller")" || fail "$mode: the uninstaller failed"
  "$wineserver" -w 2>/dev/null || true
  runs=$(wine reg query "$run_key" 2>/dev/null | tr -d '\r')
  grep -qiF "$location\\Zorvi.exe" <<<"$runs" && fail "$mode: the login entry of the uninstalled launcher is left: $runs"
  [ "$(reg_value "$run_key" 'Zorvi: other.zrv (C:\Elsewhere)')" = '"C:\Elsewhere\Zorvi.exe" "C:\l.zrv"' ] \
    || fail "$mode: the login entry of another install was removed: $runs"
  [ "$(reg_value "$run_key" 'Other tool')" = 'C:\Tools\tool.exe' ] \
    || fail "$mode: another program's Run value was removed: $runs"
  wine reg delete "$run_key" /v 'Zorvi: other.zrv (C:\Elsewhere)' /f >/dev/null
  wine reg delete "$run_key" /v 'Other tool' /f >/dev/null
  local after
  after=$(traces)
  if [ "$before" != "$after" ]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    fail "$mode: the uninstall left traces (> above)"
  fi
  echo "installer test: $mode install, open, edit and uninstall in $location: fine"
}

wine "$installer" /S || fail "the per-user install failed"
"$wineserver" -w 2>/dev/null || true
check_install "per user" HKCU
wine "$installer" /S /AllUsers || fail "the install for all users failed"
"$wineserver" -w 2>/dev/null || true
key_exists 'HKCU\Software\Classes\Zorvi.List' && fail "all users: the user's classes were written"
check_install "all users" HKLM
