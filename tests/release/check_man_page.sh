#!/bin/sh
# A manual page as installed: groff reports no warning for it, its title line carries the
# project's version, and it names every option that its program's --help lists.
# Usage: check_man_page.sh PAGE PROGRAM VERSION
set -u
page=$1
program=$2
version=$3
status=0

grep -q "^\.TH .* \"consult $version\" " "$page" || {
  echo "FAIL: the title line of $page does not name consult $version: $(grep '^\.TH' "$page")"
  status=1
}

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
