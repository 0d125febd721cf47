#!/usr/bin/env bash
# Runs the static analyser (.clang-tidy) over every file a build folder compiles (the game, its tools,
# its tests and benchmarks), one file per core; any finding fails: scripts/tidy.sh <build folder> [file regex]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json; build first" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$build" -j"$(nproc)" -quiet ${2:+"$2"} 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
# Only the findings, each with the lines the analyser quotes; not the command lines it ran.
grep -v -E '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing)' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "tidy: findings above" >&2
  exit 1
fi
echo "tidy: no findings"
