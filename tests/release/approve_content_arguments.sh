#!/usr/bin/env bash
# The approval step's arguments: each wrong call is refused with exit status 2 and one reason on
# standard error, and writes nothing, neither the log nor a record. Run against a copy of the
# list of programs and the log in a temporary repository, so that the real ones are never at
# stake; every case here is refused before anything is built.
# usage: approve_content_arguments.sh APPROVE_CONTENT PROGRAMS_LIST APPROVALS_LOG
set -u
script=$1
repository=$(mktemp -d)
trap 'rm -rf "$repository"' EXIT
mkdir -p "$repository/programs"
cp "$2" "$repository/programs/list"
cp "$3" "$repository/programs/approvals.tsv"
before=$(cat "$repository/programs/approvals.tsv")
program=$(grep -v -e '^#' -e '^[[:space:]]*$' "$2" | head -n 1)
failures=0

# A whole call that would pass the argument checks, with one option replaced or removed.
call() {
  "$script" --repository "$repository" --build "$repository/no-build" "$@"
}
good=(--approved-by "A. Owner" --role "Consultant optometrist" --decision approved
  --approved "all advisories" --signed-document "file 12")
# Sets `list` to those arguments with option $1 given the value $2 instead, or without option
# $1 when no value is given.
arguments() {
  list=()
  local i
  for ((i = 0; i < ${#good[@]}; i += 2)); do
    [ "${good[i]}" = "$1" ] || list+=("${good[i]}" "${good[i + 1]}")
  done
  [ $# -lt 2 ] || list+=("$1" "$2")
}

# name, expected exit status, what standard error must contain, then the arguments
check() {
  local name=$1 status=$2 reason=$3
  shift 3
  local err
  err=$(call "$@" 2>&1 >/dev/null)
  local got=$?
  if [ "$got" -ne "$status" ] || [[ $err != *"$reason"* ]]; then
    echo "FAIL $name: exit $got (wanted $status), standard error: $err (wanted: $reason)"
    failures=$((failures + 1))
  fi
  if [ "$(cat "$repository/programs/approvals.tsv")" != "$before" ] ||
    [ -e "$repository/programs/$program" ]; then
    echo "FAIL $name: the log or a record was written"
    failures=$((failures + 1))
  fi
}
arguments --decision
check "no decision" 2 "--decision is missing" "${list[@]}" "$program"
arguments --decision "approved, mostly"
check "a decision outside the four" 2 "is none of" "${list[@]}" "$program"
arguments --decision "Approved"
check "a decision in capitals" 2 "is none of" "${list[@]}" "$program"
arguments --role $'Consultant\toptometrist'
check "a tab in a field" 2 "--role holds a tab or a line break" "${list[@]}" "$program"
arguments --approved $'all advisories\nrejected'
check "a line break in a field" 2 "--approved holds a tab or a line break" "${list[@]}" "$program"
arguments --signed-document $'file 12\r'
check "a carriage return in a field" 2 "--signed-document holds a tab" "${list[@]}" "$program"
arguments --approved-by ""
check "an empty field" 2 "--approved-by is empty" "${list[@]}" "$program"
arguments --nothing
check "no program" 2 "which program?" "${list[@]}"
check "a program not on the list" 2 "is no program of programs/list" "${list[@]}" nosuch
check "two programs" 2 "extra operand" "${list[@]}" "$program" "$program"
check "an unknown option" 2 "unrecognized option '--force'" --force "${list[@]}" "$program"
check "an option given twice" 2 "given twice" --role "Optometrist" "${list[@]}" "$program"
check "an option without its value" 2 "requires an argument" "${list[@]}" "$program" --date
check "a date that is none" 2 "is no date" --date 2027-02-30 "${list[@]}" "$program"
check "a date in another form" 2 "is no date" --date 04/01/2027 "${list[@]}" "$program"
# Every argument right: refused for the build directory, which is none, with status 1.
check "no build" 1 "is no configured build directory" "${list[@]}" "$program"

if ! help=$("$script" --help) || [[ $help != "Usage: scripts/approve-content "* ]] ||
  [[ $help != *"not clinically approved"* ]]; then
  echo "FAIL --help: $help"
  failures=$((failures + 1))
fi
exit $((failures > 0))
