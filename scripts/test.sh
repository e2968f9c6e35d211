#!/usr/bin/env bash
# The whole test suite, from a fresh Debian 12 machine: installs what is missing, checks the
# layout of the C++ files (.clang-format) and that no folder of src/ includes one above it, then
#   1. Linux: build with warnings as errors, run every test, then again with AddressSanitizer and
#      UndefinedBehaviorSanitizer, and the tests of code that runs on several threads once more
#      with ThreadSanitizer;
#   2. Windows x86_64: cross-build, run the same test tables under Wine with a virtual X display;
#   3. Windows i686: cross-build (it cannot run on these machines);
#   4. the packages: the Debian package and the Windows installers, made from those builds and
#      tested (scripts/package.sh makes them into dist/);
#   5. the INI parser's fuzzer for a bounded time.
# Usage: scripts/test.sh [--quick]   (--quick runs the plain Linux tests alone)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

quick=0
[ "${1:-}" = --quick ] && quick=1
jobs=$(nproc)
failed=()

passed_total=0
failed_total=0
# Each stage says when it began, counted from the start of the script.
step() { echo; printf '=== %s (at %dm%02ds)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }
# Runs one CTest preset under a virtual display and adds its counts to the totals.
run_ctest() {  # label preset
  local log
  log=$(mktemp)
  # A failed test must not end the whole script here (errexit, pipefail): the later stages still
  # run, and the summary counts it.
  set +e
  xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --preset "$2" --no-tests=error 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  set -e
  local summary
  summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [ -n "$summary" ]; then
    local failed_count total
    failed_count=$(echo "$summary" | awk '{print $1}')
    total=$(echo "$summary" | awk '{print $NF}')
    passed_total=$((passed_total + total - failed_count))
    failed_total=$((failed_total + failed_count))
  fi
  [ "$status" -eq 0 ] || failed+=("$1")
}

# Runs one test script and counts it as one test.
run_script() {  # label command...
  local label=$1
  shift
  if "$@"; then
    passed_total=$((passed_total + 1))
  else
    failed_total=$((failed_total + 1))
    failed+=("$label")
  fi
}

step "Layout of the C++ files"
scripts/check-format.sh || failed+=("layout (scripts/check-format.sh --fix lays the files out)")

step "Layers of the folders"
# No folder of src/ includes one above it; the build itself holds the editor's logic to calling
# nothing of the system (cmake/ZorviCallCheck.cmake).
scripts/check-layers.py || failed+=("layers (scripts/check-layers.py names the includes)")

step "Linux build"
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
step "Linux tests"
# The session tests start these compositors and fail, not skip, when one cannot start.
printf 'Compositors for the Wayland session tests:'
for compositor in sway kwin_wayland gnome-shell phoc; do
  if command -v "$compositor" >/dev/null 2>&1; then
    printf ' %s (%s)' "$compositor" "$(dpkg-query -W -f='${Version}' \
      "$(dpkg -S "$(command -v "$compositor")" 2>/dev/null | cut -d: -f1)" 2>/dev/null || echo '?')"
  else
    printf ' %s (missing)' "$compositor"
  fi
done
echo
# Some tests open windows: they get a virtual display.
run_ctest "linux tests" linux

if [ $quick -eq 0 ]; then
  # The same tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer: any memory
  # fault, leak or undefined behaviour fails its test. The Qt front end is left out to keep the
  # build short; its logic is in the tests all the same.
  step "Linux build with sanitizers"
  cmake --preset linux-sanitize >/dev/null
  cmake --build --preset linux-sanitize -j "$jobs"
  step "Linux tests with sanitizers"
  run_ctest "linux sanitizer tests" linux-sanitize

  # The started programs asked from several threads at once (the waits, the window watch, the
  # owner of started programs), with ThreadSanitizer: a data race fails its test. Only the tests
  # labelled threads are built, about a minute of processor time.
  step "Linux build with ThreadSanitizer"
  cmake --preset linux-tsan >/dev/null
  cmake --build --preset linux-tsan -j "$jobs"
  step "Linux tests with ThreadSanitizer"
  run_ctest "linux thread sanitizer tests" linux-tsan

  step "Windows x86_64 build"
  cmake --preset windows-x64 >/dev/null
  cmake --build --preset windows-x64 -j "$jobs"
  step "Windows x86_64 tests under Wine"
  run_ctest "windows-x64 tests" windows-x64

  step "Windows i686 build (compile and link only)"
  cmake --preset windows-x86 >/dev/null
  cmake --build --preset windows-x86 -j "$jobs"

  # The packages of the builds above (nothing is compiled again), each tested as a user gets it:
  # the Debian package unpacked into a throwaway root, the Windows installer and the hand-copy
  # association script under Wine in prefixes of their own.
  step "Packages"
  if scripts/package.sh; then
    version=$(scripts/version.sh)
    run_script "Debian package" tests/package/deb_test.sh "dist/zorvi_${version}_amd64.deb" "$version"
    run_script "Windows installer" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
      tests/package/windows_installer_test.sh "dist/Zorvi-${version}-x64.exe" \
      build/windows-x64/tests/package/zorvi_shell_verb.exe "$version"
    run_script "register-zrv.cmd" tests/package/register_script_test.sh \
      build/windows-x64/src/launcher/Zorvi.exe build/windows-x64/src/editor/win32/ZorviEdit.exe
  else
    failed+=("packages (scripts/package.sh)")
  fi

  step "INI parser fuzzing"
  scripts/fuzz.sh 30 || failed+=("fuzzing")
fi

echo
# Linux counts each test case, Windows each test program (every Wine start costs a second or two),
# the packages each test script.
printf "Tests: %d passed, %d failed (%dm%02ds)\n" "$passed_total" "$failed_total" $((SECONDS / 60)) $((SECONDS % 60))
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test stages passed."
