#!/usr/bin/env bash
# The identical-frames proof through a real window under Xvfb, the window itself read back from the X
# server after every present, at 1x, 2x and 3x: where only the changed parts of a picture go up to the
# window, it must show what drawing every frame anew and showing it whole shows; and a part left out
# on purpose is caught.
source "$(dirname "$0")/lib.sh"

tests=$(dirname "$E2E_BIN")/tests/orvessa_tests
[ -x "$tests" ] || e2e_fail "no test binary at $tests"
e2e_start_x 2560x1920
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" ORVESSA_TEST_DISPLAY=1 "$tests" --gtest_filter='Sizes/PartsOnADisplay.*' >"$E2E_WORK/proof.txt" 2>&1 ||
  { grep -v '^AL lib\|^ALSA' "$E2E_WORK/proof.txt" >&2; e2e_fail "the proof failed on the display"; }
grep -q '^\[  PASSED  \] 6 tests' "$E2E_WORK/proof.txt" || e2e_fail "the proof did not run: $(tail -3 "$E2E_WORK/proof.txt")"
grep -q 'SKIPPED' "$E2E_WORK/proof.txt" && e2e_fail "the proof was skipped"
grep '^\[       OK \]' "$E2E_WORK/proof.txt"
echo "PASS"
