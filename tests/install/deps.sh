#!/usr/bin/env bash
# scripts/deps.sh on a machine where packages are missing, with dpkg-query and apt-get stood in for: the
# player's list holds only what building and playing needs, root installs at once, an ordinary user goes
# through sudo, and without sudo the script says in one line what to run as root.
# Called as: deps.sh <build folder> <source folder>
source "$(dirname "$0")/lib.sh"

# A PATH of only what the script needs, so whether sudo exists is up to each case.
bin=$INSTALL_WORK/bin
mkdir "$bin"
for tool in bash env grep id cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
cat >"$bin/dpkg-query" <<'FAKE'
#!/bin/bash
# Everything is missing but what the case names installed.
for installed in ${INSTALLED:-}; do [ "${@: -1}" = "$installed" ] && { echo -n "install ok installed"; exit 0; }; done
exit 1
FAKE
cat >"$bin/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $* as $(id -un)" >>"$LOG"
FAKE
sudo_bin=$INSTALL_WORK/sudo-bin
mkdir "$sudo_bin"
cat >"$sudo_bin/sudo" <<'FAKE'
#!/bin/bash
echo "sudo $1" >>"$LOG"
exec "$@"
FAKE
# The script runs from a copy: the ordinary user may not be let into the checkout (a home folder of
# mode 700, a clone in a private temporary folder).
cp "$INSTALL_SOURCE/scripts/deps.sh" "$INSTALL_WORK/deps.sh"
chmod 755 "$bin"/* "$sudo_bin/sudo" "$INSTALL_WORK"/*

player=$(id -un)
[ "$(id -u)" -eq 0 ] && player=nobody
export LOG=$INSTALL_WORK/log
touch "$LOG"
chmod 666 "$LOG"

# <user> <PATH> <arguments...>: runs the script; sets STATUS, OUT (stdout and stderr) and CALLS (the log).
run_deps() {
  local user=$1 path=$2
  shift 2
  local as=()
  [ "$user" != "$(id -un)" ] && as=(runuser -u "$user" --)
  : >"$LOG"
  STATUS=0
  OUT=$("${as[@]}" env -i PATH="$path" LOG="$LOG" INSTALLED="${INSTALLED:-}" bash "$INSTALL_WORK/deps.sh" "$@" 2>&1) ||
    STATUS=$?
  CALLS=$(cat "$LOG")
}

# The player's packages: the compiler, cmake, Allegro and the font; none of the tests' or analysers'.
run_deps "$player" "$bin" --player
[ "$STATUS" = 1 ] || install_fail "no sudo: status $STATUS: $OUT"
[ "$(wc -l <<<"$OUT")" = 1 ] || install_fail "no sudo: not one line: $OUT"
[[ "$OUT" == *"as root, run: apt-get install"* ]] || install_fail "no sudo: the line does not say what to run: $OUT"
for package in build-essential cmake liballegro5-dev liballegro-acodec5-dev fonts-liberation; do
  [[ " $OUT " == *" $package "* ]] || install_fail "the player's list lacks $package: $OUT"
done
for package in libgtest-dev libbenchmark-dev clang-tidy xvfb lintian; do
  [[ " $OUT " != *" $package "* ]] || install_fail "the player's list holds $package: $OUT"
done
[ -z "$CALLS" ] || install_fail "no sudo: something was run: $CALLS"
echo "ok: without sudo: $OUT"

# With sudo, an ordinary user's install goes through it; everything the developer needs is asked for.
run_deps "$player" "$bin:$sudo_bin"
[ "$STATUS" = 0 ] || install_fail "sudo: status $STATUS: $OUT"
grep -q "^sudo apt-get$" <<<"$CALLS" && grep -q "^apt-get install .* libgtest-dev .* as $player$" <<<"$CALLS" ||
  install_fail "sudo: not installed through sudo: $CALLS"

# Root installs at once; with nothing missing nothing is run.
if [ "$(id -u)" -eq 0 ]; then
  run_deps root "$bin" --player
  [ "$STATUS" = 0 ] && grep -q "^apt-get install .*liballegro5-dev.* as root$" <<<"$CALLS" ||
    install_fail "root: $STATUS $OUT $CALLS"
  ! grep -q libgtest-dev <<<"$CALLS" || install_fail "root: the player's install asked for the tests' packages"
fi
INSTALLED="build-essential cmake pkg-config file liballegro5-dev liballegro-image5-dev liballegro-ttf5-dev
  liballegro-audio5-dev liballegro-acodec5-dev libspeechd-dev fonts-liberation" run_deps "$player" "$bin" --player
[ "$STATUS" = 0 ] && [ -z "$OUT" ] && [ -z "$CALLS" ] || install_fail "nothing missing: $STATUS $OUT $CALLS"

run_deps "$player" "$bin" --tests
[ "$STATUS" = 2 ] && [ -z "$CALLS" ] || install_fail "an unknown option: status $STATUS, $CALLS"
echo "PASS"
