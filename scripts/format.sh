#!/usr/bin/env bash
# Checks that every C++ source file is in the house style (.clang-format); with --fix, formats them.
# The fuzz corpora hold no C++ and are not looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:fuzz/corpus/*')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files in the house style"
fi
