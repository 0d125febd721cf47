#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time from the committed seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVESSA_FUZZ=ON \
  -DORVESSA_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_texts fuzz_format fuzz_spoken fuzz_layout fuzz_file_checks
for target in texts format spoken layout file_checks; do
  work=$(mktemp -d)
  log=$(mktemp)
  echo "== fuzzing $target for $seconds s"
  # New inputs go to a scratch folder and the committed seeds are only read. Absolute paths, since
  # the layout target works in a folder of its own.
  status=0
  build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -print_final_stats=1 "$work" "$PWD/fuzz/corpus/$target" \
    >"$log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|==[0-9]+==|SUMMARY)" "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -40 "$log"
    echo "fuzz_$target failed (status $status)"
    exit 1
  fi
  rm -rf "$work" "$log"
done
