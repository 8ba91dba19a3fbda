#!/bin/sh
# A Debian package checked by lintian with every kind of tag shown (-I -E --pedantic): each tag
# it shows must be one of ACCEPTED (tests/release/lintian-accepted-tags), which says why; the
# accepted tags seen are printed with their reasons, any other tag fails.
# Usage: check_lintian.sh DEB ACCEPTED
set -u
deb=$1
accepted=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

lintian -I -E --pedantic "$deb" >"$log" 2>&1
ran=$?
# "X: package: tag [detail]"; lintian's own notes (N:) and its word on running as root aside.
tags=$(sed -n -E 's/^[EWIPXO]: [^ ]+: ([a-z0-9][a-z0-9+.-]*).*/\1/p' "$log" | sort -u)
other=$(grep -v -E -e '^[EWIPXO]: [^ ]+: ' -e '^N:' -e 'running with root privileges' "$log")
status=0
# 0, or 1 when it found an error tag (which is named below); anything else is lintian failing.
if [ "$ran" -gt 1 ]; then
  echo "FAIL: lintian exited with status $ran: $(cat "$log")"
  status=1
fi
if [ -n "$other" ]; then
  echo "FAIL: lintian wrote what is no tag: $other"
  status=1
fi
for tag in $tags; do
  reason=$(sed -n -E "s/^$tag +(.+)/\1/p" "$accepted")
  if [ -n "$reason" ]; then
    echo "lintian: accepted $tag ($(grep -c -E "^[EWIPXO]: [^ ]+: $tag( |$)" "$log")x): $reason"
  else
    echo "FAIL: lintian: $(grep -E "^[EWIPXO]: [^ ]+: $tag( |$)" "$log")"
    status=1
  fi
done
[ -n "$tags" ] || echo "lintian: no tag at all"
exit $status
