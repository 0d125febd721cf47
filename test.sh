#!/usr/bin/env bash
# Installs what is missing, then checks the formatting, builds, runs the static analyser and every
# test: the normal build, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, the
# window tests under Xvfb, and a bounded run of each fuzz target. Every pass runs even when one before
# it had failures; each phase prints its time, and the last line sums the checks of all of them:
# "N passed, N failed". A build that fails stops it at once, since there is nothing to test then.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh

passed=0
failed=0
phase_start=$SECONDS
phase() {  # phase <name>: closes the phase before with its time, and opens the next
  [ -n "${phase_name:-}" ] && echo "== $phase_name took $((SECONDS - phase_start)) s"
  phase_name=$1
  phase_start=$SECONDS
  [ -n "$1" ] && echo "== $1"
  return 0
}
# Counts one check that is not a test of its own (formatting, analysis, a fuzz target).
check() {  # check <command...>
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}
# Runs ctest in a build folder and adds its counts.
tests_in() {  # tests_in <build folder>
  local log status=0
  log=$(mktemp)
  (cd "$1" && ctest --output-on-failure -j2) 2>&1 | tee "$log" || status=$?
  # "100% tests passed, 0 tests failed out of 243"
  local line total bad
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1)
  rm -f "$log"
  if [ -z "$line" ]; then
    failed=$((failed + 1))
    return 0
  fi
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
  [ "$status" = 0 ] || [ "$bad" -gt 0 ] || failed=$((failed + 1))
}

phase "formatting"
check scripts/format.sh

phase "normal build"
scripts/build.sh build
# A head start for the sanitizer build: configured now, then compiled at the lowest priority in the time
# the phases below leave a core idle (a window test, or the benchmark's idle screens, mostly waits). On a
# busy machine it gets next to nothing, and its own phase below builds what is left at the normal
# priority: it stops the head start, whose make removes any file it was stopped in the middle of, and
# builds on from what was finished.
#
# A head start runs at nice 19 in a process group of its own, so that it can be stopped whole; it stays in
# this session, since the kernel gives each session its fair share whatever the nice value inside it.
start_head_start() {  # start_head_start <command...>
  perl -e 'setpgrp(0, 0); exec @ARGV or die "$ARGV[0]: $!\n"' nice -n 19 "$@" >/dev/null 2>&1 &
  head_start=$!
}
# Stops the head start, and waits until it has.
stop_head_start() {
  kill -- -"$head_start" 2>/dev/null || kill "$head_start" 2>/dev/null || true
  wait "$head_start" 2>/dev/null || true
}
head_start=
trap '[ -z "$head_start" ] || stop_head_start' EXIT
scripts/build.sh build-sanitize --configure-only -DORVESSA_SANITIZE=ON
start_head_start cmake --build build-sanitize -j"$(nproc)"
phase "static analysis"
check scripts/tidy.sh build
phase "normal tests"
tests_in build
phase "benchmark smoke run"
check bench/run.sh --quick build  # the bench runs through every row, so it cannot rot

phase "sanitizer build"
stop_head_start
scripts/build.sh build-sanitize -DORVESSA_SANITIZE=ON
# The fuzz targets get a head start of their own, beside the sanitizer tests.
scripts/fuzz.sh --configure-only
start_head_start scripts/fuzz.sh --build-only
phase "sanitizer tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A sanitizer folder that has not run its tests yet orders them by the normal pass's times, which rank
# the tests alike.
if [ ! -e build-sanitize/Testing/Temporary/CTestCostData.txt ] && [ -e build/Testing/Temporary/CTestCostData.txt ]; then
  mkdir -p build-sanitize/Testing/Temporary
  cp build/Testing/Temporary/CTestCostData.txt build-sanitize/Testing/Temporary/
fi
tests_in build-sanitize

phase "fuzzing"
stop_head_start
fuzz_log=$(mktemp)
scripts/fuzz.sh 30 2>&1 | tee "$fuzz_log" || true
# One check per target that ran its time out clean.
fuzz_ran=$(grep -c '^== fuzzing ' "$fuzz_log" || true)
fuzz_bad=$(grep -c '^fuzz_.* failed' "$fuzz_log" || true)
rm -f "$fuzz_log"
passed=$((passed + fuzz_ran - fuzz_bad))
failed=$((failed + fuzz_bad + (fuzz_ran == 0)))
phase ""

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
