#!/usr/bin/env bash
# Prints the version of Zorvi, as the project() line of CMakeLists.txt gives it: the one place of
# the version, which the build gives every program and the packages take their names from.
# Usage: scripts/version.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Zorvi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "version.sh: no \"project(Zorvi VERSION ...)\" line in CMakeLists.txt" >&2
  exit 1
fi
echo "$version"
