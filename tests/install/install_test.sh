#!/usr/bin/env bash
# cmake --install of a build tree (with DESTDIR, as a package is staged): exactly the files of
# installed_files.txt for the given components land below the prefix; the menu entries are valid;
# and once the desktop's caches are made, as the system's package triggers make them, launch lists
# are of their own type, opened by the editor when it is installed, with the launcher offered next.
# Usage: install_test.sh <build directory> <components, comma-separated: launcher,editor>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
parts=,$2,
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >"$root/install.log" 2>&1 \
  || { cat "$root/install.log"; fail "cmake --install failed"; }
rm "$root/install.log"
prefix=$root/usr

expected=$(while read -r part file; do
  [[ -z $part || $part == \#* ]] && continue
  if [[ $parts == *,$part,* ]]; then echo "$file"; fi
done <"$here/installed_files.txt" | LC_ALL=C sort)
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [ "$expected" != "$installed" ]; then
  diff <(echo "$expected") <(echo "$installed") >&2 || true
  fail "the installed files differ from installed_files.txt (< expected, > installed)"
fi
[ -z "$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "files outside the prefix"
for program in "$prefix"/bin/*; do
  [ -x "$program" ] || fail "$program is not executable"
done
for page in "$prefix"/share/man/man1/*.gz; do
  gzip -t "$page" || fail "$page is not a gzip file"
done

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop entries are invalid"

XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime"
XDG_DATA_DIRS=$prefix/share update-desktop-database "$prefix/share/applications"
grep -qx 'application/x-zorvi-list:\*.zrv' "$prefix/share/mime/globs" \
  || fail "*.zrv is not registered as application/x-zorvi-list"

# The programs for launch lists, in the desktop's order of preference: the editor first, so that
# a double-click on a downloaded list opens it rather than running its programs.
if [[ $parts == *,editor,* ]]; then
  programs='zorviedit.desktop;zorvirun.desktop;'
  default=zorviedit.desktop
else
  programs='zorvirun.desktop;'
  default=zorvirun.desktop
fi
grep -qx "application/x-zorvi-list=$programs" "$prefix/share/applications/mimeinfo.cache" \
  || fail "the programs for launch lists are not $programs: $(grep zorvi "$prefix/share/applications/mimeinfo.cache")"
answer=$(PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$root/home" \
         XDG_CONFIG_DIRS="$root/etc" XDG_CONFIG_HOME="$root/config" \
         gio mime application/x-zorvi-list 2>/dev/null)
grep -q "Default application .*: $default" <<<"$answer" \
  || fail "the desktop does not open launch lists with $default: $answer"
grep -q "^	zorvirun.desktop" <<<"$answer" || fail "the launcher is not offered for launch lists: $answer"

if [[ $parts == *,editor,* ]]; then
  # The editor's entry offers running the list as an action, through the launcher.
  grep -qx 'Actions=Run;' "$prefix/share/applications/zorviedit.desktop" || fail "no Run action"
  # The two programs are told apart by their icons.
  for size in 16x16 32x32 48x48; do
    ! cmp -s "$prefix/share/icons/hicolor/$size/apps/zorvi.png" \
      "$prefix/share/icons/hicolor/$size/apps/zorviedit.png" \
      || fail "the editor has the launcher's icon ($size)"
  done
  ! cmp -s "$prefix/share/icons/hicolor/scalable/apps/zorvi.svg" \
    "$prefix/share/icons/hicolor/scalable/apps/zorviedit.svg" \
    || fail "the editor has the launcher's icon (scalable)"
  sed -n '/^\[Desktop Action Run\]/,$p' "$prefix/share/applications/zorviedit.desktop" \
    | grep -qx 'Exec=zorvi %f' || fail "the Run action does not start the launcher"
fi
echo "install test: $(wc -l <<<"$installed") files in place; launch lists open with $default"
