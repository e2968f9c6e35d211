#!/usr/bin/env bash
# The whole test suite, from a fresh Debian 12 machine: installs what is missing, then
#   1. Linux: build with warnings as errors, run every test;
#   2. Windows x86_64: cross-build, run the same test tables under Wine with a virtual X display;
#   3. Windows i686: cross-build (it cannot run on these machines);
#   4. the INI parser's fuzzer for a bounded time.
# Usage: scripts/test.sh [--quick]   (--quick skips the Windows builds and the fuzzer)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

quick=0
[ "${1:-}" = --quick ] && quick=1
jobs=$(nproc)
failed=()

step() { echo; echo "=== $*"; }

step "Linux build"
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$jobs"
step "Linux tests"
# Some tests open windows: give them a virtual display.
xvfb-run -a -s "-screen 0 1024x768x24" ctest --preset linux --no-tests=error \
  || failed+=("linux tests")

if [ $quick -eq 0 ]; then
  step "Windows x86_64 build"
  cmake --preset windows-x64 >/dev/null
  cmake --build --preset windows-x64 -j "$jobs"
  step "Windows x86_64 tests under Wine"
  xvfb-run -a -s "-screen 0 1024x768x24" ctest --preset windows-x64 --no-tests=error \
    || failed+=("windows-x64 tests")

  step "Windows i686 build (compile and link only)"
  cmake --preset windows-x86 >/dev/null
  cmake --build --preset windows-x86 -j "$jobs"

  step "INI parser fuzzing"
  scripts/fuzz.sh 30 || failed+=("fuzzing")
fi

echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test stages passed."
