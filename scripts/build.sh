#!/usr/bin/env bash
# Configures and builds one build folder:
#   scripts/build.sh <folder> [--target <name> | --configure-only] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
shift
target=()
configure_only=
if [ "${1:-}" = --target ]; then
  target=(--target "$2")
  shift 2
elif [ "${1:-}" = --configure-only ]; then
  configure_only=1
  shift
fi
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
[ -z "$configure_only" ] || exit 0
cmake --build "$folder" -j"$(nproc)" "${target[@]}"
