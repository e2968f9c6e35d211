#!/usr/bin/env bash
# data/windows/register-zrv.cmd under Wine, in a prefix of the test's own: per user by default and
# for all users with /allusers, the icon and the Edit verb (when the editor lies beside the
# launcher, here in a folder with blanks and brackets), and /unregister taking away exactly what
# registering added: keys that another program put under .zrv stay.
# Usage: register_script_test.sh <Zorvi.exe> <ZorviEdit.exe>
set -euo pipefail
test_name="register script test"
source "$(dirname "$0")/wine_prefix.sh"
# One wine server for all the steps, rather than one started for each program.
"$wineserver" -p
# A key with its values and subkeys as reg.exe prints them, blank lines left out.
# Nothing when the key is not there (Wine's reg.exe says so on the standard output).
keys() {
  local out
  out=$(wine reg query "$1" /s 2>/dev/null) || return 0
  tr -d '\r' <<<"$out" | grep -v '^$' || true
}
script=$(wine winepath -w "$repo/data/windows/register-zrv.cmd" 2>/dev/null | tr -d '\r')
register() { wine cmd /c "$script" "$@" >/dev/null 2>&1; }

programs="$work/Zorvi (x86) folder"
mkdir -p "$programs"
cp "$1" "$2" "$programs/"
launcher=$(wine winepath -w "$programs/Zorvi.exe" 2>/dev/null | tr -d '\r')
editor=${launcher%Zorvi.exe}ZorviEdit.exe

check_registered() {  # label root-key with-editor
  local label=$1 root=$2 classes="$2\\Software\\Classes" long
  long=$([ "$root" = HKCU ] && echo HKEY_CURRENT_USER || echo HKEY_LOCAL_MACHINE)
  local expected="$long\\Software\\Classes\\Zorvi.List
    (Default)    REG_SZ    Zorvi launch list
$long\\Software\\Classes\\Zorvi.List\\DefaultIcon
    (Default)    REG_SZ    \"$launcher\",-2
$long\\Software\\Classes\\Zorvi.List\\shell
    (Default)    REG_SZ    open"
  if [ "$3" = yes ]; then
    expected+="
$long\\Software\\Classes\\Zorvi.List\\shell\\edit
    (Default)    REG_SZ    &Edit
$long\\Software\\Classes\\Zorvi.List\\shell\\edit\\command
    (Default)    REG_SZ    \"$editor\" %1"
  fi
  expected+="
$long\\Software\\Classes\\Zorvi.List\\shell\\open
    (Default)    REG_SZ    &Run
$long\\Software\\Classes\\Zorvi.List\\shell\\open\\command
    (Default)    REG_SZ    \"$launcher\" %1"
  local actual
  actual=$(keys "$classes\\Zorvi.List")
  if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "$label: the list type's keys differ (< expected, > written)"
  fi
  keys "$classes\\.zrv" | grep -qx '    (Default)    REG_SZ    Zorvi.List' || fail "$label: .zrv does not name Zorvi.List"
  keys "$classes\\.zrv" | grep -q '^    Zorvi.List    REG_SZ' || fail "$label: Zorvi.List is not among .zrv's programs"
}

# Per user by default; nothing in the machine's classes.
register "$launcher" || fail "registering for the user failed"
check_registered "per user" HKCU yes
[ -z "$(keys 'HKLM\Software\Classes\Zorvi.List')" ] || fail "per user: the machine's classes were written"
register /unregister || fail "unregistering failed"
[ -z "$(keys 'HKCU\Software\Classes\Zorvi.List')$(keys 'HKCU\Software\Classes\.zrv')" ] \
  || fail "per user: /unregister left keys: $(keys 'HKCU\Software\Classes\.zrv')"

# For all users, and taken away again from there only.
register /allusers "$launcher" || fail "registering for all users failed"
check_registered "all users" HKLM yes
[ -z "$(keys 'HKCU\Software\Classes\Zorvi.List')" ] || fail "all users: the user's classes were written"
register /unregister /allusers || fail "unregistering for all users failed"
[ -z "$(keys 'HKLM\Software\Classes\Zorvi.List')$(keys 'HKLM\Software\Classes\.zrv')" ] \
  || fail "all users: /unregister left keys"

# Without the editor beside the launcher there is no Edit, also after an earlier one.
register "$launcher"
rm "$programs/ZorviEdit.exe"
register "$launcher" || fail "registering without the editor failed"
check_registered "without the editor" HKCU no

# What another program put under .zrv stays: its own entry, and .zrv when it has taken it over.
wine reg add 'HKCU\Software\Classes\.zrv\ShellNew' /v NullFile /d '' /f >/dev/null
register /unregister
[ "$(keys 'HKCU\Software\Classes\.zrv')" = 'HKEY_CURRENT_USER\Software\Classes\.zrv\ShellNew
    NullFile    REG_SZ    ' ] || fail "another program's key under .zrv was not kept as it was: $(keys 'HKCU\Software\Classes\.zrv')"
wine reg delete 'HKCU\Software\Classes\.zrv' /f >/dev/null
register "$launcher"
wine reg add 'HKCU\Software\Classes\.zrv' /ve /d Other.List /f >/dev/null
register /unregister
keys 'HKCU\Software\Classes\.zrv' | grep -qx '    (Default)    REG_SZ    Other.List' \
  || fail ".zrv taken over by another program lost its type"
[ -z "$(keys 'HKCU\Software\Classes\Zorvi.List')" ] || fail "the list type was left"

# A launcher that is not there: an error, and nothing written.
wine reg delete 'HKCU\Software\Classes\.zrv' /f >/dev/null
if register 'C:\nowhere\Zorvi.exe'; then fail "a missing launcher was registered"; fi
[ -z "$(keys 'HKCU\Software\Classes\.zrv')" ] || fail "a missing launcher left keys"
echo "register script test: per user, all users, Edit, /unregister: fine"
