#!/usr/bin/env bash
# Two builds of the same commit, in different folders, must give a byte-identical Debian package, with
# every time stamp in it set to the time of the last commit.
# Called as: package_reproducible.sh <build folder> <source folder>
source "$(dirname "$0")/lib.sh"
unset SOURCE_DATE_EPOCH

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$INSTALL_BUILD/CMakeCache.txt")
pack() {  # <build folder> <output folder>
  (cd "$1" && cpack -G DEB -B "$2" >"$2.log" 2>&1) || install_fail "cpack in $1: $(cat "$2.log")"
  ls "$2"/orvessa_*.deb
}
first=$(pack "$INSTALL_BUILD" "$INSTALL_WORK/first")

# The second build: only what the package holds, from scratch, and compiled without ccache, so that the
# package is the same whether or not its objects came through the cache.
second_build=$INSTALL_WORK/second-build
cmake -S "$INSTALL_SOURCE" -B "$second_build" -DCMAKE_BUILD_TYPE="$build_type" -DORVESSA_TESTS=OFF \
  -DORVESSA_BENCH=OFF -DORVESSA_CCACHE=OFF >"$INSTALL_WORK/configure.log" 2>&1 || install_fail "configure: $(cat "$INSTALL_WORK/configure.log")"
cmake --build "$second_build" -j"${ORVESSA_BUILD_JOBS:-$(nproc)}" >"$INSTALL_WORK/build.log" 2>&1 ||
  install_fail "build: $(tail -n 30 "$INSTALL_WORK/build.log")"
second=$(pack "$second_build" "$INSTALL_WORK/second")

if ! cmp "$first" "$second"; then
  mkdir "$INSTALL_WORK/a" "$INSTALL_WORK/b"
  dpkg-deb -R "$first" "$INSTALL_WORK/a"
  dpkg-deb -R "$second" "$INSTALL_WORK/b"
  diff -r "$INSTALL_WORK/a" "$INSTALL_WORK/b" >&2 || true
  install_fail "two builds of one commit gave different packages"
fi

commit_time=$(git -C "$INSTALL_SOURCE" log -1 --format=%ct 2>/dev/null || echo 1765756800)
stamp=$(TZ=UTC date -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')
stamps=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u)
[ "$stamps" = "$stamp" ] || install_fail "time stamps in the package are [$stamps], not the last commit's $stamp"
stamps=$(dpkg-deb --ctrl-tarfile "$first" | TZ=UTC tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u)
[ "$stamps" = "$stamp" ] || install_fail "time stamps of the control files are [$stamps], not $stamp"
echo "PASS: $(basename "$first"), $(sha256sum <"$first" | cut -c1-16), stamped $stamp"
