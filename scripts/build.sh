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
# ccache, where installed, keeps what a build compiled for the next one of the same kind (a fresh clone,
# a rebuilt folder), which then compiles only what changed.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
[ -z "$configure_only" ] || exit 0
cmake --build "$folder" -j"$(nproc)" "${target[@]}"
