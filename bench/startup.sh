#!/usr/bin/env bash
# bench/startup.sh [RUNS]: start-up of the program under a virtual X display (xvfb-run), from exec to the
# first painted main window, and the peak resident memory at that moment; the median of RUNS runs
# (default 11) after one warm-up run. The processor time of the program's threads is shown as well: unlike
# the wall-clock time it hardly changes when other work keeps the machine busy. A bare Qt window with
# Chinese labels is measured the same way, once with Qt's default font and once with the program's font
# family list, for comparison.
# Needs: apt-get install -y xvfb xauth. BUILD=dir picks the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
build=${BUILD:-build}
command -v xvfb-run >/dev/null || { echo "missing xvfb-run: apt-get install -y xvfb xauth" >&2; exit 2; }
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench_startup_quelvar bench_startup_launch bench_startup_bare >/dev/null

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -euo pipefail
runs=$1 build=$2
launch="$build/bench/bench_startup_launch"
# median NAME COMMAND...: one warm-up, then RUNS timed starts; prints the medians.
median() {
  local name=$1; shift
  local out ms cpu mb
  "$launch" "$@" >/dev/null 2>&1
  out=$(for _ in $(seq "$runs"); do "$launch" "$@" 2>/dev/null; done)
  if [ "$(grep -c '^ms=' <<<"$out")" != "$runs" ]; then echo "$name: not every run reported" >&2; return 1; fi
  ms=$(sed 's/^ms=\([^ ]*\).*/\1/' <<<"$out" | sort -g)
  cpu=$(sed 's/.*cpu=\([^ ]*\).*/\1/' <<<"$out" | sort -g)
  mb=$(sed 's/.*mb=//' <<<"$out" | sort -g)
  mid() { sed -n "$(( (runs + 1) / 2 ))p"; }
  printf '%-26s median %6.1f ms (min %.1f, max %.1f), processor %5.1f ms, peak RSS %5.1f MB\n' "$name" \
    "$(mid <<<"$ms")" "$(head -1 <<<"$ms")" "$(tail -1 <<<"$ms")" "$(mid <<<"$cpu")" "$(mid <<<"$mb")"
}
median "quelvar" "$build/bench/bench_startup_quelvar"
median "bare Qt window" "$build/bench/bench_startup_bare"
median "bare Qt window, Song fonts" "$build/bench/bench_startup_bare" --song
INNER
# -noreset: a server that resets when its last client leaves makes the next start wait for it (~90 ms).
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" bash "$inner" "$runs" "$build"
