#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless. Exit status = the tests'.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
log=$(mktemp)
if ! cmake --build "$build" >"$log" 2>&1; then cat "$log"; rm -f "$log"; exit 1; fi
grep -i "warning:" "$log" || true
rm -f "$log"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2
