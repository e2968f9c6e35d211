#!/usr/bin/env bash
# The launcher's speed and memory against a bare posix_spawn loop, measured side by side in one run:
# 1,000 entries of a trivial program (pauses 0, no status window). Prints both times, their ratio
# (target <= 1.10x) and the launcher's peak resident memory (target < 8 MB).
# Usage: scripts/bench-launcher.sh [entries] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench-launcher
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" -j2 --target launcher_bench >/dev/null
"$build/bench/launcher/launcher_bench" "$build/src/launcher/zorvi" "$build/bench/launcher/spawn_loop" \
  /bin/true "${1:-1000}" "${2:-5}"
