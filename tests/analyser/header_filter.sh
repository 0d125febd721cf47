#!/usr/bin/env bash
# Every header of ours must fall inside the analyser's header filter, at any depth, and the system's
# must stay outside: a finding in a header the filter misses is dropped without a word.
#   header_filter.sh <source folder>
set -euo pipefail
source_dir=$1
config=$source_dir/.clang-tidy
regex=$(sed -n "s/^HeaderFilterRegex: *'\(.*\)'\$/\1/p" "$config")
[ -n "$regex" ] || { echo "no HeaderFilterRegex in $config" >&2; exit 1; }
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: no list of our headers"; exit 77; }

# The analyser sees a header by the path it was found at: the source folder's, then the header's own.
mapfile -t ours < <(git -C "$source_dir" ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' |
  sed "s|^|$source_dir/|")
[ ${#ours[@]} -gt 0 ] || { echo "no headers found under $source_dir" >&2; exit 1; }
status=0
for header in "${ours[@]}"; do
  if ! grep -qE -- "$regex" <<<"$header"; then
    echo "outside the analyser's header filter: ${header#"$source_dir"/}"
    status=1
  fi
done
# The library's and the system's headers are not ours to mend.
for header in /usr/include/allegro5/allegro.h /usr/include/gtest/gtest.h /usr/include/X11/Xlib.h \
  /usr/include/c++/12/bits/stl_vector.h /usr/include/stdio.h; do
  if grep -qE -- "$regex" <<<"$header"; then
    echo "a system header inside the analyser's header filter: $header"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "all ${#ours[@]} headers of ours are inside the analyser's header filter"
exit "$status"
