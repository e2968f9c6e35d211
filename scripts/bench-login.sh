#!/usr/bin/env bash
# A login-like run of 8 programs that work for a while at their start, five ways side by side:
# no pauses, 1 s pauses, start_when=idle, wait=settled and both (scripts/bench-login.py tells the
# figures). Linux only: it reads the kernel's pressure figures.
#   scripts/bench-login.sh [rounds] [work_ms] [megabytes]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/bench-launcher
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" -j2 --target zorvi login_load >/dev/null
exec python3 scripts/bench-login.py "$build/src/launcher/zorvi" "$build/bench/launcher/login_load" "$@"
