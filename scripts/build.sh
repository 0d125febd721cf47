#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh <folder> [--target <name>] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
target=()
if [ "${1:-}" = --target ]; then
  target=(--target "$2")
  shift 2
fi
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$folder" -j"$(nproc)" "${target[@]}"
