#!/bin/sh
# A manual page as installed: neither groff nor, where it is installed, mandoc's lint reports
# anything for it, its title line carries the package and version, and it names every option
# that its program's --help lists.
# Usage: check_man_page.sh PAGE PROGRAM VERSION PACKAGE
set -u
page=$1
program=$2
version=$3
package=$4
status=0

grep -q "^\.TH .* \"$package $version\" " "$page" || {
  echo "FAIL: the title line of $page does not name $package $version: $(grep '^\.TH' "$page")"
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
[ "$status" -ne 0 ] || echo "$page: no warning; names $(echo $options)"
exit $status
