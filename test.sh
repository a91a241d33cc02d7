#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests headless. Exit status = the tests'.
#   ./test.sh             the whole test suite, Release, in build/
#   ./test.sh --sanitize  the whole test suite under AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
#   ./test.sh --fuzz      each libFuzzer target of fuzz/ for about 30 s on a copy of its corpus, in build-fuzz/
#                         (QUELVAR_FUZZ_SECONDS=300 ./test.sh --fuzz for a longer search,
#                          QUELVAR_FUZZ_RUNS=10000000 ./test.sh --fuzz for that many inputs per target)
set -euo pipefail
cd "$(dirname "$0")"
mode=normal
case "${1:-}" in
  "") ;;
  --sanitize) mode=sanitize ;;
  --fuzz) mode=fuzz ;;
  *) echo "usage: $0 [--sanitize | --fuzz]" >&2; exit 2 ;;
esac
./scripts/install-deps.sh

# Builds quietly: only warnings are shown, or the whole log when the build fails.
build_quietly() {
  local log
  log=$(mktemp)
  if ! nice cmake --build "$1" >"$log" 2>&1; then cat "$log"; rm -f "$log"; exit 1; fi
  grep -i "warning:" "$log" || true
  rm -f "$log"
}

export QT_QPA_PLATFORM=offscreen

if [ "$mode" = normal ]; then
  build=build
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  build_quietly "$build"
  ctest --test-dir "$build" --output-on-failure -j2
  exit
fi

if [ "$mode" = sanitize ]; then
  # -O1 keeps the stacks readable and the build short; the benchmarks would only measure the sanitizers.
  build=build-asan
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DQUELVAR_SANITIZE=ON -DQUELVAR_BENCH=OFF >/dev/null
  build_quietly "$build"
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:print_stacktrace=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  ctest --test-dir "$build" --output-on-failure -j2
  exit
fi

# --fuzz: a standalone clang build of fuzz/ (no Qt), then each target on a scratch copy of its corpus,
# so that what a run finds never grows the committed one.
build=build-fuzz
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build_quietly "$build"
seconds=${QUELVAR_FUZZ_SECONDS:-30}
length=(-max_total_time="$seconds")
[ -n "${QUELVAR_FUZZ_RUNS:-}" ] && length=(-runs="$QUELVAR_FUZZ_RUNS")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Memory: libFuzzer's own corpus and feature tables grow through a long run, so the whole process may
# take up to 2 GB; what marks a real excess is a single allocation beyond 64 MB, which no input of at
# most 4 KB needs. A smaller ASan quarantine than the default 256 MB keeps the growth down.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:print_stacktrace=1:quarantine_size_mb=64"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=0
for target in fuzz_val fuzz_numbertext fuzz_evaluator fuzz_exact fuzz_lesson; do
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
  cp fuzz/corpus/"$target"/* "$work/$target/corpus/"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  # GiNaC and CLN are built without frame pointers, so ASan's fast unwinder reads made-up frames in them,
  # and it keeps every stack it records for good: a long run of fuzz_exact grew by about 4 kB an input
  # until the 2 GB limit. Allocation stacks are not needed to find a fault there.
  malloc_context=()
  [ "$target" = fuzz_exact ] && malloc_context=(ASAN_OPTIONS="$ASAN_OPTIONS:malloc_context_size=0")
  start=$SECONDS
  if env "${malloc_context[@]}" "$build/$target" "${length[@]}" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=64 -print_final_stats=1 \
      "${dict[@]}" -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" >"$work/$target/log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target/log")
    peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$work/$target/log")
    echo "$target: passed, ${runs:-?} runs in $((SECONDS - start)) s (${speed:-?} per second, peak ${peak:-?} MB)"
  else
    failed=1
    grep -v -e '^#[0-9]' -e '^INFO:' "$work/$target/log" | tail -n 60 || true
    for a in "$work/$target"/artifacts/*; do
      [ -e "$a" ] || continue
      mkdir -p "$build/artifacts"
      cp "$a" "$build/artifacts/"
      echo "$target: input kept in $build/artifacts/$(basename "$a")"
    done
    echo "$target: FAILED after $((SECONDS - start)) s"
  fi
done
exit "$failed"
