#!/usr/bin/env bash
# Runs the static analyser (.clang-tidy) over every file a build folder compiles (the game, its tools,
# its tests and benchmarks), one file per core; any finding fails: scripts/tidy.sh <build folder> [file regex]
#
# A file that came through clean is remembered in the user's cache (${XDG_CACHE_HOME:-~/.cache}/orvessa), so
# that another build folder or another clone of the tree reuses it, under a key of all that its findings
# can depend on: its own text, its compile command with the clone's own paths taken out, every header of
# ours, the development packages' headers by their versions, the analyser's version and its settings (a
# folder's own .clang-tidy too). A later run analyses only the files whose key is new, so an unchanged tree
# costs next to nothing and a changed header still has every file looked at again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "tidy: no $build/compile_commands.json; build first" >&2; exit 2; }
jobs=${ORVESSA_TIDY_JOBS:-$(nproc)}
log=$(mktemp)
keys=$(mktemp)
trap 'rm -f "$log" "$keys"' EXIT
# Without a home of its own (or one it may write), the build folder remembers for itself.
cache=${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}
clean=${cache:+$cache/orvessa/tidy-clean}
[ -n "$clean" ] && mkdir -p "$clean" 2>/dev/null || { clean=$build/tidy-clean; mkdir -p "$clean"; }

shared=$({
  clang-tidy --version
  dpkg-query -W -f='${Package} ${Version}\n' '*-dev' 2>/dev/null || true
  git ls-files -z --cached --others --exclude-standard -- .clang-tidy '*/.clang-tidy' '*.h' '*.hpp' | xargs -0 cat
} | sha256sum | cut -d' ' -f1)
# One line per compiled file: its key, then its path.
python3 - "$build/compile_commands.json" "$shared" "${2:-}" "$(readlink -f .)" "$(readlink -f "$build")" >"$keys" <<'PY'
import hashlib, json, re, sys
entries, shared, pattern, source, build = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
def portable(text):  # the same for every clone and build folder of the tree
    return text.replace(build, "<build>").replace(source, "<source>")
for entry in entries:
    path = entry["file"]
    if pattern and not re.search(pattern, path):
        continue
    key = hashlib.sha256()
    command = entry.get("command") or " ".join(entry.get("arguments", []))
    for part in (shared, portable(entry["directory"]), portable(command), portable(path)):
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
run-clang-tidy -p "$build" -j"$jobs" -quiet "^($regex)\$" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
# Only the findings, each with the lines the analyser quotes; not the command lines it ran.
grep -v -E '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing|Running clang-tidy)' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "tidy: findings above" >&2
  exit 1
fi
while read -r key path; do : >"$clean/$key"; done <"$keys"
echo "tidy: no findings"
