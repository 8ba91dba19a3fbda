#!/bin/sh
# A manual page as installed: neither groff nor, where it is installed, mandoc's lint reports
# anything for it, its title line carries the package and version and the date CHANGELOG.md
# gives that release, it names every option that its program's --help lists and what --help
# says the program helps think through, and its SEE ALSO names every other page given (the
# programs on the list of programs and the review tool).
# Usage: check_man_page.sh PAGE PROGRAM VERSION PACKAGE CHANGELOG [OTHER_PAGE...]
set -u
page=$1
program=$2
version=$3
package=$4
changelog=$5
shift 5
status=0

date=$(sed -n "s/^## $version (\([0-9-]*\))\$/\1/p" "$changelog")
[ -n "$date" ] || {
  echo "FAIL: $changelog has no heading '## $version (YYYY-MM-DD)'"
  status=1
}
grep -q "^\.TH [A-Z_]* 1 \"$date\" \"$package $version\" " "$page" || {
  echo "FAIL: the title line of $page does not name $date and $package $version: $(grep '^\.TH' "$page")"
  status=1
}

if command -v mandoc >/dev/null 2>&1; then
  # Style notes too: -W style reports everything mandoc has to say.
  lint=$(mandoc -T lint -W style "$page" 2>&1)
  if [ -n "$lint" ]; then
    echo "FAIL: mandoc -T lint reports for $page:"
    echo "$lint"
    status=1
  fi
fi

warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: groff warns about $page:"
  echo "$warnings"
  status=1
fi

options=$("$program" --help </dev/null | grep -o -E -- '(^|[^a-z-])--[a-z][a-z-]*' | grep -o -E -- '--[a-z-]+' | sort -u)
if [ -z "$options" ]; then
  echo "FAIL: $program --help lists no option"
  status=1
fi
for option in $options; do
  # In the page's source a hyphen is written \-.
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  grep -q -- "$escaped" "$page" || {
    echo "FAIL: $page does not name $option"
    status=1
  }
done
# A program's page and its --help say alike what it helps think through (the review tool's page
# has no such sentence).
subject=$(sed -n '/think through$/{n;p;q;}' "$page")
if [ -n "$subject" ]; then
  "$program" --help </dev/null | tr '\n' ' ' | grep -q -F "think through $subject" || {
    echo "FAIL: $page says it helps think through '$subject', which $program --help does not say"
    status=1
  }
fi

see_also=$(sed -n '/^\.SH SEE ALSO/,/^\.SH/p' "$page")
for other in "$@"; do
  [ "$other.1" = "$(basename "$page")" ] && continue
  printf '%s\n' "$see_also" | grep -q "^\.BR $other (1),\{0,1\}\$" || {
    echo "FAIL: the SEE ALSO of $page does not name $other(1)"
    status=1
  }
done
[ "$status" -ne 0 ] || echo "$page: no warning; names $(echo $options)"
exit $status
