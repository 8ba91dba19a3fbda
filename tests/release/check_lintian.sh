#!/bin/sh
# A Debian package checked by lintian with every kind of tag shown (-I -E --pedantic): each tag
# it shows must be accepted by ACCEPTED (tests/release/lintian-accepted-tags), which says why;
# the accepted tags seen are printed with their reasons, any other tag fails.
# Usage: check_lintian.sh DEB ACCEPTED
set -u
deb=$1
accepted=$2
log=$(mktemp)
rules=$(mktemp)
trap 'rm -f "$log" "$rules"' EXIT

lintian -I -E --pedantic "$deb" >"$log" 2>&1
ran=$?
architecture=$(dpkg-deb -f "$deb" Architecture 2>/dev/null)
# "X: package: tag [detail]"; lintian's own notes (N:) and its word on running as root aside.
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

# The accepted tags as "tag<TAB>architecture<TAB>detail<TAB>reason", the architecture and the
# detail empty where the line accepts the tag on every architecture and with any detail.
sed -n -E -e '/^(#|[[:space:]]*$)/d' \
  -e 's/^([^ {]+) +\{([^:}]+): ([^}]+)\} +(.+)$/\1\t\2\t\3\t\4/p' -e 't' \
  -e 's/^([^ {]+) +(.+)$/\1\t\t\t\2/p' "$accepted" >"$rules"

# Each tag line against the first rule for its tag that holds on this architecture and whose
# detail, if it names one, begins the line's; tags are compared as strings (they may hold + or
# capitals: missing-dependency-on-libstdc++, binary-file-built-without-LFS-support).
awk -v architecture="$architecture" -v rules_file="$rules" '
  BEGIN { FS = "\t" }
  FILENAME == rules_file { tag[NR] = $1; arch[NR] = $2; detail[NR] = $3; reason[NR] = $4; rules = NR; next }
  /^[EWIPXO]: [^ ]+: / {
    line = $0
    sub(/^[EWIPXO]: [^ ]+: /, "", line)
    name = line
    sub(/ .*/, "", name)
    rest = substr(line, length(name) + 2)
    found = 0
    for (r = 1; r <= rules && !found; ++r)
      if (tag[r] == name && (arch[r] == "" || arch[r] == architecture) &&
          (detail[r] == "" || index(rest, detail[r]) == 1))
        found = r
    if (found) {
      if (!(found in seen)) order[++kinds] = found
      ++seen[found]
    } else {
      print "FAIL: lintian: " $0
      failed = 1
    }
    ++tags
  }
  END {
    for (k = 1; k <= kinds; ++k) {
      r = order[k]
      where = arch[r] == "" ? "" : " on " arch[r] ", " detail[r]
      print "lintian: accepted " tag[r] where " (" seen[r] "x): " reason[r]
    }
    if (!tags) print "lintian: no tag at all"
    exit failed
  }' "$rules" "$log" || status=1
exit $status
