#!/usr/bin/env bash
# Every file the build generates has one producer: the game built from nothing at a high parallelism, by make
# and by Ninja, comes out whole with its art, layouts, texts, desktop files and manual pages, and no
# generator runs twice. Two targets that each carried the same command would have two copies of it write
# the same files at once, which fails now and then; the build's log shows it as a command's words, or a
# generator's own line, said twice.
# Called as: generated_files_once.sh <source folder> <scratch folder>
set -euo pipefail
source=$(readlink -f "$1")
work=$2
jobs=${ORVESSA_BUILD_JOBS:-64}
generators=("Unix Makefiles")
command -v ninja >/dev/null && generators+=(Ninja)
failed=0
mkdir -p "$work"
for generator in "${generators[@]}"; do
  folder=$work/${generator// /-}
  rm -rf "$folder"
  cmake -S "$source" -B "$folder" -G "$generator" -DORVESSA_TESTS=OFF -DORVESSA_BENCH=OFF >"$folder.configure.log" 2>&1 ||
    { cat "$folder.configure.log"; echo "FAIL: $generator: configure"; exit 1; }
  if ! cmake --build "$folder" -j"$jobs" >"$folder.log" 2>&1; then
    tail -n 40 "$folder.log"
    echo "FAIL: $generator at -j$jobs: the build failed"
    failed=1
    continue
  fi
  # Each line with the progress taken off; make's and Ninja's own lines name a target or an object once
  # each, so any line said twice is a command that ran twice.
  twice=$(sed -E 's/^\[ *[0-9]+%\] //; s/^\[[0-9]+\/[0-9]+\] //' "$folder.log" | grep -v -E '^(g?make|ninja)' |
    sort | uniq -d)
  if [ -n "$twice" ]; then
    echo "FAIL: $generator at -j$jobs: these ran more than once:"
    echo "$twice"
    failed=1
    continue
  fi
  for file in pliki/el2.png pliki/el2@3x.png pliki/data.map pliki/mowa.txt pliki/teksty.de.txt pliki/mowa.uk.txt \
    icons/256x256/apps/org.orvessa.orvessa.png packaging/org.orvessa.orvessa.desktop packaging/orvessa.6.gz; do
    [ -s "$folder/$file" ] || { echo "FAIL: $generator: $file was not made"; failed=1; }
  done
  echo "$generator at -j$jobs: $(grep -c -E 'make_assets: |text_table: |Merging|Checking and compiling' "$folder.log") generator runs, each once"
  rm -rf "$folder"
done
exit "$failed"
