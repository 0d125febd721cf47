#!/usr/bin/env bash
# Installs what is missing, then checks the formatting, builds, runs the static analyser and every
# test: the normal build, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, the
# window tests under Xvfb, and a bounded run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh

echo "== formatting"
scripts/format.sh

echo "== normal build"
scripts/build.sh build
echo "== static analysis"
scripts/tidy.sh build
(cd build && ctest --output-on-failure -j2)
bench/run.sh --quick build  # a smoke run: the bench runs through every row

echo "== sanitizer build"
scripts/build.sh build-sanitize -DORVESSA_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-sanitize && ctest --output-on-failure -j2)
echo "== fuzzing"
scripts/fuzz.sh 30
echo "All tests passed."
