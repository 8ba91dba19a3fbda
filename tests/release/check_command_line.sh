#!/bin/sh
# A program's command line as built, with standard input not a terminal: a table of arguments
# and what they must give (exit status, standard output, standard error), in groups.
# Usage: check_command_line.sh PROGRAM VERSION PACKAGE BUG_REPORT
#   BUG_REPORT: the start of the help's last line, as the build says where bugs go.
set -u
program=$1
version=$2
package=$3
bug_report=$4
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $name $*"
  failures=$((failures + 1))
}

# What standard output and standard error must hold, by kind:
#   help      the help, opening with the usage line and closing with where bugs go, in lines
#             of at most 80 columns
#   version   the version text, opening with the program, package and version, the approval
#             line below the fingerprint
#   none      nothing
#   usage:X   "NAME: X" and the line that points to --help
#   write     one line, "NAME: cannot write the output: <reason>", as the review tool says it
#   record:X  one line, "NAME: cannot open the record file X"
#   terminal  one line, "NAME: standard input is not a terminal"
check_output() {
  label=$1 file=$2 kind=$3
  case $kind in
    help)
      [ "$(head -n 1 "$file")" = "Usage: $name [--record FILE] [-h | --help | --version]" ] ||
        fail "$label: first line $(head -n 1 "$file")"
      grep -q "^Keys:$" "$file" || fail "$label: no keys"
      grep -q "guide, not a diagnosis" "$file" || fail "$label: no purpose"
      [ "$(tail -n 1 "$file")" = "$bug_report, with what --version prints." ] ||
        fail "$label: last line $(tail -n 1 "$file")"
      wide=$(awk 'length($0) > 80' "$file")
      [ -z "$wide" ] || fail "$label: lines wider than 80 columns: $wide" ;;
    version)
      [ "$(head -n 1 "$file")" = "$name ($package) $version" ] ||
        fail "$label: first line $(head -n 1 "$file")"
      grep -q -E "^content fingerprint [0-9a-f]{16}$" "$file" || fail "$label: no fingerprint"
      # Right below the fingerprint, whether the approvals log approves it.
      approval=$(sed -n '/^content fingerprint /{n;p;}' "$file")
      printf '%s\n' "$approval" | grep -q -x -E \
        "not approved for clinical use|approved for clinical use( with conditions)? \([0-9]{4}-[0-9]{2}-[0-9]{2}, .+\)" ||
        fail "$label: no approval line below the fingerprint: $approval"
      grep -q "^Copyright (C) [0-9]" "$file" || fail "$label: no copyright line" ;;
    none)
      [ ! -s "$file" ] || fail "$label: wrote $(cat "$file")" ;;
    usage:*)
      expected=$(printf '%s: %s\nTry '\''%s --help'\'' for more information.' "$name" "${kind#usage:}" "$name")
      [ "$(cat "$file")" = "$expected" ] || fail "$label: wrote $(cat "$file")" ;;
    write)
      [ "$(wc -l <"$file")" -eq 1 ] && grep -q "^$name: cannot write the output: ." "$file" ||
        fail "$label: wrote $(cat "$file")" ;;
    record:*)
      [ "$(cat "$file")" = "$name: cannot open the record file ${kind#record:}" ] ||
        fail "$label: wrote $(cat "$file")" ;;
    terminal)
      [ "$(cat "$file")" = "$name: standard input is not a terminal" ] ||
        fail "$label: wrote $(cat "$file")" ;;
  esac
}

# case STATUS STDOUT STDERR ARGUMENT...: runs the program on the arguments with standard
# output to a file.
case_() {
  want=$1 out_kind=$2 err_kind=$3
  shift 3
  label="'$*'"
  "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq "$want" ] || fail "$label: status $status, not $want"
  check_output "$label (stdout)" "$work/out" "$out_kind"
  check_output "$label (stderr)" "$work/err" "$err_kind"
}

# write_case HOW ARGUMENT...: the same, with standard output that cannot be written: HOW is
# full (/dev/full) or closed.
write_case() {
  how=$1
  shift
  label="'$*' with standard output $how"
  if [ "$how" = full ]; then
    "$program" "$@" </dev/null >/dev/full 2>"$work/err"
  else
    "$program" "$@" </dev/null >&- 2>"$work/err"
  fi
  status=$?
  [ "$status" -eq 1 ] || fail "$label: status $status, not 1"
  check_output "$label (stderr)" "$work/err" write
}

# Help and version; a long option by an unambiguous start of its name; the first that comes
# wins over what follows it.
case_ 0 help none --help
case_ 0 help none -h
case_ 0 help none --he
case_ 0 help none -hh
case_ 0 help none --help --version
case_ 0 help none --help --frob
case_ 0 help none operand --help
case_ 0 version none --version
case_ 0 version none --v
case_ 0 version none --version --help
case_ 0 version none --version extra

# Wrong options and operands: the problem named, as GNU programs name it, and status 2.
case_ 2 none "usage:unrecognized option '--frob'" --frob
case_ 2 none "usage:unrecognized option '--helpx'" --helpx
case_ 2 none "usage:unrecognized option '--=x'" --=x
case_ 2 none "usage:option '--help' doesn't allow an argument" --help=yes
case_ 2 none "usage:option '--version' doesn't allow an argument" --ver=1
case_ 2 none "usage:invalid option -- 'x'" -x
case_ 2 none "usage:invalid option -- 'V'" -V
case_ 2 none "usage:unrecognized option '--frob'" --frob --help
case_ 2 none "usage:extra operand 'pupil'" pupil
case_ 2 none "usage:extra operand ''" ""
case_ 2 none "usage:extra operand '-'" -
case_ 2 none "usage:extra operand '--help'" -- --help
case_ 2 none "usage:extra operand \"it's\"" "it's"

# --record: its file missing or given twice is a usage error; one that cannot be opened is
# refused with status 1; one that can is opened, before the terminal is looked at, and left as
# it was, since no consultation took place.
case_ 2 none "usage:option '--record' requires an argument" --record
case_ 2 none "usage:option '--record' given more than once" --record a --record b
case_ 2 none "usage:extra operand 'x'" --record "$work/r" x
case_ 0 help none --record "$work/r" --help
case_ 1 none "record:'$work': Is a directory" --record "$work"
case_ 1 none "record:'$work/none/r': No such file or directory" --record "$work/none/r"
printf 'earlier line\n' >"$work/kept"
case_ 1 none terminal --record "$work/kept"
[ "$(cat "$work/kept")" = "earlier line" ] || fail "--record: the file became $(cat "$work/kept")"
[ ! -e "$work/r" ] || fail "--record: a file was made with --help or a usage error"

# Output that cannot be written.
write_case full --help
write_case full --version
write_case closed --help
write_case closed --version

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "$name: command line as expected"
