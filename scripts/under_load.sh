#!/usr/bin/env bash
# Runs the window tests of both passes (the normal build and the sanitizer build, as test.sh runs them)
# with two busy processes beside them, each pinned to a core, as on a machine doing other work; prints
# each pass's time. Build both folders first (test.sh, or scripts/build.sh).
# Usage: scripts/under_load.sh [normal|sanitizer|both] [ctest options...]   e.g. both -R 'e2e.menu'
#
# Or the whole test command, as a newcomer runs it, beside the same two processes: a fresh clone of this
# checkout's last commit, in a new folder under /tmp, runs ./test.sh; its output goes to <folder>.log.
# Usage: scripts/under_load.sh clone
set -euo pipefail
cd "$(dirname "$0")/.."
passes=${1:-both}
[ $# -gt 0 ] && shift
folders=()
case $passes in
  clone) ;;
  normal) folders=(build) ;;
  sanitizer) folders=(build-sanitize) ;;
  both) folders=(build build-sanitize) ;;
  *) echo "usage: scripts/under_load.sh [normal|sanitizer|both|clone] [ctest options...]" >&2; exit 2 ;;
esac
for folder in "${folders[@]}"; do
  [ -f "$folder/CTestTestfile.cmake" ] || { echo "under_load: no $folder; build it first" >&2; exit 2; }
done
command -v stress-ng >/dev/null || { echo "under_load: stress-ng is missing (scripts/deps.sh)" >&2; exit 2; }

busy=()
stop_busy() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true; wait 2>/dev/null || true; }
trap stop_busy EXIT
cores=$(nproc)
for n in 0 1; do
  taskset -c $((n % cores)) stress-ng --cpu 1 --quiet &
  busy+=($!)
done

status=0
if [ "$passes" = clone ]; then
  clone=$(mktemp -d /tmp/orvessa-clone.XXXXXX)
  git clone -q . "$clone"
  echo "== ./test.sh in $clone (commit $(git -C "$clone" log -1 --format=%h)), beside two busy processes; log in $clone.log"
  start=$SECONDS
  (cd "$clone" && ./test.sh) >"$clone.log" 2>&1 || status=1
  grep -E '^== .* took |^[0-9]+ passed, [0-9]+ failed$' "$clone.log" || true
  echo "== the whole run took $((SECONDS - start)) s"
  exit "$status"
fi
run_pass() {  # run_pass <name> <folder> [ctest options...]
  local name=$1 folder=$2 start=$SECONDS
  shift 2
  echo "== $name window tests, beside two busy processes"
  (cd "$folder" && ctest --output-on-failure -j"$((2 * cores))" -L e2e "$@") || status=1
  echo "== $name window tests took $((SECONDS - start)) s"
}
[ "$passes" = sanitizer ] || run_pass normal build "$@"
[ "$passes" = normal ] || run_pass sanitizer build-sanitize "$@"
exit "$status"
