#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time from the committed seeds:
#   scripts/fuzz.sh [seconds]    (30)
#   scripts/fuzz.sh --configure-only | --build-only    (the first steps alone)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
targets=(texts format spoken layout file_checks)
[ "$seconds" = --build-only ] ||
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVESSA_FUZZ=ON \
    -DORVESSA_TESTS=OFF >/dev/null
[ "$seconds" = --configure-only ] && exit 0
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
[ "$seconds" = --build-only ] && exit 0
# One target at a time on each core; each one's summary is printed when its turn ends, in the order above.
run_target() {  # run_target <target>; its summary and status go to $logs/<target>.*
  local target=$1 work status=0
  work=$(mktemp -d)
  # New inputs go to a scratch folder and the committed seeds are only read. Absolute paths, since
  # the layout target works in a folder of its own.
  build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 "$work" "$PWD/fuzz/corpus/$target" \
    >"$logs/$target.log" 2>&1 || status=$?
  rm -rf "$work"
  echo "$status" >"$logs/$target.status"
}
report() {  # report <target>: prints its summary; fails if it did
  local target=$1 status
  status=$(cat "$logs/$target.status")
  echo "== fuzzing $target for $seconds s"
  grep -E "^(stat::number_of_executed_units|==[0-9]+==|SUMMARY)" "$logs/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -40 "$logs/$target.log"
    echo "fuzz_$target failed (status $status)"
    return 1
  fi
}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
cores=$(nproc)
failed=0
for ((first = 0; first < ${#targets[@]}; first += cores)); do
  turn=("${targets[@]:first:cores}")
  for target in "${turn[@]}"; do run_target "$target" & done
  wait
  for target in "${turn[@]}"; do report "$target" || failed=1; done
done
exit "$failed"
