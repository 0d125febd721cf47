#!/usr/bin/env bash
# The identical-frames proof through a real window under Xvfb: kept pictures in video memory, batched
# draws, left-out presents and pictures repainted only where they changed on the OpenGL path, at 1x and
# at 3x, must show what drawing every frame anew shows.
source "$(dirname "$0")/lib.sh"

tests=$(dirname "$E2E_BIN")/tests/orvessa_tests
[ -x "$tests" ] || e2e_fail "no test binary at $tests"
e2e_start_x 2560x1920
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" ORVESSA_TEST_DISPLAY=1 "$tests" --gtest_filter='IdenticalFramesOnADisplay.*:IdenticalFramesOnALargeDisplay.*' >"$E2E_WORK/proof.txt" 2>&1 ||
  { grep -v '^AL lib\|^ALSA' "$E2E_WORK/proof.txt" >&2; e2e_fail "the proof failed on the display"; }
grep -q '^\[  PASSED  \] 2 tests' "$E2E_WORK/proof.txt" || e2e_fail "the proof did not run: $(tail -3 "$E2E_WORK/proof.txt")"
grep -q 'SKIPPED' "$E2E_WORK/proof.txt" && e2e_fail "the proof was skipped"
echo "PASS"
