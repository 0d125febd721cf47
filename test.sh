#!/usr/bin/env bash
# Installs what is missing, builds the game three ways (the normal build, the same under AddressSanitizer
# and UndefinedBehaviorSanitizer, and the libFuzzer targets with clang), then runs every check as one set
# of tests, scheduled by ctest over the cores there are: the house style, the static analyser, the normal
# tests and the window tests under Xvfb, the benchmark's smoke run, the sanitizer build's tests, a bounded
# run of each fuzz target, and the generated files made from nothing at a high parallelism.
# Each phase prints its time, ctest the time of each kind of test, and the last line sums every check:
# "N passed, N failed". A build that fails stops it at once, since there is nothing to test then.
#
# ORVESSA_TEST_JOBS sets how many slots ctest fills (twice the cores unless set; a test that keeps a core
# busy takes two, a window test that mostly waits takes one).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
root=$PWD
slots=${ORVESSA_TEST_JOBS:-$((2 * $(nproc)))}

phase_start=$SECONDS
phase() {  # phase <name>: closes the phase before with its time, and opens the next
  [ -n "${phase_name:-}" ] && echo "== $phase_name took $((SECONDS - phase_start)) s"
  phase_name=$1
  phase_start=$SECONDS
  [ -n "$1" ] && echo "== $1"
  return 0
}

phase "normal build"
scripts/build.sh build
phase "sanitizer build"
scripts/build.sh build-sanitize -DORVESSA_SANITIZE=ON
phase "fuzz build"
scripts/fuzz.sh --build-only

# One ctest over the three folders, so that one scheduler fills the cores with all of them at once and
# keeps the tests that share a resource apart.
phase "tests, $slots slots on $(nproc) cores"
mkdir -p build-all
cat >build-all/CTestTestfile.cmake <<EOF
# Every test of the three build folders, run as one set by test.sh.
subdirs("$root/build" "$root/build-sanitize" "$root/build-fuzz")
EOF
results=$root/build-all/results.xml
rm -f "$results"
status=0
(cd build-all && ctest -j"$slots" --output-on-failure --output-junit "$results") || status=$?
phase ""

# The counts from the results ctest wrote; a run that wrote none failed as a whole.
counts=$(python3 - "$results" <<'PY' || echo "0 1"
import sys, xml.etree.ElementTree as tree
cases = tree.parse(sys.argv[1]).getroot().iter("testcase")
statuses = [case.get("status") for case in cases]
print(sum(s == "run" for s in statuses), sum(s == "fail" for s in statuses))
PY
)
read -r passed failed <<<"$counts"
[ "$status" = 0 ] || [ "$failed" -gt 0 ] || failed=$((failed + 1))
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
