#!/usr/bin/env bash
# Runs the static analyser (.clang-tidy) over every file a build folder compiles (the game, its tools,
# its tests and benchmarks), one file per core; any finding fails: scripts/tidy.sh <build folder> [file regex]
#
# A file that came through clean is remembered in the build folder (tidy-clean/), under a key of all
# that its findings can depend on: its compile command, its own text, every header of the sources, the
# analyser's version and its settings (a folder's own .clang-tidy too). A later run analyses only the
# files whose key is new, so an unchanged tree costs next to nothing and a changed header still has
# every file looked at again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json; build first" >&2; exit 2; }
log=$(mktemp)
keys=$(mktemp)
trap 'rm -f "$log" "$keys"' EXIT
clean=$build/tidy-clean
mkdir -p "$clean"

shared=$({
  clang-tidy --version
  git ls-files -z --cached --others --exclude-standard -- .clang-tidy '*/.clang-tidy' '*.h' '*.hpp' | xargs -0 cat
} | sha256sum | cut -d' ' -f1)
# One line per compiled file: its key, then its path.
python3 - "$build/compile_commands.json" "$shared" "${2:-}" >"$keys" <<'PY'
import hashlib, json, re, sys
entries, shared, pattern = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3]
for entry in entries:
    path = entry["file"]
    if pattern and not re.search(pattern, path):
        continue
    key = hashlib.sha256()
    for part in (shared, entry["directory"], entry.get("command") or " ".join(entry.get("arguments", []))):
        key.update(part.encode() + b"\0")
    key.update(open(path, "rb").read())
    print(key.hexdigest(), path)
PY
todo=()
while read -r key path; do
  [ -e "$clean/$key" ] || todo+=("$path")
done <"$keys"
if [ ${#todo[@]} -eq 0 ]; then
  echo "tidy: no findings ($(wc -l <"$keys") files unchanged since a clean run)"
  exit 0
fi
echo "tidy: analysing ${#todo[@]} of $(wc -l <"$keys") files"
regex=$(printf '%s\n' "${todo[@]}" | sed 's/[].[^$*+?(){}|\\]/\\&/g' | paste -sd'|')
status=0
run-clang-tidy -p "$build" -j"$(nproc)" -quiet "^($regex)\$" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
# Only the findings, each with the lines the analyser quotes; not the command lines it ran.
grep -v -E '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing|Running clang-tidy)' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "tidy: findings above" >&2
  exit 1
fi
while read -r key path; do : >"$clean/$key"; done <"$keys"
echo "tidy: no findings"
