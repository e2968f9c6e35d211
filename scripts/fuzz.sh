#!/usr/bin/env bash
# Builds the INI parser's fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer;
# the CMake preset "fuzz", target profile_fuzzer) and runs it for a bounded time.
# Usage: scripts/fuzz.sh [seconds]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
out=build/fuzz
mkdir -p "$out/corpus"
# Seeds: the shipped examples and a few hand-made files; new finds go to build/fuzz/corpus.
"$out/profile_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$out/corpus" fuzz/corpus examples 2>&1 | tail -n 12
