#!/usr/bin/env bash
# One fuzz target for a bounded time, from the committed seeds: run_target.sh <target> <seconds> <seeds>
# New inputs go to a scratch folder and the seeds are only read. Paths are absolute, since the layout
# target works in a folder of its own. Prints the run's summary; on a failure, the end of its log.
set -euo pipefail
target=$1 seconds=$2 seeds=$(readlink -f "$3")
work=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$work" "$log"' EXIT
status=0
"$target" -max_total_time="$seconds" -print_final_stats=1 "$work" "$seeds" >"$log" 2>&1 || status=$?
echo "== fuzzing $(basename "$target") for $seconds s"
grep -E "^(stat::number_of_executed_units|==[0-9]+==|SUMMARY)" "$log" || true
if [ "$status" -ne 0 ]; then
  tail -40 "$log"
  echo "$(basename "$target") failed (status $status)"
fi
exit "$status"
