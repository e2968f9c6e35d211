#!/usr/bin/env bash
# Builds the INI parser's fuzzer with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a bounded time. Usage: scripts/fuzz.sh [seconds]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
out=build/fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc src/profile/profile_document.cpp src/profile/profile_int.cpp fuzz/profile_fuzzer.cpp \
  -o "$out/profile_fuzzer"
# Seeds: the shipped examples and a few hand-made files; new finds go to build/fuzz/corpus.
"$out/profile_fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$out/corpus" fuzz/corpus examples 2>&1 | tail -n 12
