#!/bin/sh
# check_lintian.sh against a stand-in lintian and dpkg-deb: a table of what lintian says, the
# package's architecture, and the verdict that must follow (status and a line of the output).
# Usage: check_lintian_test.sh CHECK_LINTIAN
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/lintian" <<'END'
#!/bin/sh
cat "$LINTIAN_SAYS"
END
cat >"$work/bin/dpkg-deb" <<'END'
#!/bin/sh
echo "$PACKAGE_ARCHITECTURE"
END
chmod +x "$work/bin/lintian" "$work/bin/dpkg-deb"
cat >"$work/accepted" <<'END'
# comment
hardening-no-fortify-functions  a reason for every architecture
spelling-error-in-binary {i386: mor more} a reason on i386 for this detail only
END
failures=0

# case NAME ARCHITECTURE STATUS EXPECTED-LINE (a grep -E pattern) LINTIAN-LINES...
case_() {
  name=$1 architecture=$2 want_status=$3 want_line=$4
  shift 4
  printf '%s\n' "$@" >"$work/says"
  out=$(LINTIAN_SAYS="$work/says" PACKAGE_ARCHITECTURE="$architecture" PATH="$work/bin:$PATH" \
    sh "$check" "$work/p.deb" "$work/accepted")
  status=$?
  if [ "$status" -ne "$want_status" ] || ! printf '%s\n' "$out" | grep -qE -- "$want_line"; then
    echo "FAIL: $name: status $status (want $want_status), said:"
    printf '%s\n' "$out"
    failures=$((failures + 1))
  fi
}

case_ "a tag accepted everywhere" amd64 0 "^lintian: accepted hardening-no-fortify-functions \(2x\): a reason" \
  "I: p: hardening-no-fortify-functions [usr/bin/a]" "I: p: hardening-no-fortify-functions [usr/bin/b]"
case_ "a tag with capitals is named" i386 1 "^FAIL: lintian: W: p: binary-file-built-without-LFS-support \[usr/bin/a\]$" \
  "W: p: binary-file-built-without-LFS-support [usr/bin/a]"
case_ "a tag with + is named" amd64 1 "^FAIL: lintian: X: p: missing-dependency-on-libstdc\+\+ needed" \
  "X: p: missing-dependency-on-libstdc++ needed by usr/bin/a"
case_ "accepted on its architecture with its detail" i386 0 "^lintian: accepted spelling-error-in-binary on i386, mor more \(1x\)" \
  "I: p: spelling-error-in-binary mor more [usr/bin/a]"
case_ "not accepted on another architecture" armhf 1 "^FAIL: lintian: I: p: spelling-error-in-binary mor more" \
  "I: p: spelling-error-in-binary mor more [usr/bin/a]"
case_ "not accepted with another detail" i386 1 "^FAIL: lintian: I: p: spelling-error-in-binary teh the" \
  "I: p: spelling-error-in-binary mor more [usr/bin/a]" "I: p: spelling-error-in-binary teh the [usr/bin/a]"
case_ "lintian's own notes are no tags" amd64 0 "^lintian: no tag at all$" \
  "N: a note" "running with root privileges is not recommended!"
case_ "what is no tag fails" amd64 1 "^FAIL: lintian wrote what is no tag: something broke" \
  "something broke"

[ "$failures" -eq 0 ] || exit 1
echo "check_lintian.sh gave every verdict of the table"
