#!/usr/bin/env bash
# The approvals log as the build reads it (cmake/approvals.cmake): a well-formed log gives each
# program its rows, texts exactly as written (quotes, backslashes, semicolons and brackets
# included) in a header that compiles; a log that is not well formed stops the build, naming
# what is wrong.
# usage: approvals_log.sh CMAKE CXX APPROVALS_CMAKE ENGINE_INCLUDE_DIR
set -u
cmake=$1 cxx=$2 module=$3 include=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
header=$'program\tfingerprint\tdate\tdecision\tapproved_by\trole\tapproved\tsigned_document'
row=$'pupil\t0123456789abcdef\t2027-01-04\tapproved\tA. Owner\tOptometrist\tall\tfile 1'

read_log() {  # the log's text; writes $work/approvals.hpp
  printf '%s\n' "$1" >"$work/log"
  rm -f "$work/approvals.hpp"
  "$cmake" -DLOG="$work/log" -DHEADER="$work/approvals.hpp" -DPROGRAMS=pupil,vision \
    -P "$module" 2>&1
}

# name, what the error must say, the log
refused() {
  local out
  if out=$(read_log "$3") || [[ $out != *"$2"* ]] || [ -e "$work/approvals.hpp" ]; then
    echo "FAIL $1: not refused with \"$2\": $out"
    failures=$((failures + 1))
  fi
}
refused "no header" "no header line" "# only a comment"
refused "a header in another order" "the first line that is no comment" "${header/date	decision/decision	date}"
refused "a row of 7 fields" "needs 8 fields" "$header"$'\n'"${row%	*}"
refused "a row of 9 fields" "needs 8 fields" "$header"$'\n'"$row"$'\tmore'
refused "a program not on the list" "is no program" "$header"$'\n'"${row/pupil/redeye}"
refused "a short fingerprint" "is no content fingerprint" "$header"$'\n'"${row/0123456789abcdef/0123456789abcde}"
refused "a fingerprint in capitals" "hex digits" "$header"$'\n'"${row/0123456789abcdef/0123456789ABCDEF}"
refused "a date in another form" "is no date" "$header"$'\n'"${row/2027-01-04/04.01.2027}"
refused "a decision outside the four" "none of the decisions" "$header"$'\n'"${row/approved/Approved}"

# Comments and blank lines anywhere, rows of two programs, texts with every character that
# CMake or C++ could take for its own.
# shellcheck disable=SC2016 # the dollars are for CMake to leave alone
role='Lead "optom"; \x [1] $HOME ${X}'
good="# a comment"$'\n'"$header"$'\n\n'"$row"$'\n'"# another"$'\n'
good+=$'vision\tfedcba9876543210\t2027-01-05\tapproved with conditions\tB; C\t'"$role"$'\twhat; [x]\tdoc'
good+=$'\n'"${row/approved/rejected}"
if ! out=$(read_log "$good"); then
  echo "FAIL a well-formed log refused: $out"
  failures=$((failures + 1))
else
  cat >"$work/check.cpp" <<CPP
#include <string_view>
#include "approvals.hpp"
using namespace std::string_view_literals;
static_assert(consult_approvals::pupil.size() == 2);
static_assert(consult_approvals::pupil[0].decision == "approved"sv);
static_assert(consult_approvals::pupil[1].decision == "rejected"sv);
static_assert(consult_approvals::vision.size() == 1);
static_assert(consult_approvals::vision[0].fingerprint == "fedcba9876543210"sv);
static_assert(consult_approvals::vision[0].date == "2027-01-05"sv);
static_assert(consult_approvals::vision[0].decision == "approved with conditions"sv);
static_assert(consult_approvals::vision[0].role == R"($role)"sv);
CPP
  if ! out=$("$cxx" -std=c++20 -fsyntax-only -I "$include" -I "$work" "$work/check.cpp" 2>&1); then
    echo "FAIL the header of a well-formed log: $out"
    cat "$work/approvals.hpp"
    failures=$((failures + 1))
  fi
fi
exit $((failures > 0))
