#!/usr/bin/env bash
# The rooms of the game stand on floors (docs/DEVELOPING.md draws them): a file may include its own
# room and the rooms below it, never one above, and the screens on the top floor never each other.
#   layers.sh <source folder>
set -euo pipefail
source_dir=$1
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: no list of our files"; exit 77; }
cd "$source_dir"
git ls-files --cached --others --exclude-standard -- 'app/*' 'board/*' 'play/*' 'editor/*' 'tools/*' |
  grep -E '\.(cpp|h)$' | python3 -c '
import re, sys
# The floor of each room, from the ground up; play/ and editor/ share the top one.
floors = {"board": 0, "app/assets": 1, "app/desktop": 2, "app/drawing": 3, "app/words": 4, "app": 5,
          "play": 6, "editor": 6, "tools": 7}
def room(path):
    parts = path.split("/")
    if parts[0] == "app":
        return "app/" + parts[1] if len(parts) > 2 else "app"
    return parts[0]
faults = 0
for path in sys.stdin.read().split():
    here = room(path)
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        match = re.match(r"#include \"([^\"]+)\"", line)
        if not match or "/" not in match.group(1) or match.group(1).startswith("tests/"):
            continue
        there = room(match.group(1))
        if there not in floors:
            continue
        if floors[there] > floors[here] or (there != here and floors[there] == floors[here]):
            print(f"{path}:{number}: {here} includes {there}, which stands above it or beside it")
            faults += 1
print("every include points down" if faults == 0 else f"{faults} includes point up or sideways")
sys.exit(1 if faults else 0)
'
