#!/usr/bin/env bash
# Checks that each test file keeps its own helpers and tests in a namespace named after the file.
# A test program is compiled as one source file (cmake/ZorviTesting.cmake: UNITY_BUILD), so an
# anonymous namespace is one and the same for all its files, and a helper of one file would clash
# with a helper of the same name in another. The namespace of foo_test.cpp or foo.cpp is test_foo,
# nested in the namespace of the code it tests (zorvi::editor::test::test_foo); a file that
# defines what a shared header declares keeps only its own helpers in it.
# Checked, by the lines of each file as clang-format lays them out: every anonymous namespace and
# every TEST, TEST_F, TEST_P lies within the file's own namespace.
# Usage: scripts/check-test-namespaces.sh [file...]   (none named: every test file)
set -euo pipefail
cd "$(dirname "$0")/.."

# Programs and libraries of the tests that are compiled file by file, not merged into one: the
# shared helpers, the probe programs that the integration tests start, the package tools.
standalone='^tests/(support/.*|profile/conformance_cases|integration/(probe|probe_host_.*|wait_probe.*)|platform/bus_name_holder_posix|package/.*)\.cpp$'

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'tests/*.cpp' | grep -Ev "$standalone")
fi

status=0
for file in "${files[@]}"; do
  stem=$(basename "$file" .cpp)
  own=test_${stem%_test}
  awk -v file="$file" -v own="$own" '
    function fail(what) {
      if (failed++ == 0) printf "%s:%d: %s outside namespace %s\n", file, NR, what, own
    }
    /^namespace [A-Za-z0-9_:]+ \{$/ {
      name = $2
      mine = (name == own || name ~ ("::" own "$"))
      kind[++depth] = mine
      owned += mine
      next
    }
    /^namespace \{$/ {
      if (owned == 0) fail("anonymous namespace")
      kind[++depth] = 0
      next
    }
    /^\}  \/\/ namespace/ {
      if (depth > 0) owned -= kind[depth--]
      next
    }
    /^(TEST|TEST_F|TEST_P)\(/ {
      if (owned == 0) fail("a test")
    }
    END {
      if (failed > 1) printf "%s: and %d more places outside it\n", file, failed - 1
      exit failed > 0
    }
  ' "$file" || status=1
done
[ $status -eq 0 ] || echo "Each test file keeps its own helpers and tests in a namespace named after it: see scripts/check-test-namespaces.sh." >&2
exit $status
