#!/usr/bin/env bash
# cmake --install of a build tree: both programs, the editor's menu entry, the launch list's file
# type and the icons land in the prefix, and the desktop then opens launch lists with the launcher.
# Usage: install_test.sh <build directory>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 \
  || { cat "$prefix/install.log"; fail "cmake --install failed"; }

for file in bin/zorvi bin/zorviedit; do
  [ -x "$prefix/$file" ] || fail "$file is missing or not executable"
done
for file in share/applications/zorviedit.desktop share/applications/zorvi.desktop \
            share/mime/packages/zorvi-list.xml share/icons/hicolor/48x48/apps/zorviedit.png \
            share/icons/hicolor/48x48/apps/zorvi.png \
            share/icons/hicolor/48x48/mimetypes/application-x-zorvi-list.png; do
  [ -f "$prefix/$file" ] || fail "$file is missing"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix"/share/applications/zorvi*.desktop || fail "desktop entries are invalid"
fi
if command -v update-mime-database >/dev/null; then
  grep -qx 'application/x-zorvi-list:\*.zrv' "$prefix/share/mime/globs" \
    || fail "*.zrv is not registered as application/x-zorvi-list"
fi
if command -v update-desktop-database >/dev/null; then
  # Only the launcher claims launch lists, so it is the program that opens them.
  grep -qx 'application/x-zorvi-list=zorvi.desktop;' "$prefix/share/applications/mimeinfo.cache" \
    || fail "the launcher is not the only program for launch lists"
  if command -v gio >/dev/null; then
    answer=$(PATH="$prefix/bin:$PATH" XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$prefix/home" \
             XDG_CONFIG_DIRS="$prefix/etc" XDG_CONFIG_HOME="$prefix/config" \
             gio mime application/x-zorvi-list)
    grep -q 'Default application .*zorvi.desktop' <<<"$answer" \
      || fail "the desktop does not open launch lists with the launcher: $answer"
  fi
fi
echo "install test: all in place"
