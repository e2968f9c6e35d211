#!/usr/bin/env bash
# The Debian package as a user gets it: its files are exactly those of installed_files.txt, its
# control data names the libraries and the version, lintian finds nothing worse than information,
# and the launcher unpacked into a throwaway root (never into this machine's system) runs the
# example list it ships.
# Usage: deb_test.sh <package.deb> <project version>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = zorvi ] || fail "the package is not named zorvi"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libx11-6 libxcb1 libxcb-res0 libqt6widgets6; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends does not name $library: $depends"
done

expected=$(sed -e '/^#/d' -e '/^$/d' -e 's/^[a-z]* /usr\//' "$here/../install/installed_files.txt" \
           | LC_ALL=C sort)
packed_files=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '$1 !~ /^d/ {print $NF}' \
               | sed 's|^\./||' | LC_ALL=C sort)
if [ "$expected" != "$packed_files" ]; then
  diff <(echo "$expected") <(echo "$packed_files") >&2 || true
  fail "the package's files differ from installed_files.txt (< expected, > packed)"
fi

# Errors and warnings fail; what is left is information (see the README's Install section).
lintian --fail-on error,warning "$deb" 2>&1 \
  | tee "$root/lintian.log" || { cat "$root/lintian.log"; fail "lintian found errors or warnings"; }

dpkg -x "$deb" "$root"
for program in zorvi zorviedit; do
  file "$root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
changelog_version=$(zcat "$root/usr/share/doc/zorvi/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] \
  || fail "the package's changelog ends at $changelog_version, not at $version"

launcher=$root/usr/bin/zorvi
"$launcher" --version | grep -q "$version" || fail "the installed launcher is not version $version"
list=$root/usr/share/doc/zorvi/examples/hello-linux.zrv
"$launcher" --check "$list" >"$root/check.log" 2>&1 || { cat "$root/check.log"; fail "--check failed"; }
mkdir "$root/home"
status=0
HOME=$root/home "$launcher" "$list" >"$root/run.log" 2>&1 || status=$?
sleep 0.3  # the last program of the list may still be printing
cat "$root/run.log"
[ "$status" -eq 0 ] || fail "the installed launcher ended the example list with exit code $status"
[ -s "$root/home/zorvi-hello.txt" ] || fail "the example list's third entry did not write its file"
grep -q 'Done: three entries ran' "$root/run.log" || fail "the example list's last entry did not run"
echo "package test: $(wc -l <<<"$packed_files") files; lintian clean of errors and warnings; the example list ran"
