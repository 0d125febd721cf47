#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time from the committed
# seeds, as tests of that folder, side by side on the cores there are:
#   scripts/fuzz.sh [seconds]    (30)
#   scripts/fuzz.sh --build-only    (configures and builds them, for test.sh, which runs them with the rest)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
[ "$seconds" = --build-only ] && seconds=30
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVESSA_FUZZ=ON \
  -DORVESSA_TESTS=OFF -DORVESSA_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_texts fuzz_format fuzz_spoken fuzz_layout fuzz_file_checks
[ "${1:-}" = --build-only ] && exit 0
cd build-fuzz && ctest -L fuzz -j"$((2 * $(nproc)))" --output-on-failure
