#!/bin/sh
# A program's command line as built, with standard input and output not a terminal:
# --help and --version answer on standard output with status 0; every other argument gets the
# usage line alone on standard error, status 2, and nothing on standard output.
# Usage: check_command_line.sh PROGRAM VERSION
set -u
program=$1
version=$2
name=$(basename "$program")
usage="usage: $name [--help | --version]"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $name $*"
  failures=$((failures + 1))
}

# run ARGUMENT...: runs the program; leaves status, out and err.
run() {
  "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
  status=$?
}

run --help
[ "$status" -eq 0 ] || fail "--help: status $status"
[ "$(head -n 1 "$work/out")" = "$usage" ] || fail "--help: first line $(head -n 1 "$work/out")"
grep -q "^Keys:$" "$work/out" || fail "--help: no keys"
grep -q "guide, not a diagnosis" "$work/out" || fail "--help: no purpose"
[ ! -s "$work/err" ] || fail "--help: wrote to standard error: $(cat "$work/err")"

run --version
[ "$status" -eq 0 ] || fail "--version: status $status"
[ "$(cat "$work/out")" = "$name $version" ] || fail "--version: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--version: wrote to standard error"

for arguments in "--frob" "-h" "" "-" "--" "--help --version" "--version extra" "pupil"; do
  # shellcheck disable=SC2086 # the case "" is one empty argument, the others split on blanks
  if [ -z "$arguments" ]; then run ""; else run $arguments; fi
  [ "$status" -eq 2 ] || fail "'$arguments': status $status, not 2"
  [ ! -s "$work/out" ] || fail "'$arguments': wrote to standard output"
  [ "$(cat "$work/err")" = "$usage" ] || fail "'$arguments': standard error: $(cat "$work/err")"
done

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "$name: command line as expected"
